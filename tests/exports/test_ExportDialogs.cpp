// The options dialogs of the exports: what they offer, what they enable, and what they hand back on
// "Zobrazit" (and leave alone on "Storno").
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Worker.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/exports/u_dlgxlso_doklady.h"
#include "reports/exports/u_dlgxlso_kartapracovnika.h"
#include "widgets/u_DateEntry.h"
#include "reports/exports/u_dlgxlso_ulozenimaterialupozice.h"
#include "reports/exports/u_dlgxlso_vypujcky.h"
#include "reports/exports/u_xls_doklady.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"
#include "reports/exports/u_xls_vypujcky.h"
#include "reports/framework/u_FilterDialogs.h"
#include "widgets/u_ModalRunner.h"
#include "u_ExportFixture.h"

namespace tulma::test {
namespace {

// Runs every modal dialog through answer instead of its event loop.
class ExportDialogs : public ExportTest {
protected:
    // The answer gets the open dialog in the middle of Execute, and the code it returns stands for
    // the button pressed: Accepted makes Execute return true, Rejected false. It stays installed
    // until the next Answer. Answers use EXPECT and not ASSERT, because a failing ASSERT returns
    // without a value and these functions return int.
    void Answer(std::function<int(QDialog&)> answer) { SetModalRunner(std::move(answer)); }
    // Takes back both replacements, which are installed outside the fixture and would otherwise
    // reach into later tests. An installed function may also hold references to locals of a test
    // body that has already ended.
    ~ExportDialogs() override {
        SetModalRunner({});
        InstallFilterDialogs(TFilterDialogs());
    }
};

std::vector<std::string> Items(const QComboBox* box) {
    std::vector<std::string> items;
    for (int i = 0; i < box->count(); ++i) items.push_back(box->itemText(i).toStdString());
    return items;
}

TEST_F(ExportDialogs, DokladyOffersTheOrdersAndPreselectsTheOptionsOrder) {
    TqrpOptionsXLSDoklady options;
    // OrderBy is a code and not a position in the list: 3 is expected to show the first entry, and
    // choosing position 3 is expected to hand back 4.
    options.OrderBy = 3;
    options.PageCount = false;
    Answer([](QDialog& shown) {
        // The cast is unchecked, so an answer must only be installed while the dialog it names is
        // the one that will run.
        auto& dialog = static_cast<TdlgReportOptionsXLSDoklady&>(shown);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Sestava - Doklady (Excel)");
        EXPECT_EQ(Items(dialog.cbOrderBy()),
                  (std::vector<std::string>{"Číslo dokladu", "Datum vystavení - od nejnovějšího",
                                            "Datum vystavení - od nejstaršího", "Číslo materiálu"}));
        EXPECT_EQ(dialog.cbOrderBy()->currentText().toStdString(), "Číslo dokladu");
        EXPECT_FALSE(dialog.chbCountPages()->isChecked());
        EXPECT_EQ(dialog.mmFilter()->toPlainText().toStdString(), TFilter_Voucher().GetDescription());
        dialog.cbOrderBy()->setCurrentIndex(3);
        dialog.chbCountPages()->setChecked(true);
        return static_cast<int>(QDialog::Accepted);
    });
    TdlgReportOptionsXLSDoklady dialog;
    // Checked before Execute, so this is the state the constructor leaves, with no options read
    // yet.
    EXPECT_EQ(dialog.cbOrderBy()->currentIndex(), 0) << "first entry on creation";
    ASSERT_TRUE(dialog.Execute(options));
    EXPECT_EQ(options.OrderBy, 4);
    EXPECT_TRUE(options.PageCount);
}

TEST_F(ExportDialogs, TheFilterDialogEditsACopyThatStornoDiscards) {
    bool typesShown = false;
    // Stands in for the real filter dialog: it changes the crib on the filter it is handed and
    // returns true, as if confirmed. The click on the filter button therefore opens no second
    // modal dialog, which would land in the same answer.
    TFilterDialogs dialogs;
    dialogs.VoucherFilter = [&](QWidget*, TFilter_Voucher& filter, TVoucherTypeGroup group) {
        typesShown = group == TVoucherTypeGroup::Shown;
        filter.ToolCribId = 1;
        return true;
    };
    InstallFilterDialogs(std::move(dialogs));
    TqrpOptionsXLSDoklady options;
    Answer([](QDialog& shown) {
        auto& dialog = static_cast<TdlgReportOptionsXLSDoklady&>(shown);
        EXPECT_TRUE(dialog.btFilter()->isEnabled());
        dialog.btFilter()->click();
        // The description shown has moved away from that of an empty filter, so the change did
        // reach the dialog's own filter before it was discarded.
        EXPECT_NE(dialog.mmFilter()->toPlainText().toStdString(), TFilter_Voucher().GetDescription());
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(TdlgReportOptionsXLSDoklady().Execute(options));
    // The flag stays false both when the filter function was not called and when it was called
    // with another group of types.
    EXPECT_TRUE(typesShown);
    EXPECT_EQ(options.VoucherFilter->ToolCribId, -1) << "Storno leaves the options as they were";
}

TEST_F(ExportDialogs, VypujckyRebuildsTheTypesFromTheLoanBoxes) {
    TqrpOptionsXLSVypujcky options;
    options.VoucherFilter->AddType(vtShortTermLoan);
    Answer([](QDialog& shown) {
        auto& dialog = static_cast<TdlgReportOptionsXLSVypujcky&>(shown);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Sestava - Výpůjčky (Excel)");
        EXPECT_TRUE(dialog.chbShortTermLoan()->isChecked());
        EXPECT_FALSE(dialog.chbLongTermLoan()->isChecked());
        EXPECT_TRUE(dialog.btOk()->isEnabled());
        // From short-term only, this click leaves no type chosen and the next one leaves long-term
        // only, so the button goes from on to off and on again.
        dialog.chbShortTermLoan()->click();
        EXPECT_FALSE(dialog.btOk()->isEnabled()) << "no loan type chosen";
        dialog.chbLongTermLoan()->click();
        EXPECT_TRUE(dialog.btOk()->isEnabled());
        return static_cast<int>(QDialog::Accepted);
    });
    TdlgReportOptionsXLSVypujcky dialog;
    EXPECT_FALSE(dialog.btOk()->isEnabled()) << "no options attached yet";
    ASSERT_TRUE(dialog.Execute(options));
    // Comparing the whole set, not just testing one bit, also proves that the short-term type the
    // options came with is gone.
    EXPECT_EQ(options.VoucherFilter->VoucherTypes, TFilter_Voucher::TypeBit(vtLongTermLoan));
}

TEST_F(ExportDialogs, UlozeniReplacesOrRemovesThePlaceNameCondition) {
    TqrpOptionsXLSUlozeniMaterialuPozice options;
    // The options come with a condition, yet the box is expected to start unticked, so accepting
    // the dialog untouched takes the condition away, as the second run below shows.
    options.StoragePlaceFilter->SetNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "Staré"));
    Answer([](QDialog& shown) {
        auto& dialog = static_cast<TdlgReportOptionsXLSUlozeniMaterialuPozice&>(shown);
        EXPECT_EQ(Items(dialog.cbStoragePlaceNameExp()),
                  (std::vector<std::string>{"rovná se", "obsahuje", "začíná na"}));
        EXPECT_FALSE(dialog.chbStoragePlaceNameFilter()->isChecked()) << "starts unticked";
        EXPECT_FALSE(dialog.cbStoragePlaceNameExp()->isEnabled());
        EXPECT_FALSE(dialog.edStoragePlaceNameParam1()->isEnabled());
        dialog.chbStoragePlaceNameFilter()->click();
        EXPECT_TRUE(dialog.cbStoragePlaceNameExp()->isEnabled());
        EXPECT_TRUE(dialog.edStoragePlaceNameParam1()->isEnabled());
        // Position 1 is "obsahuje", which must come back as the Contains operator.
        dialog.cbStoragePlaceNameExp()->setCurrentIndex(1);
        dialog.edStoragePlaceNameParam1()->setText(QStringLiteral("Regál"));
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(TdlgReportOptionsXLSUlozeniMaterialuPozice().Execute(options));
    const TExpression* name = options.StoragePlaceFilter->NameCriterion();
    ASSERT_NE(name, nullptr);
    // Operators are compared by address: each is expected to be a single shared object.
    EXPECT_EQ(name->Operator(), &TExpressionOperator::Contains());
    EXPECT_EQ(name->TextOperand(1, ""), "Regál");

    // The second run starts from the "Regál" condition the first one stored. The pointer read
    // above must not be used after it, since that condition is removed.
    Answer([](QDialog&) { return static_cast<int>(QDialog::Accepted); });
    ASSERT_TRUE(TdlgReportOptionsXLSUlozeniMaterialuPozice().Execute(options));
    EXPECT_EQ(options.StoragePlaceFilter->NameCriterion(), nullptr) << "unticked removes it";
}

TEST_F(ExportDialogs, KartaPracovnikaNeedsAWorkerFoundByNumber) {
    TqrpOptionsXLSKartaPracovnika options;
    Answer([](QDialog& shown) {
        auto& dialog = static_cast<TdlgReportOptionsXLSKartaPracovnika&>(shown);
        EXPECT_EQ(dialog.windowTitle().toStdString(), "Sestava - Karta pracovníka");
        EXPECT_FALSE(dialog.btOk()->isEnabled());
        // isHidden tells whether the widget itself was hidden, even in a dialog that is not on
        // screen; isVisible would be false there for every child.
        EXPECT_TRUE(dialog.chbCountPages()->isHidden());
        EXPECT_FALSE(dialog.edUsagesSince()->isHidden());
        EXPECT_EQ(dialog.edUsagesSince()->Date(), TDateTime::EncodeDate(2024, 3, 1));
        dialog.edWorkerNumber()->setText(QStringLiteral("99"));
        // The lookup is called directly after the text is set, so the test does not depend on
        // which event of the field starts it.
        dialog.LookUpWorkerNumber();
        EXPECT_TRUE(dialog.NumberWarned());
        EXPECT_FALSE(dialog.btOk()->isEnabled());
        // A number that is found must clear the warning left by 99 and turn the button on.
        dialog.edWorkerNumber()->setText(QStringLiteral("12"));
        dialog.LookUpWorkerNumber();
        EXPECT_FALSE(dialog.NumberWarned());
        EXPECT_TRUE(dialog.btOk()->isEnabled());
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblWorkerCombinedName"))->text().toStdString(),
                  "Novák Jan");
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("lblDepartmentName"))->text().toStdString(), "Dílna");
        EXPECT_TRUE(dialog.findChild<QCheckBox*>(QStringLiteral("chbWorkerForeman"))->isChecked());
        // The date is typed whole; a text that is no date keeps "Zobrazit" off while the usages are asked for.
        QLineEdit* since = dialog.edUsagesSince()->Edit();
        // Typed keys are added to the text already there, so the field is emptied before each
        // date.
        since->clear();
        // February 2024 has 29 days, so this text has the form of a date but is none.
        QTest::keyClicks(since, QStringLiteral("31.2.2024"));
        EXPECT_FALSE(dialog.btOk()->isEnabled());
        since->clear();
        // A two-digit year is accepted: 24 is read as 2024.
        QTest::keyClicks(since, QStringLiteral("15.3.24"));
        EXPECT_EQ(dialog.edUsagesSince()->Date(), TDateTime::EncodeDate(2024, 3, 15));
        EXPECT_TRUE(dialog.btOk()->isEnabled());
        dialog.chbUsages()->setChecked(false);
        EXPECT_TRUE(dialog.edUsagesSince()->isHidden());
        dialog.chbNotReturned()->setChecked(false);
        return static_cast<int>(QDialog::Accepted);
    });
    ASSERT_TRUE(TdlgReportOptionsXLSKartaPracovnika().Execute(options));
    // The lines below go through this pointer, so a missing worker must end the test here.
    ASSERT_NE(options.Worker, nullptr);
    EXPECT_EQ(options.Worker->Number, 12);
    EXPECT_FALSE(options.IncludeUsages);
    // The date typed is handed back even though the usages were switched off and its field hidden
    // afterwards.
    EXPECT_EQ(options.UsagesSince, TDateTime::EncodeDate(2024, 3, 15));
    EXPECT_FALSE(options.OnlyNotReturned);
}

// Opened without a worker the dialog waits for the number; with a worker the focus stays off the field.
TEST_F(ExportDialogs, KartaPracovnikaStartsInTheWorkerNumberOnlyWithoutAWorker) {
    // Each round has its own options and a new dialog, so the focus of the first cannot carry over
    // into the second.
    for (const bool preset : {false, true}) {
        SCOPED_TRACE(preset);
        TqrpOptionsXLSKartaPracovnika options;
        if (preset) options.Worker = TmgrWorker::Instance().GetByNumber(12);
        Answer([preset](QDialog& shown) {
            auto& dialog = static_cast<TdlgReportOptionsXLSKartaPracovnika&>(shown);
            // The answer replaces the event loop that would have shown the dialog, so the test
            // shows it itself before asking for the focus.
            dialog.show();
            // One comparison covers both rounds: without a worker the number field must have the
            // focus, with one it must not.
            EXPECT_EQ(dialog.focusWidget() == dialog.edWorkerNumber(), !preset);
            return static_cast<int>(QDialog::Rejected);
        });
        EXPECT_FALSE(TdlgReportOptionsXLSKartaPracovnika().Execute(options));
    }
}

TEST_F(ExportDialogs, KartaPracovnikaShowsAPresetWorkerAndKeepsItOnStorno) {
    TqrpOptionsXLSKartaPracovnika options;
    options.Worker = TmgrWorker::Instance().GetByNumber(12);
    Answer([](QDialog& shown) {
        auto& dialog = static_cast<TdlgReportOptionsXLSKartaPracovnika&>(shown);
        EXPECT_EQ(dialog.edWorkerNumber()->text().toStdString(), "12");
        EXPECT_TRUE(dialog.btOk()->isEnabled());
        // Id and number differ: the worker with number 12 has the id 1.
        EXPECT_EQ(dialog.Worker()->Id, 1);
        // Another number is typed and looked up before "Storno", so the options would show it if
        // the dialog wrote to them early.
        dialog.edWorkerNumber()->setText(QStringLiteral("7"));
        dialog.LookUpWorkerNumber();
        return static_cast<int>(QDialog::Rejected);
    });
    EXPECT_FALSE(TdlgReportOptionsXLSKartaPracovnika().Execute(options));
    EXPECT_EQ(options.Worker->Number, 12);
}

}  // namespace
}  // namespace tulma::test
