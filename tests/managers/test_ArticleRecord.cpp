/*
 * Exercises TmgrArticleRecord, the stock cards that tie an article to a crib, together with the
 * pieces and storage rows that a card's initial stock creates. The fixture's helpers turn pieces
 * and storage rows into short texts, so a test can compare a whole list at once. The tests cover
 * creating cards, adjusting their amounts, listing them with computed columns, refreshing a
 * listing in place, and undoing a failed insert. Several rely on the state built by earlier steps,
 * above all the refresh test, where the listing has to be older than the changes applied to it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class StockCards : public TStockFixture {
protected:
    // Builds a card without storing it, for tests that hand it to Insert themselves. Everything is
    // available, as for stock that is neither loaned nor in a cart, and the card gets its own copy
    // of the article, so the caller's stays independent.
    static std::unique_ptr<TModel_ArticleRecord> Card(int32_t crib, const TModel_Article& article, double total) {
        auto card = std::make_unique<TModel_ArticleRecord>();
        card->ToolCribId = crib;
        card->SetArticle(CopyOwned(&article));
        card->TotalAmount = total;
        card->AvailableAmount = total;
        return card;
    }

    // Returns each piece of the article in any crib as "number crib id state", for example "008
    // crib 1 Ve výdejně".
    static std::vector<std::string> PieceRows(int32_t articleId) {
        TFilter_Piece filter;
        filter.ArticleId = articleId;
        auto pieces = TmgrPiece::Instance().List(filter);
        std::vector<std::string> rows;
        for (pieces->First(); !pieces->Eof(); pieces->Next())
            rows.push_back(pieces->FieldByName("_pieceno").AsString() + " crib " +
                           pieces->FieldByName("tocr_id").AsString() + " " + pieces->FieldByName("_piecestate").AsString());
        return rows;
    }

    // Returns each storage row as "place piece amount". Bulk stock has no piece number, which
    // leaves two spaces in a row: "Regál A  4.5".
    static std::vector<std::string> StorageRows(int32_t articleId) {
        TFilter_Storage filter;
        filter.ArticleId = articleId;
        auto rows = TmgrStorage::Instance().List(filter);
        std::vector<std::string> texts;
        for (rows->First(); !rows->Eof(); rows->Next())
            texts.push_back(rows->FieldByName("stpl_nm").AsString() + " " + rows->FieldByName("_pieceno").AsString() +
                            " " + rows->FieldByName("stor_am").AsString());
        return texts;
    }
};

TEST_F(StockCards, InitialPiecesAreNumberedAfterTheArticlesHighestPiece) {
    auto drill = AddArticle("Vrtačka", arPieces);
    // The pieces lie in crib 2 and leave a gap between 2 and 7, to show that numbering spans cribs
    // and does not fill gaps.
    for (int number : {1, 2, 7}) {
        TModel_Piece piece;
        piece.ArticleId = drill->Id;
        piece.ToolCribId = 2;
        piece.Number = number;
        TmgrPiece::Instance().Insert(piece);
    }
    Database().Commit();

    // Three pieces go to crib 1. The article's highest piece number is 7, so they become 8, 9 and
    // 10.
    AddCard(1, *drill, 3, 2);
    ReloadDatabase();
    EXPECT_EQ(PieceRows(drill->Id),
              (std::vector<std::string>{"001 crib 2 Ve výdejně", "002 crib 2 Ve výdejně", "007 crib 2 Ve výdejně",
                                        "008 crib 1 Ve výdejně", "009 crib 1 Ve výdejně", "010 crib 1 Ve výdejně"}));
    // Each new piece has a storage row of its own with amount 1. The pieces inserted directly
    // above do not appear, as inserting a piece alone gives it no place.
    EXPECT_EQ(StorageRows(drill->Id), (std::vector<std::string>{"Regál A 008 1", "Regál A 009 1", "Regál A 010 1"}));
    auto card = TmgrArticleRecord::Instance().GetByCribAndArticle(1, drill->Id);
    ASSERT_TRUE(card);
    EXPECT_EQ(card->TotalAmount, 3);
    EXPECT_EQ(card->AvailableAmount, 3);
}

TEST_F(StockCards, BulkInitialStockLiesInOneRow) {
    auto rope = AddArticle("Lano", arBulk);
    AddCard(1, *rope, 4.5, 2);
    AddCard(2, *rope, 0, -1);
    // The whole 4.5 is one row, whereas pieces get one row each. The card in crib 2 starts at 0
    // and adds none.
    EXPECT_EQ(StorageRows(rope->Id), std::vector<std::string>{"Regál A  4.5"});
}

TEST_F(StockCards, CardsThatCannotBeStoredChangeNothing) {
    auto drill = AddArticle("Vrtačka", arPieces);
    auto rope = AddArticle("Lano", arBulk);
    // Gives the rope a card in crib 1, which the last case below then tries to duplicate.
    AddCard(1, *rope, 0, -1);
    struct Case {
        const char* what;
        std::unique_ptr<TModel_ArticleRecord> card;
        int32_t place;
        std::string message;
    };
    std::vector<Case> cases;
    cases.push_back({"fractional pieces", Card(1, *drill, 2.5), 2, "Kusově evidovaný materiál musí mít celočíselné množství!"});
    // Being 0.0001 short of 3 is still refused: the tolerance works only upwards from a whole
    // number, so an amount is never rounded up into an extra piece.
    cases.push_back({"just below a whole number", Card(1, *drill, 2.9999), 2,
                     "Kusově evidovaný materiál musí mít celočíselné množství!"});
    cases.push_back({"stock without a place", Card(1, *drill, 2), -1, "Není zadáno místo pro uložení počátečního množství!"});
    // An amount of 0 needs no place, so -1 is fine here and the existing card is the only reason
    // left for a refusal.
    cases.push_back({"second card in a crib", Card(1, *rope, 0), -1, "Karta pro tento materiál již existuje!"});
    // Taken once, because every refused card has to leave the same state behind.
    const std::string before = Snapshot();
    for (Case& c : cases) {
        EXPECT_EQ(MessageOf([&] { TmgrArticleRecord::Instance().Insert(*c.card, c.place); }), c.message) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
    // Within the tolerance above a whole number counts as that number of pieces.
    auto twoPieces = Card(1, *drill, 2.0004);
    TmgrArticleRecord::Instance().Insert(*twoPieces, 2);
    EXPECT_EQ(PieceRows(drill->Id).size(), 2u);
}

TEST_F(StockCards, AdjustAmountsIgnoresDeltasBelowTheTolerance) {
    auto rope = AddArticle("Lano", arBulk);
    AddCard(1, *rope, 10, 2);
    // Each delta is judged on its own: the 0.0001 for the available amount is dropped, while the 1
    // for the cart in the same call is applied.
    TmgrArticleRecord::Instance().AdjustAmounts(1, rope->Id, 0, 0.0001, 1);
    TmgrArticleRecord::Instance().AdjustAmounts(2, rope->Id, 5, 5, 5);  // no card in crib 2: nothing
    auto card = TmgrArticleRecord::Instance().GetByCribAndArticle(1, rope->Id);
    EXPECT_EQ(card->TotalAmount, 10);
    EXPECT_EQ(card->AvailableAmount, 10);
    EXPECT_EQ(card->CartAmount, 1);
    // An adjustment must not create the card it does not find.
    EXPECT_FALSE(TmgrArticleRecord::Instance().GetByCribAndArticle(2, rope->Id));
}

TEST_F(StockCards, ListJoinsArticlesAndComputesTheCribAndLoanedAmounts) {
    // The numbers run against the ids, so the order of the listing shows that it sorts by number:
    // "Drát" with 10 comes before "Lano" with 20.
    WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "20"}, {"name", "Lano"}, {"uom-id", "2"}, {"price", "3"}},
                                   {{"id", "2"}, {"number", "10"}, {"name", "Drát"}}});
    // Card 4 points to article 99, which does not exist. Card 3 is empty and in another crib, to
    // be told apart by the crib filter and later by the amount condition.
    WriteTable(TTableId::ArticleRecord,
               {{{"id", "1"}, {"avail-am", "4"}, {"cart-am", "1"}, {"total-am", "8"}, {"artc-id", "1"}, {"tocr-id", "1"}},
                {{"id", "2"}, {"avail-am", "2"}, {"cart-am", "0"}, {"total-am", "2"}, {"artc-id", "2"}, {"tocr-id", "1"}},
                {{"id", "3"}, {"avail-am", "0"}, {"cart-am", "0"}, {"total-am", "0"}, {"artc-id", "2"}, {"tocr-id", "2"}},
                {{"id", "4"}, {"avail-am", "1"}, {"cart-am", "0"}, {"total-am", "1"}, {"artc-id", "99"}, {"tocr-id", "1"}}});
    ReloadDatabase();

    TFilter_ArticleRecord filter;
    filter.ToolCribId = 1;
    auto list = TmgrArticleRecord::Instance().List(filter);
    ASSERT_EQ(list->RecordCount(), 2) << "the card of a missing article is left out";
    EXPECT_EQ(list->FieldByName("artc_nm").AsString(), "Drát");
    list->Next();
    EXPECT_EQ(list->FieldByName("_artno").AsString(), "0000000020");
    // What is physically in the crib is available plus cart, 4 + 1 = 5. The rest of the total is
    // loaned, 8 - 5 = 3.
    EXPECT_EQ(list->FieldByName("_crib_am").AsFloat(), 5);
    EXPECT_EQ(list->FieldByName("_loaned_am").AsFloat(), 3);
    EXPECT_EQ(list->FieldByName("uom_abbr").AsString(), "m");
    EXPECT_EQ(list->FieldByName("tocr_no").AsInteger(), 10);
    EXPECT_EQ(list->FieldByName("_combined_nm").AsString(), "Lano");
    EXPECT_EQ(list->FieldByName("_loaned_am").DisplayFormat, ",0.000");
    // ReadRow builds the card from the current row, which Next() above made the one of "Lano",
    // including the nested article and its unit.
    auto card = TmgrArticleRecord::Instance().ReadRow(*list);
    EXPECT_EQ(card->Id, 1);
    EXPECT_EQ(card->Article()->Name, "Lano");
    EXPECT_EQ(card->Article()->UnitOfMeasure()->Name, "metr");

    // One article through the index, with an amount condition that "nerovná se" applies to.
    TFilter_ArticleRecord byArticle;
    // Article 2 has cards 2 and 3 with totals 2 and 0, so the condition "not 0" leaves only card
    // 2.
    byArticle.ArticleId = 2;
    byArticle.SetTotalCriterion(FloatExpression(TExpressionOperator::NotEqual(), 0));
    list = TmgrArticleRecord::Instance().List(byArticle);
    ASSERT_EQ(list->RecordCount(), 1);
    EXPECT_EQ(list->FieldByName("artr_id").AsInteger(), 2);

    auto articleFilter = std::make_unique<TFilter_Article>();
    articleFilter->SetNameCriterion(TextExpression(TExpressionOperator::Equal(), "drat"));
    TFilter_ArticleRecord byName;
    // The card filter takes ownership of the article filter. Its name condition ignores
    // diacritics, so "drat" finds "Drát" and with it both of its cards, one per crib.
    byName.SetArticleFilter(std::move(articleFilter));
    EXPECT_EQ(TmgrArticleRecord::Instance().List(byName)->RecordCount(), 2);
    EXPECT_EQ(CreateCopyOf(byName)->GetDescription(), "Materiál dle filtru");
}

// Every cell of a listing in display form, row by row.
std::vector<std::string> Cells(const TMemTable& listing) {
    std::vector<std::string> cells;
    // Record numbers start at 1 and field indexes at 0. Cells are read by position and not through
    // the cursor, so the listing's current record stays put, which the refresh test relies on.
    for (int recNo = 1; recNo <= listing.RecordCount(); ++recNo) {
        std::string row;
        for (int field = 0; field < listing.FieldCount(); ++field) row += listing.DisplayTextAt(recNo, field) + "|";
        cells.push_back(row);
    }
    return cells;
}

TEST_F(StockCards, RefreshListedCardsUpdatesRowsInPlaceOrSaysTheListMustBeReadAgain) {
    TmgrArticleRecord& cards = TmgrArticleRecord::Instance();
    auto rope = AddArticle("Lano", arBulk);
    auto wire = AddArticle("Drát", arBulk);
    auto chain = AddArticle("Řetěz", arBulk);
    AddCard(1, *rope, 10, 2);
    AddCard(1, *wire, 5, 2);
    AddCard(1, *chain, 3, 2);
    TFilter_ArticleRecord available;  // every crib, something available
    available.SetAvailCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
    auto listing = cards.List(available, 2);
    ASSERT_EQ(listing->RecordCount(), 3);
    // Makes the row of the chain current, so the test can tell whether a refresh moves the cursor.
    ASSERT_TRUE(cards.LocateNumber(*listing, chain->Number));
    const int current = listing->RecNo();

    // Amounts change: the rows take them where they stand, the current record stays.
    cards.AdjustAmounts(1, wire->Id, 0, -2, 2);
    cards.AdjustAmounts(1, chain->Id, 4, 4, 0);
    EXPECT_TRUE(cards.RefreshListedCards(*listing, available, 2, wire->Id));
    EXPECT_TRUE(cards.RefreshListedCards(*listing, available, 2, chain->Id));
    // A freshly read list serves as the reference: after the refresh every column of every row has
    // to agree with it, computed ones included.
    EXPECT_EQ(Cells(*listing), Cells(*cards.List(available, 2)));
    EXPECT_EQ(listing->RecNo(), current);

    // A card leaving the filter, and a new card of a listed article, need the list read again.
    cards.AdjustAmounts(1, rope->Id, 0, -10, 0);
    // The rope's available amount is now 0 and no longer passes the filter. Its row would have to
    // go, which a refresh in place does not do, so it answers false.
    EXPECT_FALSE(cards.RefreshListedCards(*listing, available, 2, rope->Id));
    listing = cards.List(available, 2);
    // The filter covers every crib, so the new card of the wire belongs in the list but has no row
    // there yet.
    AddCard(2, *wire, 1, 3);
    EXPECT_FALSE(cards.RefreshListedCards(*listing, available, 2, wire->Id));
    // A listing of one crib does not show the other crib's card.
    TFilter_ArticleRecord cribOne;
    cribOne.ToolCribId = 1;
    listing = cards.List(cribOne, 1);
    // The wire's card in crib 2 falls outside this filter, so its absence from the list must not
    // count as a missing row.
    EXPECT_TRUE(cards.RefreshListedCards(*listing, cribOne, 1, wire->Id));
    EXPECT_EQ(Cells(*listing), Cells(*cards.List(cribOne, 1)));
}

TEST_F(StockCards, DescriptionNamesTheCribByNumber) {
    TFilter_ArticleRecord filter;
    filter.ToolCribId = 2;
    filter.ArticleId = 5;
    filter.SetAvailCriterion(FloatExpression(TExpressionOperator::Between(), 1, 2.5));
    filter.SetTotalCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
    // The crib with id 2 appears under its number 20, and amounts are written with three decimals.
    // The article condition set above adds nothing to the text.
    EXPECT_EQ(TmgrArticleRecord::Instance().GetDescription(filter),
              "Výdejna 20; Množství ve výdejně je mezi 1.000 a 2.500; Celkové množství > 0.000");
    // No crib has id 9, so ERR stands in place of its number.
    filter.ToolCribId = 9;
    // Passing a null expression removes the condition, so only the crib remains in the text.
    filter.SetAvailCriterion(nullptr);
    filter.SetTotalCriterion(nullptr);
    EXPECT_EQ(filter.GetDescription(), "Výdejna ERR");
}

TEST_F(StockCards, AFailedInsertLeavesTheLastCommittedState) {
    auto drill = AddArticle("Vrtačka", arPieces);
    const std::string before = Snapshot();
    FailCommits();
    auto card = Card(1, *drill, 3);
    // Three pieces with their storage rows are part of this insert, so undoing it involves more
    // than the card alone.
    EXPECT_THROW(TmgrArticleRecord::Instance().Insert(*card, 2), std::exception);
    EXPECT_EQ(Snapshot(), before);
    // The lookup by crib and article must forget the card too, not just the stored rows.
    EXPECT_FALSE(TmgrArticleRecord::Instance().GetByCribAndArticle(1, drill->Id));
}

}  // namespace
