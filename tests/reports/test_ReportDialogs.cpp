// The enabling rules of the report options dialogs: no loan type, no worker, no stock card, no report.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "managers/u_mgr_Worker.h"
#include "model/u_model_VoucherTypes.h"
#include "widgets/u_DateEntry.h"
#include "widgets/u_ModalRunner.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

// Runs the dialog's Execute with body acting on the shown dialog; answers what Execute returned.
template <class TDialog>
bool ExecuteWith(TDialog& dialog, TVELDReportOptions& options, const std::function<int(TDialog&)>& body) {
    // The body takes the place of the modal loop, and the number it returns becomes the dialog's
    // result. Casting to a reference throws when some other dialog is shown, so a test cannot act
    // on the wrong window.
    SetModalRunner([&](QDialog& shown) { return body(dynamic_cast<TDialog&>(shown)); });
    const bool result = dialog.Execute(options);
    // The runner refers to local variables of this call, so it must be taken out before they go
    // away.
    SetModalRunner({});
    return result;
}

// Each test opens a real options dialog through ExecuteWith, changes its controls as a user would,
// and checks when the OK button is enabled and what ends up in the options.
class ReportDialogs : public reporttest::TPrintedReportFixture {};

TEST_F(ReportDialogs, LoansCannotBeShownWithBothLoanBoxesUnticked) {
    TqrpOptionsVypujcky options;
    options.VoucherFilter->AddType(vtShortTermLoan);
    options.VoucherFilter->AddType(vtLongTermLoan);
    TdlgReportOptionsVypujcky dialog;
    const bool accepted = ExecuteWith<TdlgReportOptionsVypujcky>(dialog, options, [](TdlgReportOptionsVypujcky& shown) {
        // The boxes take their starting state from the voucher types in the options, which is why
        // both types are added above.
        EXPECT_TRUE(shown.chbShortTermLoan()->isChecked());
        EXPECT_TRUE(shown.btOk()->isEnabled());
        shown.chbShortTermLoan()->click();
        EXPECT_TRUE(shown.btOk()->isEnabled());
        shown.chbLongTermLoan()->click();
        EXPECT_FALSE(shown.btOk()->isEnabled());
        shown.chbLongTermLoan()->click();
        EXPECT_TRUE(shown.btOk()->isEnabled());
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(accepted);
    // The short-term box was clicked once and ends unticked, the long-term box twice and ends
    // ticked. Only the long-term bit may therefore be written back.
    EXPECT_EQ(options.VoucherFilter->VoucherTypes, TFilter_Voucher::TypeBit(vtLongTermLoan));
}

TEST_F(ReportDialogs, WorkerCardNeedsAWorkerAndAnUnknownNumberClearsIt) {
    TqrpOptionsKartaPracovnika options;
    TdlgReportOptionsKartaPracovnika dialog;
    ExecuteWith<TdlgReportOptionsKartaPracovnika>(dialog, options, [&](TdlgReportOptionsKartaPracovnika& shown) {
        EXPECT_FALSE(shown.btOk()->isEnabled());
        shown.edWorkerNumber()->setText("12");
        shown.WorkerNumberEntered();
        EXPECT_TRUE(shown.btOk()->isEnabled());
        // The worker goes into the options as soon as the number is entered, not only when the
        // dialog is accepted.
        EXPECT_TRUE(options.Worker != nullptr);
        shown.edWorkerNumber()->setText("999");
        shown.WorkerNumberEntered();
        EXPECT_FALSE(shown.btOk()->isEnabled());
        // The unknown number must also drop the worker found before, otherwise the card of number
        // 12 could be printed under the number 999.
        EXPECT_TRUE(options.Worker == nullptr);
        // A style sheet on the field is how the dialog marks an entry it does not accept.
        EXPECT_FALSE(shown.edWorkerNumber()->styleSheet().isEmpty());
        return int(QDialog::Rejected);
    });
}

// The date of the usages is typed whole; a text that is no date keeps "Zobrazit" off while they are asked for.
TEST_F(ReportDialogs, WorkerCardUsagesDateIsTypedWhole) {
    TqrpOptionsKartaPracovnika options;
    options.IncludeUsages = true;
    TdlgReportOptionsKartaPracovnika dialog;
    const bool accepted =
        ExecuteWith<TdlgReportOptionsKartaPracovnika>(dialog, options, [&](TdlgReportOptionsKartaPracovnika& shown) {
            shown.edWorkerNumber()->setText("12");
            shown.WorkerNumberEntered();
            QLineEdit* since = shown.edUsagesSince()->Edit();
            // Cleared first so that the typed keys form the whole text and are not mixed with a
            // date already there.
            since->clear();
            // February has no day 30, so the text has the shape of a date but is none.
            QTest::keyClicks(since, QStringLiteral("30.2.2025"));
            EXPECT_FALSE(shown.btOk()->isEnabled());
            EXPECT_FALSE(since->styleSheet().isEmpty());
            shown.chbUsages()->setChecked(false);
            EXPECT_TRUE(shown.btOk()->isEnabled()) << "no usages, no date needed";
            // The earlier text still stands in the field, so it is replaced before the button is
            // checked again.
            shown.chbUsages()->setChecked(true);
            since->clear();
            QTest::keyClicks(since, QStringLiteral("15.3.2025"));
            EXPECT_TRUE(shown.btOk()->isEnabled());
            EXPECT_TRUE(since->styleSheet().isEmpty());
            return int(QDialog::Accepted);
        });
    ASSERT_TRUE(accepted);
    EXPECT_EQ(options.UsagesSince, TDateTime::EncodeDate(2025, 3, 15));
}

// Opened without a worker the dialog waits for the number (typing and Enter then look it up); with a
// worker Enter runs the report at once.
TEST_F(ReportDialogs, WorkerCardStartsInTheWorkerNumberOnlyWithoutAWorker) {
    for (const bool preset : {false, true}) {
        SCOPED_TRACE(preset);
        TqrpOptionsKartaPracovnika options;
        if (preset) options.Worker = TmgrWorker::Instance().GetByNumber(12);
        TdlgReportOptionsKartaPracovnika dialog;
        ExecuteWith<TdlgReportOptionsKartaPracovnika>(dialog, options, [&](TdlgReportOptionsKartaPracovnika& shown) {
            // The body runs in place of the modal loop, so the dialog is shown here before its
            // starting focus is read.
            shown.show();
            // One comparison covers both cases: the number field has the focus exactly when no
            // worker was preset.
            EXPECT_EQ(shown.focusWidget() == shown.edWorkerNumber(), !preset);
            if (preset) {
                // Enter presses the default button, and only an enabled one reacts, so both are
                // needed.
                EXPECT_TRUE(shown.btOk()->isDefault() && shown.btOk()->isEnabled());
            }
            return int(QDialog::Rejected);
        });
    }
}

// The card cannot be chosen in this test, so the panel has to say what is missing while OK stays
// disabled.
TEST_F(ReportDialogs, StockCardDialogWithoutACardWarnsAndCannotBeConfirmed) {
    TqrpOptionsSkladovaKarta options;
    TdlgReportOptionsSkladovaKarta dialog;
    ExecuteWith<TdlgReportOptionsSkladovaKarta>(dialog, options, [](TdlgReportOptionsSkladovaKarta& shown) {
        EXPECT_FALSE(shown.btOk()->isEnabled());
        EXPECT_EQ(shown.pnArticle()->text(), QStringLiteral("Není vybrána skladová karta"));
        return int(QDialog::Rejected);
    });
}

}  // namespace
}  // namespace tulma
