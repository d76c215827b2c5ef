// Scanned codes typed with Enter into the fields that take them, as a USB scanner types them: the stock card
// screen's number search, the receipt's article number and storage place, the article selection's search.
// Each selects what the code names; a code of another kind is refused with its message.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include "managers/u_ScanCode.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/catalog/u_frm_ArticleSelection.h"
#include "screens/stockcard/u_frm_MaterialEntryForm.h"
#include "screens/stockcard/u_frm_PieceSelection.h"
#include "managers/u_mgr_Piece.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"
#include "support/u_VoucherScreensFixture.h"

namespace tulma::testsupport {
namespace {

// Puts stock into the demo data before each test, so that the codes have something to name. A
// piece code carries the article number and the piece's number within that article, while the
// presenters are compared by database id; the fixture therefore keeps the id of the second
// received piece, the one P:102/2 stands for.
class Scanning : public TVoucherScreensFixture {
protected:
    Scanning() {
        Receive(5);
        ReceivePiece(kPlaceShelf);
        secondPiece_ = ReceivePiece(kPlaceShelf);
    }
    // Clears the old text first, because typed keys would be added to it. A combo box keeps its
    // text in its line edit, so it has to be editable; a grid is neither kind and gets the keys as
    // they are. The closing Enter is what makes the field read the code. A null field ends this
    // helper only, not the test that called it.
    static void Scan(QWidget* field, const QString& code) {
        ASSERT_NE(field, nullptr);
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->clear();
        if (auto* combo = qobject_cast<QComboBox*>(field)) combo->lineEdit()->clear();
        QTest::keyClicks(field, code);
        QTest::keyClick(field, Qt::Key_Return);
    }
    // Messages gather until ClearMessages is called. Comparing the whole list therefore also
    // proves that no further warning was given along the way.
    std::vector<std::string> Warnings() { return Interaction().TextsOf(TMessageKind::Warning); }
    int32_t secondPiece_ = -1;
};

TEST_F(Scanning, TheStockCardSearchFindsTheCardOrThePieceOnItsPage) {
    TStockCardSync sync;
    sync.Touch = [](TSyncCategory) {};
    // Answers that nothing has changed, so the screen is never told of a change from elsewhere
    // while the scans move its card.
    sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
    TfrmArticleRecordList screen(sync);
    screen.show();
    auto* find = screen.findChild<QLineEdit*>("edFindNumber");
    auto* pages = screen.findChild<QTabWidget*>("pcRecordDetail");

    // One code does three things: it opens the card of article 102, turns to the page of pieces
    // and makes piece 2 current there.
    Scan(find, "P:102/2");
    ASSERT_NE(screen.Presenter().Card(), nullptr);
    EXPECT_EQ(screen.Presenter().Card()->Article()->Number, 102);
    EXPECT_EQ(pages->currentIndex(), int(TStockCardPage::Pieces));
    ASSERT_NE(screen.Presenter().Piece(), nullptr);
    EXPECT_EQ(screen.Presenter().Piece()->Id, secondPiece_);
    EXPECT_EQ(screen.Presenter().FindColour(), TEntryColour::Found);

    // The prefix is accepted in lower case as well.
    Scan(find, "a:101");
    EXPECT_EQ(screen.Presenter().Card()->Article()->Number, 101);
    EXPECT_EQ(screen.Presenter().FindColour(), TEntryColour::Found);

    Scan(find, "102");  // a typed number keeps working
    EXPECT_EQ(screen.Presenter().Card()->Article()->Number, 102);

    Scan(find, "P:102/9");  // the card has no such piece
    EXPECT_EQ(screen.Presenter().FindColour(), TEntryColour::NotFound);
    EXPECT_TRUE(Warnings().empty());

    // Two kinds of failure are told apart. P:102/9 is of a kind this field takes but finds
    // nothing, so the colour alone shows it; M:2 is of a wrong kind and brings a message too.
    // Neither moves the screen off card 102.
    Scan(find, "M:2");
    EXPECT_EQ(screen.Presenter().FindColour(), TEntryColour::NotFound);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Načtený kód \"M:2\" označuje místo uložení, zde lze načíst jen materiál nebo kus materiálu."}));
    EXPECT_EQ(screen.Presenter().Card()->Article()->Number, 102);
}

TEST_F(Scanning, TheReceiptTakesArticleAndStoragePlaceCodesInTheirOwnFields) {
    TfrmMaterialEntryForm dialog(0, 1, -1, nullptr);
    dialog.show();
    auto* number = dialog.findChild<QLineEdit*>("edArticleNumber");
    auto* name = dialog.findChild<QLabel*>("lblArticleName");
    ASSERT_NE(name, nullptr);
    Scan(number, "A:101");
    // The field ends up with the plain article number, not with the code that was scanned into it.
    EXPECT_EQ(number->text(), "101");
    EXPECT_EQ(name->text(), "Rukavice pracovní");

    // The receipt's number field takes article codes only, so a piece code is refused although the
    // stock card search accepts it. The message names just the one kind allowed here.
    Scan(number, "P:102/1");
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Načtený kód \"P:102/1\" označuje kus materiálu, zde lze načíst jen materiál."}));

    // Puts an accepted article back after the refused code, so the storage place is tried from a
    // valid entry.
    Scan(number, "A:101");
    auto* place = dialog.findChild<QComboBox*>("cbStoragePlace");
    Scan(place, "M:2");
    EXPECT_EQ(place->currentText(), "Regál A");
    Scan(place, "M:3");  // a place of the other crib
    // With no such place to select, the typed text stays as it is. Whether this scan gives a
    // message is left open, which is why the next check looks at the last warning only.
    EXPECT_EQ(place->currentText(), "M:3");
    Scan(place, "A:101");
    EXPECT_EQ(Warnings().back(), "Načtený kód \"A:101\" označuje materiál, zde lze načíst jen místo uložení.");
}

TEST_F(Scanning, TheArticleSelectionSearchTakesArticleAndPieceCodes) {
    TfrmArticleSelection dialog;
    dialog.show();
    auto* find = dialog.findChild<QLineEdit*>("edFindNumber");
    // This dialog lists articles, so a piece code selects the article it belongs to and the piece
    // number plays no part in the result.
    Scan(find, "P:102/1");
    ASSERT_NE(dialog.Presenter().Current(), nullptr);
    EXPECT_EQ(dialog.Presenter().Current()->Number, 102);
    Scan(find, "A:101");
    EXPECT_EQ(dialog.Presenter().Current()->Number, 101);
    Scan(find, "M:1");
    // A refused code leaves the current article where the previous scan put it.
    EXPECT_EQ(dialog.Presenter().Current()->Number, 101);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Načtený kód \"M:1\" označuje místo uložení, zde lze načíst jen materiál nebo kus materiálu."}));
}

TEST_F(Scanning, TheArticleListSearchTakesArticleAndPieceCodes) {
    TfrmArticleList list;
    list.show();
    auto* find = list.findChild<QLineEdit*>("edFindNumber");
    // The pieces received by the fixture belong to article 102, yet this code makes 101 current:
    // the article part decides.
    Scan(find, "P:101/1");
    ASSERT_NE(list.Presenter().Current(), nullptr);
    EXPECT_EQ(list.Presenter().Current()->Number, 101);
    Scan(find, "A:102");
    EXPECT_EQ(list.Presenter().Current()->Number, 102);
    Scan(find, "M:2");
    EXPECT_EQ(list.Presenter().Current()->Number, 102);
    EXPECT_EQ(Warnings(), (std::vector<std::string>{
                              "Načtený kód \"M:2\" označuje místo uložení, zde lze načíst jen materiál nebo kus materiálu."}));
}

TEST_F(Scanning, ThePlaceSelectionTakesAPlaceCodeTypedIntoItsList) {
    TfrmStoragePlaceSelection dialog(nullptr, 1, kPlaceUnplaced);
    dialog.Load();
    auto* grid = dialog.findChild<QWidget*>("dbgPlaces");
    ASSERT_NE(grid, nullptr);
    // The list has no entry field; the grid itself collects the typed characters until Enter. The
    // code names the place by number, and ChosenId gives the matching id.
    QTest::keyClicks(grid, "M:2");
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(dialog.Presenter().ChosenId(), kPlaceShelf);
    QTest::keyClicks(grid, "A:101");
    QTest::keyClick(grid, Qt::Key_Return);
    // The refused article code must not disturb the place chosen before it.
    EXPECT_EQ(dialog.Presenter().ChosenId(), kPlaceShelf);
    EXPECT_EQ(Warnings(), std::vector<std::string>{
                              "Načtený kód \"A:101\" označuje materiál, zde lze načíst jen místo uložení."});
}

// The piece selection of the add-to-cart flow: a piece code typed into the list with its Enter makes that
// piece current instead of choosing the row that happened to be current; the next Enter chooses it.
TEST_F(Scanning, ThePieceSelectionTakesAPieceCodeTypedIntoItsList) {
    TFilter_Piece filter;
    // Only the pieces of one article are offered, so a piece of any other article counts as not
    // offered.
    filter.ArticleId = kArticleDrill;
    TfrmPieceSelection dialog(1, TmgrPiece::Instance().List(filter), false, nullptr);
    dialog.show();
    auto* grid = dialog.findChild<QWidget*>("dbgPieces");
    ASSERT_NE(grid, nullptr);
    Scan(grid, "P:102/2");
    // Still shown, so the Enter that ended the code was used up by the scan and did not accept the
    // dialog.
    EXPECT_FALSE(dialog.isHidden());
    const QString secondPiece = "002";
    EXPECT_EQ(dialog.findChild<QLabel*>("lblPieceNumber")->text(), secondPiece);
    // Three reasons for a refusal: the article has no such piece, the piece belongs to another
    // article, or the code is of another kind. Messages pad the numbers with zeros, piece 9 to 009
    // and article 101 to 0000000101.
    struct TRefusal {
        const char* Code;
        const char* Message;
    };
    for (const TRefusal& refusal : {TRefusal{"P:102/9", "Kus 009 materiálu 0000000102 není mezi nabízenými kusy."},
                                    TRefusal{"P:101/2", "Kus 002 materiálu 0000000101 není mezi nabízenými kusy."},
                                    TRefusal{"A:102", "Načtený kód \"A:102\" označuje materiál, zde lze načíst jen kus materiálu."}}) {
        // Emptied in each round, so the comparison below sees the warning of this code alone.
        Interaction().ClearMessages();
        Scan(grid, refusal.Code);
        EXPECT_EQ(Warnings(), std::vector<std::string>{refusal.Message}) << refusal.Code;
        EXPECT_EQ(dialog.findChild<QLabel*>("lblPieceNumber")->text(), secondPiece) << refusal.Code;
        EXPECT_FALSE(dialog.isHidden());
    }
    // No code is pending now, so Enter chooses the current row. That is still the second piece,
    // since the three refusals did not move it.
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    const std::unique_ptr<TModel_Piece> chosen = dialog.TakeResult();
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->Id, secondPiece_);
}

}  // namespace
}  // namespace tulma::testsupport
