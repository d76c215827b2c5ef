// The print buttons of the screens: which registered reports each offers, in the chooser's order, and what
// the chosen report's options receive from the screen; driven through the launch point's chooser seam, and
// once per screen through the options dialog that then opens (answered in code).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Worker.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_ReportLaunch.h"
#include "reports/printed/u_rp_Registration.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_pracovnici.h"
#include "reports/printed/u_rp_prijmy.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stavskladu.h"
#include "reports/printed/u_rp_stavskladukusy.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_uloznamista.h"
#include "reports/printed/u_rp_vydejky.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "screens/stockcard/u_StockCardPrint.h"
#include "screens/vouchers/u_VoucherReportLaunch.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "screens/vouchers/u_frm_VoucherList.h"
#include "screens/workers/u_frm_WorkerList.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "support/u_CatalogFixture.h"
#include "support/u_StockCardFixture.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma {
namespace {

using Ids = std::vector<std::string>;

// What the chooser of point shows (identifiers in its order); the entry chosen is chosen, none when empty.
Ids Offered(const TReportLaunchPoint& point, const std::string& chosen = {}) {
    // The lambda captures ids and chosen by reference, so this works because Launch calls the
    // chooser before it returns. An index of -1 stands for no choice: it stays when chosen is
    // empty or is not among the offered identifiers, and nothing is then opened.
    Ids ids;
    point.Launch([&ids, &chosen](const TVELDReportManager& offered) {
        int index = -1;
        for (int i = 0; i < offered.Count(); ++i) {
            ids.push_back(offered.GetReport(i)->ReportId);
            if (ids.back() == chosen) index = i;
        }
        return index;
    });
    return ids;
}

// The options point gives report id, as options class T.
template <class T>
std::unique_ptr<T> OptionsOf(const TReportLaunchPoint& point, const char* id) {
    // The value-returning helper uses ADD_FAILURE with a null result, because gtest's ASSERT
    // macros work in void functions alone. The callers therefore put ASSERT_TRUE on the pointer
    // before reading from it.
    TVELDReport* report = GlobalReportManager().FindById(id);
    if (report == nullptr) {
        ADD_FAILURE() << id << " is not registered";
        return nullptr;
    }
    std::unique_ptr<TVELDReportOptions> options = point.Presets.CreateOptionsFor(*report);
    auto* typed = dynamic_cast<T*>(options.get());
    if (typed == nullptr) {
        ADD_FAILURE() << id << " has options of another class";
        return nullptr;
    }
    // Ownership moves to the typed pointer only after the cast has succeeded. On the failure path
    // above, options still owns the object and frees it.
    options.release();
    return std::unique_ptr<T>(typed);
}

// Every identifier the point offers is a report it knows the options of (none raises "Funkce není dosud
// implementována").
void ExpectEveryOfferedReportKnown(const TReportLaunchPoint& point) {
    // The null check stands before the dereference. A failing ASSERT_NE leaves this helper but not
    // the calling test, which goes on with its own checks.
    for (const std::string& id : point.OfferedIds) {
        TVELDReport* report = GlobalReportManager().FindById(id);
        ASSERT_NE(report, nullptr) << id;
        EXPECT_NO_THROW(point.Presets.CreateOptionsFor(*report)) << id;
    }
}

// The options dialog the chosen report opens: its caption and its filter text, then cancelled (nothing runs).
struct TOpenedDialog {
    int Count = 0;
    QString Caption;
    QString Filter;
};

TOpenedDialog ChooseAndCancel(const TReportLaunchPoint& point, const std::string& id) {
    TOpenedDialog opened;
    // The replaced runner takes the place of the modal loop, so no one has to close the dialog. It
    // copies what the tests compare while the dialog still exists, since the dialog may be gone
    // once the launch returns.
    SetModalRunner([&opened](QDialog& dialog) {
        ++opened.Count;
        opened.Caption = dialog.windowTitle();
        // A dialog without a field of this name leaves Filter empty and is not counted as an
        // error.
        if (auto* filter = dialog.findChild<QPlainTextEdit*>(QStringLiteral("mmFilter"))) opened.Filter = filter->toPlainText();
        return int(QDialog::Rejected);
    });
    // Choosing id in the chooser makes the launch go on to the options dialog, which lands in the
    // runner above. The returned identifiers are not needed here.
    Offered(point, id);
    // The runner refers to the local opened, so it has to be taken out before this function
    // returns.
    SetModalRunner({});
    return opened;
}

// --- The stock card screen ---------------------------------------------------------------------------------

class StockCardPrint : public testsupport::TStockCardFixture {
protected:
    // gtest builds a new fixture for each test, so registration is repeated when several tests
    // share one process. It has to come first in any case, because OptionsOf finds reports by
    // identifier in the global manager.
    StockCardPrint() {
        RegisterPrintedReports();
        Receive(kGloves, kShelfA, 5);
        Receive(kScrews, kShelfB, 2);
        // The synchronisation hooks are stubs: touching a category does nothing and no category
        // ever reports a change, so the screen under test depends on the two receipts above and
        // not on other windows.
        TStockCardSync sync;
        sync.Touch = [](TSyncCategory) {};
        sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
        screen_ = std::make_unique<TfrmArticleRecordList>(sync);
        screen_->show();
    }
    void SelectGloves() {
        // The card is selected the way a user does it, by typing the article number and pressing
        // the find button. The material test then confirms that 101 led to kGloves.
        screen_->findChild<QLineEdit*>(QStringLiteral("edFindNumber"))->setText(QStringLiteral("101"));
        screen_->findChild<QPushButton*>(QStringLiteral("btFindNumber"))->click();
    }
    std::unique_ptr<TfrmArticleRecordList> screen_;
};

TEST_F(StockCardPrint, PrintOffersItsElevenReportsInIdentifierOrderWithThePresetsOfTheScreen) {
    // The argument tells the general print (false) from the print of the selected material (true).
    // The result is optional, so it is asserted before the dereference two lines below.
    std::optional<TStockCardPrint> print = screen_->Presenter().PrintActions().PreparePrint(false);
    ASSERT_TRUE(print);
    const TReportLaunchPoint point = StockCardLaunchPoint(*print, screen_.get());
    // The comparison covers order as well as content. The general print has the cart, the article
    // list and the worker's card, which the material print lacks, and it does not offer
    // "TUL-100-skk", which needs a selected card.
    EXPECT_EQ(Offered(point), (Ids{"TUL-000-kos", "TUL-010-mak", "TUL-110-kpr", "TUL-120-sts", "TUL-130-stk",
                                   "TUL-200-dkl", "TUL-210-prj", "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik",
                                   "TUL-310-ump"}));
    ExpectEveryOfferedReportKnown(point);

    auto loans = OptionsOf<TqrpOptionsVypujcky>(point, "TUL-220-vyp");
    ASSERT_TRUE(loans);
    EXPECT_EQ(loans->VoucherFilter->ToolCribId, 1);
    // Nothing is narrowed to an article here. In the material print the same field holds the id of
    // the selected card's article.
    EXPECT_EQ(loans->VoucherFilter->ArticleId, -1);
    // VoucherTypes is a bit mask, so the loans report carries two bits at once, one for short-term
    // and one for long-term loans.
    EXPECT_EQ(loans->VoucherFilter->VoucherTypes,
              TFilter_Voucher::TypeBit(vtShortTermLoan) | TFilter_Voucher::TypeBit(vtLongTermLoan));
    auto all = OptionsOf<TqrpOptionsDoklady>(point, "TUL-200-dkl");
    ASSERT_TRUE(all);
    // The report of all vouchers has no type bit set, while the single-type reports in the loop
    // below have exactly their own bit.
    EXPECT_EQ(all->VoucherFilter->VoucherTypes, 0u);
    EXPECT_EQ(all->VoucherFilter->ToolCribId, 1);
    for (const auto& [id, type] : std::vector<std::pair<const char*, int>>{
             {"TUL-210-prj", vtEntry}, {"TUL-230-vyd", vtUsage}, {"TUL-250-lik", vtDiscard}}) {
        TVELDReport* report = GlobalReportManager().FindById(id);
        auto options = point.Presets.CreateOptionsFor(*report);
        // The three option classes are reached through their common base, so one loop covers them.
        // A cast to a reference throws std::bad_cast on a mismatch, which gtest reports as a
        // failure of this test.
        EXPECT_EQ(dynamic_cast<TqrpOptionsVoucherReport&>(*options).VoucherFilter->VoucherTypes, TFilter_Voucher::TypeBit(type))
            << id;
    }
    auto storage = OptionsOf<TqrpOptionsUlozeniMaterialuPozice>(point, "TUL-310-ump");
    ASSERT_TRUE(storage);
    // The crib sits in two separate filters, one for the stored amounts and one for the places,
    // and both have to receive it.
    EXPECT_EQ(storage->StorageFilter->ToolCribId, 1);
    EXPECT_EQ(storage->StoragePlaceFilter->ToolCribId, 1);
    ASSERT_NE(storage->StorageFilter->AmountCriterion(), nullptr);
    // SameContent compares by value against a newly built "greater than 0.0", since the two
    // expressions are different objects. The preset thus leaves out places holding a zero amount.
    // The temporary lives until the whole comparison has finished.
    EXPECT_TRUE(storage->StorageFilter->AmountCriterion()->SameContent(
        *FloatExpression(TExpressionOperator::Greater(), 0.0)));
    auto stock = OptionsOf<TqrpOptionsStavSkladuKusy>(point, "TUL-130-stk");
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->StockCardFilter->ToolCribId, print->StockCardFilter->ToolCribId);
    auto worker = OptionsOf<TqrpOptionsKartaPracovnika>(point, "TUL-110-kpr");
    ASSERT_TRUE(worker);
    // The stock card screen has no worker to hand over, so the field stays null, yet the owner
    // window is set all the same.
    EXPECT_EQ(worker->Worker, nullptr);
    EXPECT_EQ(worker->Owner, screen_.get());
}

TEST_F(StockCardPrint, PrintMaterialPresetsTheSelectedCardAndItsArticle) {
    // The selection has to come before PreparePrint, because the card and article presets checked
    // below are taken from it.
    SelectGloves();
    std::optional<TStockCardPrint> print = screen_->Presenter().PrintActions().PreparePrint(true);
    ASSERT_TRUE(print);
    const TReportLaunchPoint point = StockCardLaunchPoint(*print, screen_.get());
    EXPECT_EQ(Offered(point), (Ids{"TUL-100-skk", "TUL-120-sts", "TUL-130-stk", "TUL-200-dkl", "TUL-210-prj",
                                   "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik", "TUL-310-ump"}));
    ExpectEveryOfferedReportKnown(point);

    auto card = OptionsOf<TqrpOptionsSkladovaKarta>(point, "TUL-100-skk");
    ASSERT_TRUE(card);
    // This one is fatal, unlike the checks after it, because the next line goes through the
    // pointer to the article.
    ASSERT_NE(card->StockCard, nullptr);
    EXPECT_EQ(card->StockCard->Article()->Id, kGloves);
    EXPECT_EQ(card->Owner, screen_.get());
    auto usages = OptionsOf<TqrpOptionsVydejky>(point, "TUL-230-vyd");
    ASSERT_TRUE(usages);
    EXPECT_EQ(usages->VoucherFilter->ArticleId, kGloves);
    EXPECT_EQ(usages->VoucherFilter->ToolCribId, 1);
    auto stock = OptionsOf<TqrpOptionsStavSkladu>(point, "TUL-120-sts");
    ASSERT_TRUE(stock);
    EXPECT_EQ(stock->StockCardFilter->ArticleId, kGloves);
    auto storage = OptionsOf<TqrpOptionsUlozeniMaterialuPozice>(point, "TUL-310-ump");
    ASSERT_TRUE(storage);
    // The article filter is checked through its readable description, which has to mention the
    // article number typed in SelectGloves. The whole text is printed when the number is missing.
    EXPECT_NE(storage->ArticleFilter->GetDescription().find("101"), std::string::npos)
        << storage->ArticleFilter->GetDescription();

    // The chosen report opens its options dialog with the card's article.
    const TOpenedDialog opened = ChooseAndCancel(point, "TUL-100-skk");
    // A count of one shows that the choice led to exactly one modal dialog; with zero the caption
    // would merely be empty.
    EXPECT_EQ(opened.Count, 1);
    EXPECT_EQ(opened.Caption, "Sestava - Skladová karta");
}

TEST_F(StockCardPrint, TheCartReviewPrintsTheCartWithDefaults) {
    const TReportLaunchPoint point = CartLaunchPoint();
    EXPECT_EQ(Offered(point), (Ids{"TUL-000-kos"}));
    auto cart = OptionsOf<TqrpOptionsObsahKosiku>(point, "TUL-000-kos");
    ASSERT_TRUE(cart);
    // The cart report is launched without any screen state, so the user id keeps the default of
    // the options class.
    EXPECT_EQ(cart->UserId, -1);
    EXPECT_EQ(ChooseAndCancel(point, "TUL-000-kos").Caption, "Sestava - Obsah košíku");
}

// --- The voucher list and the worker's card ----------------------------------------------------------------

class VoucherListPrint : public testsupport::TVoucherScreensFixture {
protected:
    VoucherListPrint() { RegisterPrintedReports(); }
};

TEST_F(VoucherListPrint, TheListsFilterGoesToEveryReportAndTheTypesAndOrderToTheNarrowOnes) {
    TfrmVoucherList list;
    TVoucherListPresenter& presenter = list.Presenter();
    presenter.SetToolCribIndex(1);  // crib 1
    presenter.SetOrderIndex(3);     // by article number
    const TReportLaunchPoint point = VoucherListLaunchPoint(presenter);
    EXPECT_EQ(Offered(point), (Ids{"TUL-200-dkl", "TUL-210-prj", "TUL-220-vyp", "TUL-230-vyd", "TUL-250-lik"}));
    ExpectEveryOfferedReportKnown(point);

    auto all = OptionsOf<TqrpOptionsDoklady>(point, "TUL-200-dkl");
    ASSERT_TRUE(all);
    EXPECT_EQ(all->VoucherFilter->ToolCribId, presenter.Filter().ToolCribId);
    // The report of all vouchers takes over the type mask of the list unchanged. A single-type
    // report replaces it with its own bit, as the discards below show, while the crib is the same
    // in both.
    EXPECT_EQ(all->VoucherFilter->VoucherTypes, presenter.Filter().VoucherTypes);
    EXPECT_EQ(all->OrderBy, 2);
    auto discards = OptionsOf<TqrpOptionsLikvidace>(point, "TUL-250-lik");
    ASSERT_TRUE(discards);
    EXPECT_EQ(discards->VoucherFilter->ToolCribId, presenter.Filter().ToolCribId);
    EXPECT_EQ(discards->VoucherFilter->VoucherTypes, TFilter_Voucher::TypeBit(vtDiscard));
    // The order index of the screen and the OrderBy of a report are different numberings.
    // ListingOrderOf translates index 3, so the test follows that mapping and does not repeat it.
    EXPECT_EQ(discards->OrderBy, TVoucherListPresenter::ListingOrderOf(3));

    const TOpenedDialog opened = ChooseAndCancel(point, "TUL-220-vyp");
    EXPECT_EQ(opened.Caption, "Sestava - Výpůjčky");
    // The expected text comes from a second set of options made by the same launch point, so this
    // also relies on the presets giving equal filters each time they are asked.
    EXPECT_EQ(opened.Filter.toStdString(), VoucherFilterText(*OptionsOf<TqrpOptionsVypujcky>(point, "TUL-220-vyp")->VoucherFilter));
}

TEST_F(VoucherListPrint, TheWorkersCardHandsOverACopyOfItsWorkerAndItself) {
    TfrmWorkersCard card;
    // The card has no worker yet. The launch point must still be usable then, with a null worker
    // and the card as owner.
    const TReportLaunchPoint empty = WorkersCardLaunchPoint(card.Presenter(), &card);
    EXPECT_EQ(Offered(empty), (Ids{"TUL-110-kpr"}));
    auto none = OptionsOf<TqrpOptionsKartaPracovnika>(empty, "TUL-110-kpr");
    ASSERT_TRUE(none);
    EXPECT_EQ(none->Worker, nullptr);
    EXPECT_EQ(none->Owner, &card);

    // The lookup has to succeed before the second launch point is built, as the worker is read
    // from the presenter.
    ASSERT_TRUE(card.Presenter().LookUpWorkerNumber(std::to_string(testsupport::kNovakNumber)));
    const TReportLaunchPoint point = WorkersCardLaunchPoint(card.Presenter(), &card);
    auto options = OptionsOf<TqrpOptionsKartaPracovnika>(point, "TUL-110-kpr");
    ASSERT_TRUE(options);
    ASSERT_NE(options->Worker, nullptr);
    EXPECT_EQ(options->Worker->Id, testsupport::kWorkerNovak);
    // Equal ids but different addresses prove the copy: a later lookup on the card cannot change
    // the worker held by the report's options.
    EXPECT_NE(options->Worker.get(), card.Presenter().Worker());
    EXPECT_EQ(ChooseAndCancel(point, "TUL-110-kpr").Caption, "Sestava - Karta pracovníka");
}

// --- The catalog lists ---------------------------------------------------------------------------------

class CatalogPrint : public testsupport::TCatalogFixture {
protected:
    CatalogPrint() { RegisterPrintedReports(); }
};

TEST_F(CatalogPrint, TheWorkerListHandsOverItsDepartmentAndValidity) {
    TfrmWorkerList window;
    window.Presenter().ChooseDepartment(1);
    // This guards the comparison below. If index 1 had chosen no department, both sides would be
    // -1 and the test would pass without having shown a hand-over.
    ASSERT_NE(window.Presenter().Filter().DepartmentId, -1);
    const TReportLaunchPoint point = window.PrintLaunchPoint();
    EXPECT_EQ(Offered(point), (Ids{"TUL-400-pra"}));
    auto options = OptionsOf<TqrpOptionsPracovnici>(point, "TUL-400-pra");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->WorkerFilter->DepartmentId, window.Presenter().Filter().DepartmentId);
    EXPECT_EQ(options->WorkerFilter->Validity, window.Presenter().Filter().Validity);
    const TOpenedDialog opened = ChooseAndCancel(point, "TUL-400-pra");
    EXPECT_EQ(opened.Caption, "Sestava - Seznam pracovníků");
    EXPECT_EQ(opened.Filter.toStdString(), options->WorkerFilter->GetDescription());
}

TEST_F(CatalogPrint, TheArticleListHandsOverACopyOfItsFilter) {
    TfrmArticleList window;
    // The condition is written straight into the presenter's filter, here article number greater
    // than 150, so that the filter handed over differs from an empty one.
    window.Presenter().Filter().SetNumberCriterion(Int64Expression(TExpressionOperator::Greater(), 150));
    const TReportLaunchPoint point = window.PrintLaunchPoint();
    EXPECT_EQ(Offered(point), (Ids{"TUL-010-mak"}));
    auto options = OptionsOf<TqrpOptionsMaterialoveKarty>(point, "TUL-010-mak");
    ASSERT_TRUE(options);
    EXPECT_EQ(options->ArticleFilter->GetDescription(), window.Presenter().Filter().GetDescription());
    // The equal description above and the different address here belong together: the options hold
    // the same conditions in an object of their own.
    EXPECT_NE(options->ArticleFilter.get(), &window.Presenter().Filter());
    const TOpenedDialog opened = ChooseAndCancel(point, "TUL-010-mak");
    EXPECT_EQ(opened.Caption, "Sestava - Materiálové karty");
    EXPECT_EQ(opened.Filter.toStdString(), options->ArticleFilter->GetDescription());
}

TEST_F(CatalogPrint, TheStoragePlaceListHandsOverItsCribAndNameCondition) {
    TfrmStoragePlaceList window;
    // The condition is entered through the window's own controls. No button or Enter follows, so
    // the launch point has to see the text as it stands in the field.
    window.findChild<QCheckBox*>(QStringLiteral("chbStoragePlaceNameFilter"))->setChecked(true);
    window.findChild<QLineEdit*>(QStringLiteral("edStoragePlaceNameParam1"))->setText(QStringLiteral("Regál"));
    const TReportLaunchPoint point = window.PrintLaunchPoint();
    EXPECT_EQ(Offered(point), (Ids{"TUL-300-ulm", "TUL-310-ump"}));
    ExpectEveryOfferedReportKnown(point);
    auto storage = OptionsOf<TqrpOptionsUlozeniMaterialuPozice>(point, "TUL-310-ump");
    ASSERT_TRUE(storage);
    // The test chooses no crib; 1 is what the window has on its own after construction.
    EXPECT_EQ(storage->StorageFilter->ToolCribId, 1);
    EXPECT_EQ(storage->StoragePlaceFilter->ToolCribId, 1);
    // The name condition goes to the filter of places, not to the filter of stored amounts, and is
    // recognised by the typed text in the description.
    EXPECT_NE(storage->StoragePlaceFilter->GetDescription().find("Regál"), std::string::npos)
        << storage->StoragePlaceFilter->GetDescription();
    auto places = OptionsOf<TqrpOptionsUloznaMista>(point, "TUL-300-ulm");
    ASSERT_TRUE(places);
    EXPECT_EQ(places->StoragePlaceFilter->ToolCribId, 1);
    EXPECT_EQ(ChooseAndCancel(point, "TUL-300-ulm").Caption, "Sestava - Úložná místa");
}

}  // namespace
}  // namespace tulma
