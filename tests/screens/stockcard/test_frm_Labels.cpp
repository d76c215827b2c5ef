// The labels buttons: the stock card screen prints the selected piece's label on the pieces page and every
// piece of the card elsewhere, through the label sheet's options dialog (answered in code).
#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

#include "widgets/u_ModalRunner.h"
#include "reports/framework/u_frm_ShowReportWait.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_Registration.h"
#include "reports/printed/u_rp_stitky.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

// Finds out which labels are printed by standing in for the print preview: every page's texts are
// searched, and those beginning with P: are kept. They go into the fixture's codes_, emptied at
// each print, so it holds the latest print only. The fixture's modal runner accepts the options
// dialog and notes its title. The test then presses the same button on two pages of the stock card
// and compares the codes.
class TCapture : public TPreviewInterface {
public:
    explicit TCapture(std::vector<std::string>& codes) : codes_(codes) {}
    void Show(std::unique_ptr<TPageStore> store) override { ShowModal(*store); }
    void ShowModal(const TPageStore& store) override {
        codes_.clear();
        for (int page = 0; page < store.PageCount(); ++page)
            for (const std::string& text : store.Texts(page))
                if (text.rfind("P:", 0) == 0) codes_.push_back(text);
    }

private:
    std::vector<std::string>& codes_;
};

class LabelButtons : public TVoucherScreensFixture {
protected:
    LabelButtons() {
        // The dialog remembers the layout it confirms: in the test's own settings, not the user's.
        QStandardPaths::setTestModeEnabled(true);
        RegisterPrintedReports();
        RegisterPreviewInterface(std::make_unique<TCapture>(codes_));
        SetModalRunner([this](QDialog& dialog) {
            // The waiting dialog is really executed and stays out of dialogs_, so that list holds
            // only the dialogs answered here.
            if (qobject_cast<TfrmShowReportWait*>(&dialog) != nullptr) return dialog.exec();
            dialogs_.push_back(dialog.windowTitle().toStdString());
            return int(QDialog::Accepted);
        });
        ReceivePiece();
        ReceivePiece();
    }
    ~LabelButtons() override {
        SetModalRunner({});
        // The preview writes into codes_ by reference, so it is taken away while that list still
        // exists.
        RegisterPreviewInterface(nullptr);
        // The stored layout is removed while test mode is still on; after it is switched off, the
        // same call would reach the user's own settings.
        QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).remove(QStringLiteral("Labels"));
        QStandardPaths::setTestModeEnabled(false);
    }
    std::vector<std::string> codes_;
    std::vector<std::string> dialogs_;
};

TEST_F(LabelButtons, TheStockCardPrintsTheSelectedPieceOrEveryPieceOfTheCard) {
    TStockCardSync sync;
    sync.Touch = [](TSyncCategory) {};
    sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
    TfrmArticleRecordList screen(sync);
    screen.show();
    auto* find = screen.findChild<QLineEdit*>("edFindNumber");
    // Searching by a piece's code leads to that piece, so the first print needs no change of page
    // and gives one label.
    find->setText("P:102/2");
    QTest::keyClick(find, Qt::Key_Return);
    screen.findChild<QPushButton*>("btLabels")->click();
    EXPECT_EQ(dialogs_, std::vector<std::string>{"Sestava - Štítky s čárovým kódem"});
    EXPECT_EQ(codes_, std::vector<std::string>{"P:102/2"});

    screen.findChild<QTabWidget*>("pcRecordDetail")->setCurrentIndex(int(TStockCardPage::Vouchers));
    screen.findChild<QPushButton*>("btLabels")->click();
    // The page is no longer that of the pieces, so both pieces are printed, though 102/2 was the
    // one searched for.
    EXPECT_EQ(codes_, (std::vector<std::string>{"P:102/1", "P:102/2"}));
}

}  // namespace
}  // namespace tulma::testsupport
