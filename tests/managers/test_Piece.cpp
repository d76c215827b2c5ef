/*
 * Exercises the piece manager on four stored pieces: numbering, the checks made by Update, list
 * filters and state changes. Ids and numbers differ on purpose, so a test that mixes them up
 * fails: the piece with id 3 has number 7, the one with id 4 has number 3. Most tests change a
 * piece, reload the tables from their files and read it back, which separates what was saved from
 * what merely sits in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "managers/u_mgr_Piece.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Article 1 has pieces 1 (crib 1, in the crib), 2 (crib 2, lent), 7 (crib 1, discarded); article 2 piece 3.
class Pieces : public TStockFixture {
protected:
    Pieces() {
        // The arguments run id, article, number, crib, state code, asset number, so Piece(3, 1, 7,
        // 1, "-99", "") is id 3, number 7 of article 1 in crib 1.
        WriteTable(TTableId::Piece, {Piece(1, 1, 1, 1, "1", "INV-100"), Piece(2, 1, 2, 2, "2", "inv-200"),
                                     Piece(3, 1, 7, 1, "-99", ""), Piece(4, 2, 3, 1, "1", "")});
        ReloadDatabase();
    }

    static TRecordXml Piece(int id, int article, int number, int crib, const char* state, const char* asset) {
        return {{"id", std::to_string(id)}, {"number", std::to_string(number)}, {"asset-no", asset},
                {"state-code", state}, {"artc-id", std::to_string(article)}, {"tocr-id", std::to_string(crib)}};
    }

    static std::vector<int> Ids(const TFilter_Piece& filter) {
        auto list = TmgrPiece::Instance().List(filter);
        std::vector<int> ids;
        // The ids keep the order of the list, so comparing them with an expected vector checks the
        // sorting as well as the selection.
        for (list->First(); !list->Eof(); list->Next()) ids.push_back(list->FieldByName("pice_id").AsInteger());
        return ids;
    }
};

TEST_F(Pieces, NewPiecesAreNumberedPerArticleAcrossCribs) {
    struct Case {
        int32_t article;
        int32_t expected;
    };
    // Article 1 continues after its highest number, 7, although that piece is discarded and lies
    // in crib 1 while the new one goes to crib 2. Article 2 goes from 3 to 4, and article 3,
    // having no pieces, starts at 1.
    for (const Case& c : std::vector<Case>{{1, 8}, {2, 4}, {3, 1}}) {
        TModel_Piece piece;
        piece.ArticleId = c.article;
        piece.ToolCribId = 2;
        TmgrPiece::Instance().Insert(piece);
        // Insert writes the number it assigned back into the caller's object.
        EXPECT_EQ(piece.Number, c.expected) << c.article;
    }
    // Without this commit the reload would read the files as they were before the inserts.
    Database().Commit();
    ReloadDatabase();
    auto stored = TmgrPiece::Instance().FindByNumber(1, 8);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Id, 5);
    EXPECT_EQ(stored->State, TPieceState::Available);
}

TEST_F(Pieces, UpdateRefusesAnotherPiecesNumber) {
    auto piece = TmgrPiece::Instance().GetById(1);
    // Number 7 belongs to the discarded piece of the same article; a discarded piece still keeps
    // its number taken.
    piece->Number = 7;
    EXPECT_EQ(MessageOf([&] { TmgrPiece::Instance().Update(*piece); }), "Kus se zadaným číslem již existuje !");
    piece->Number = 0;
    EXPECT_EQ(MessageOf([&] { TmgrPiece::Instance().Update(*piece); }), "Kus musí mít zadáno platné číslo !");
    // Its own number passes; so does a number that only another article uses.
    piece->Number = 1;
    piece->Note = "Opraveno";
    piece->State = TPieceState::Broken;
    EXPECT_EQ(MessageOf([&] { TmgrPiece::Instance().Update(*piece); }), "");
    // Number 3 is in use, but by article 2, so it does not collide with this piece of article 1.
    piece->Number = 3;
    EXPECT_EQ(MessageOf([&] { TmgrPiece::Instance().Update(*piece); }), "");
    ReloadDatabase();
    auto stored = TmgrPiece::Instance().GetById(1);
    EXPECT_EQ(stored->Number, 3);
    EXPECT_EQ(stored->Note, "Opraveno");
    EXPECT_EQ(stored->State, TPieceState::Available) << "the state is not changed by an update";

    // No row has id 99, so there is nothing to update and the call is refused instead of inserting
    // a piece.
    piece->Id = 99;
    EXPECT_EQ(MessageOf([&] { TmgrPiece::Instance().Update(*piece); }), "Chyba integrity dat!");
}

TEST_F(Pieces, FilterConditions) {
    struct Case {
        const char* what;
        std::function<void(TFilter_Piece&)> set;
        std::vector<int> ids;
    };
    // Expected ids follow the piece numbers: numbers 1, 2, 3, 7 are ids 1, 2, 4, 3. StateEquals
    // set to false turns the state condition into its opposite. The asset case finds both
    // "INV-100" and "inv-200", so letter case does not matter there.
    const std::vector<Case> cases = {
        {"all, by number", [](TFilter_Piece&) {}, {1, 2, 4, 3}},
        {"not lent", [](TFilter_Piece& f) { f.State = TPieceState::Borrowed; f.StateEquals = false; }, {1, 4, 3}},
        {"discarded", [](TFilter_Piece& f) { f.State = TPieceState::Discarded; }, {3}},
        {"article and crib", [](TFilter_Piece& f) { f.ArticleId = 1; f.ToolCribId = 1; }, {1, 3}},
        {"number between", [](TFilter_Piece& f) { f.SetNumberCriterion(IntegerExpression(TExpressionOperator::Between(), 2, 3)); }, {2, 4}},
        {"asset in search form", [](TFilter_Piece& f) { f.SetAssetCriterion(TextExpression(TExpressionOperator::BeginsWith(), "INV")); }, {1, 2}},
    };
    for (const Case& c : cases) {
        TFilter_Piece filter;
        c.set(filter);
        EXPECT_EQ(Ids(filter), c.ids) << c.what;
    }

    auto list = TmgrPiece::Instance().List(TFilter_Piece());
    // The last row is number 7, whose display text is padded to three digits.
    list->Last();
    EXPECT_EQ(list->FieldByName("_pieceno").AsString(), "007");
    EXPECT_EQ(list->FieldByName("_piecestate").AsString(), "Vyřazený");
}

TEST_F(Pieces, ACopyOfAPieceFilterHasNoConditions) {
    TFilter_Piece filter;
    filter.ArticleId = 1;
    filter.State = TPieceState::Borrowed;
    filter.SetNumberCriterion(IntegerExpression(TExpressionOperator::Equal(), 7));
    std::unique_ptr<TObjectEx> copy = filter.Clone();
    auto* pieceFilter = dynamic_cast<TFilter_Piece*>(copy.get());
    ASSERT_NE(pieceFilter, nullptr);
    // The values checked here are those that mean "no condition": -1 for an id, None for the
    // state, a null criterion. The copy therefore lists all four pieces, not the subset the
    // original would give.
    EXPECT_EQ(pieceFilter->ArticleId, -1);
    EXPECT_EQ(pieceFilter->State, TPieceState::None);
    EXPECT_EQ(pieceFilter->NumberCriterion(), nullptr);
    EXPECT_EQ(Ids(*pieceFilter).size(), 4u);
}

TEST_F(Pieces, SetStateWritesTheStoredCode) {
    TmgrPiece::Instance().SetState(2, TPieceState::Available);
    TmgrPiece::Instance().SetState(42, TPieceState::Discarded);  // no such piece: nothing
    Database().Commit();
    ReloadDatabase();
    EXPECT_EQ(TmgrPiece::Instance().GetById(2)->State, TPieceState::Available);
    EXPECT_EQ(Database().mdPiece().RecordCount(), 4);
}

TEST_F(Pieces, AFailedUpdateLeavesTheLastCommittedState) {
    const std::string before = Snapshot();
    // Update commits by itself, so the forced commit failure comes out of Update as an exception,
    // and the new serial number must be gone from the tables afterwards.
    FailCommits();
    auto piece = TmgrPiece::Instance().GetById(4);
    piece->SerialNumber = "SN-1";
    EXPECT_THROW(TmgrPiece::Instance().Update(*piece), std::exception);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
