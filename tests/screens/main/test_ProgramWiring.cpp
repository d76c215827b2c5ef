// What the program connects at start: every menu screen registered, the reports and exports in the global
// registry, the filter dialogs of the report options, the dialogs the voucher screens borrow, the storage
// move dialog of the storage place list, and the export menu opening the export chooser.
#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "managers/u_mgr_Worker.h"
#include "reports/framework/u_FilterDialogs.h"
#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_VELDReport.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/main/u_ScreenCatalog.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/main/u_frm_Main.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

// Records the class of every modal dialog opened and answers each with Cancel.
class TDialogsOpened {
public:
    // The runner holds this object's address, so the recorder must stay alive and in place while
    // dialogs can open. The answer comes back without the dialog being run, so no test waits for a
    // user. Class and title are noted before OnDialog runs, so a hook that changes the dialog does
    // not alter the record.
    TDialogsOpened() {
        SetModalRunner([this](QDialog& dialog) {
            Classes.push_back(dialog.metaObject()->className());
            Titles.push_back(dialog.windowTitle().toStdString());
            if (OnDialog) OnDialog(dialog);
            return int(QDialog::Rejected);
        });
    }
    // An empty runner drops the lambda with its pointer to this object; otherwise the next dialog
    // would write into destroyed vectors.
    ~TDialogsOpened() { SetModalRunner({}); }
    std::vector<std::string> Classes, Titles;
    // Optional look into the dialog while it still exists; tests that need only class names leave
    // it unset.
    std::function<void(QDialog&)> OnDialog;
};

// Empties both sets of dialog hooks and then registers the screens, so the hooks a test finds come
// from RegisterScreens and not from an earlier test. The former hooks come back when the test
// ends.
class ProgramWiring : public testsupport::TCatalogFixture {
protected:
    ProgramWiring() {
        previousServices_ = InstallScreenDialogs({});
        // Copied before the next line clears the hooks; the screen dialogs need no such step,
        // because their install call hands back the set it replaces.
        previousDialogs_ = FilterDialogs();
        InstallFilterDialogs({});
        // Comes last, since clearing the hooks afterwards would wipe out what it connects.
        RegisterScreens(ScreenRegistry());
    }
    ~ProgramWiring() override {
        InstallScreenDialogs(std::move(previousServices_));
        InstallFilterDialogs(std::move(previousDialogs_));
    }
    TScreenDialogs previousServices_;
    TFilterDialogs previousDialogs_;
};

TEST_F(ProgramWiring, EveryMenuScreenIsRegistered) {
    // Document screens and modal ones are looked up by separate calls, so an id registered as the
    // wrong kind fails here too. EXPECT lets the loop go on and name each missing id.
    for (const char* id : {ScreenId::ArticleRecordList, ScreenId::VoucherList, ScreenId::StoragePlaceList,
                           ScreenId::ArticleList, ScreenId::WorkersCard, ScreenId::WorkerList, ScreenId::ChangeLog})
        EXPECT_NE(ScreenRegistry().FindDocument(id), nullptr) << id;
    for (const char* id : {ScreenId::ToolCribList, ScreenId::UnitOfMeasureList, ScreenId::DepartmentList,
                           ScreenId::ExportChooser})
        EXPECT_NE(ScreenRegistry().FindModal(id), nullptr) << id;
}

TEST_F(ProgramWiring, EveryReportAndExportIsRegistered) {
    // Only presence is asked for: a further report does not fail the test, but a dropped or
    // renamed id does.
    for (const char* id : {"TUL-000-kos", "TUL-010-mak", "TUL-100-skk", "TUL-110-kpr", "TUL-120-sts", "TUL-130-stk",
                           "TUL-200-dkl", "TUL-210-prj", "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik", "TUL-300-ulm",
                           "TUL-310-ump", "TUL-400-pra", "TUL-x120-sts", "TUL-x200-dkl", "TUL-x210-prj",
                           "TUL-x220-vyp", "TUL-x240-vyp", "TUL-x310-ump"})
        EXPECT_NE(GlobalReportManager().FindById(id), nullptr) << id;
}

TEST_F(ProgramWiring, TheReportOptionsOpenTheScreensFilterDialogs) {
    const TFilterDialogs& dialogs = FilterDialogs();
    // An unset hook cannot be called below, so the test stops here instead of breaking in the
    // middle.
    ASSERT_TRUE(dialogs.VoucherFilter && dialogs.ArticleFilter && dialogs.StockCardFilter && dialogs.WorkerFilter &&
                dialogs.SelectWorker);
    TDialogsOpened opened;
    TFilter_Voucher vouchers;
    TFilter_Article articles;
    TFilter_ArticleRecord cards;
    TFilter_Worker workers;
    // A cancelled filter dialog gives false, and a cancelled selection gives a null pointer.
    EXPECT_FALSE(dialogs.VoucherFilter(nullptr, vouchers, TVoucherTypeGroup::Shown));
    EXPECT_FALSE(dialogs.ArticleFilter(nullptr, articles));
    EXPECT_FALSE(dialogs.StockCardFilter(nullptr, cards));
    EXPECT_FALSE(dialogs.WorkerFilter(nullptr, workers));
    EXPECT_EQ(dialogs.SelectWorker(nullptr, 0), nullptr);
    // Comparing whole vectors checks number and order too: five calls must give five names in call
    // order. The names carry the namespace because Qt's meta-object reports the qualified class
    // name.
    EXPECT_EQ(opened.Classes, (std::vector<std::string>{"tulma::TfrmVoucherFilter", "tulma::TfrmArticleFilter",
                                                         "tulma::TfrmArticleRecordFilter", "tulma::TfrmWorkerFilter",
                                                         "tulma::TfrmWorkerSelection"}));
}

TEST_F(ProgramWiring, TheVoucherScreensBorrowTheCatalogsSelectionAndFilterDialogs) {
    const TScreenDialogs& services = ScreenDialogs();
    ASSERT_TRUE(services.SelectWorker && services.SelectArticle && services.EditArticleFilter &&
                services.SelectStoragePlace);
    TDialogsOpened opened;
    EXPECT_EQ(services.SelectWorker(nullptr, 0), nullptr);
    EXPECT_EQ(services.SelectArticle(nullptr), nullptr);
    TFilter_Article filter;
    EXPECT_FALSE(services.EditArticleFilter(nullptr, filter));
    EXPECT_EQ(services.SelectStoragePlace(nullptr, 1, -1), nullptr);
    EXPECT_EQ(opened.Classes, (std::vector<std::string>{"tulma::TfrmWorkerSelection", "tulma::TfrmArticleSelection",
                                                         "tulma::TfrmArticleFilter",
                                                         "tulma::TfrmStoragePlaceSelection"}));
}

TEST_F(ProgramWiring, TheStoragePlaceListMovesThroughTheStorageMoveDialog) {
    AddCard(*TmgrArticle::Instance().GetByNumber(100), 3, 2);
    TfrmStoragePlaceList window;
    window.show();
    auto* places = window.findChild<TDBGrid*>(QStringLiteral("dbgPlaces"));
    ASSERT_NE(places, nullptr);
    ASSERT_TRUE(places->ResultTable()->Locate("stpl_id", TLocateValue(int64_t{2})));
    // RecNo counts from one and model rows from zero, hence the subtraction: record 2 is row 1.
    // Locate moved only the table's record, so the grid's current row is set here explicitly.
    places->setCurrentIndex(places->model()->index(places->ResultTable()->RecNo() - 1, 0));
    // The selected place must show its one stored item before the move is tried.
    ASSERT_EQ(window.findChild<TDBGrid*>(QStringLiteral("dbgStorage"))->model()->rowCount(), 1);
    TDialogsOpened opened;
    // The click runs its handler before returning, so the dialog is already recorded on the next
    // line.
    window.findChild<QPushButton*>(QStringLiteral("btStorageMove"))->click();
    EXPECT_EQ(opened.Classes, (std::vector<std::string>{"tulma::TfrmStorageMoveForm"}));
    // No message means that the click led to the dialog and not to a refusal.
    EXPECT_TRUE(Interaction().Messages().empty());
}

TEST_F(ProgramWiring, TheExportMenuOffersEveryExport) {
    TfrmMain main;
    TDialogsOpened opened;
    std::vector<std::string> titles;
    // The list is read inside the hook because the dialog is at hand only while the runner has it.
    // A dialog without lbReports adds nothing, and the comparison of titles below then fails
    // instead of the hook crashing.
    opened.OnDialog = [&titles](QDialog& dialog) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lbReports"));
        if (list == nullptr) return;
        for (int row = 0; row < list->count(); ++row) titles.push_back(list->item(row)->text().toStdString());
    };
    main.findChild<QAction*>(QStringLiteral("miExportExcel"))->trigger();
    // The space at the end is part of the expected window title.
    EXPECT_EQ(opened.Titles, (std::vector<std::string>{"Sestavy "}));
    EXPECT_EQ(titles, (std::vector<std::string>{"Excel - Aktuální stav skladu", "Excel - Materiál k objednání",
                                                "Excel - Doklady", "Excel - Příjmy do výdejny", "Excel - Výpůjčky",
                                                "Excel - Karta pracovníka", "Excel - Uložení materiálu dle pozic"}));
    EXPECT_TRUE(Interaction().TextsOf(testsupport::TMessageKind::Info).empty());
}

}  // namespace
}  // namespace tulma
