/*
 * Moves stock between two places of a crib and checks the storage rows, the recorded move and the
 * refusals. A helper builds a move from stored places, article and piece; the manager checks it,
 * works out the amount, changes the rows, records the move and commits. Along the way it fills in
 * the move itself with the amount, user and id. Reserved stock stays where it is, so what can be
 * moved is the amount less the reservation. Refused and failed moves are compared with a snapshot
 * taken before them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StorageMove.h"
#include "managers/u_mgr_StoragePlace.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Article 1 "Lano" (bulk): 5 on place 2 ("Regál A"), 2 of them reserved. Article 2 "Vrtačka" (pieces):
// piece 1 on place 2, reserved in a cart; piece 2 on place 1 ("Neumístěno").
class StorageMoves : public TStockFixture {
protected:
    StorageMoves() {
        WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "1"}, {"name", "Lano"}, {"type-code", "0"}},
                                       {{"id", "2"}, {"number", "2"}, {"name", "Vrtačka"}, {"type-code", "1"}}});
        WriteTable(TTableId::Piece, {{{"id", "1"}, {"number", "1"}, {"state-code", "4"}, {"artc-id", "2"}, {"tocr-id", "1"}},
                                     {{"id", "2"}, {"number", "2"}, {"state-code", "1"}, {"artc-id", "2"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Storage,
                   {{{"id", "1"}, {"amount", "5"}, {"cart-am", "2"}, {"artc-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "2"}, {"amount", "1"}, {"cart-am", "1"}, {"artc-id", "2"}, {"pice-id", "1"}, {"stpl-id", "2"}},
                    {{"id", "3"}, {"amount", "1"}, {"artc-id", "2"}, {"pice-id", "2"}, {"stpl-id", "1"}}});
        ReloadDatabase();
    }

    // Builds a move without checking anything, so that invalid combinations reach the manager. A
    // piece of -1 leaves the piece unset. Place 9 does not exist, and the move is still built with
    // it; refusing it is left to the manager.
    static std::unique_ptr<TModel_StorageMove> Move(int32_t from, int32_t to, int32_t article, int32_t piece,
                                                    double amount) {
        auto move = std::make_unique<TModel_StorageMove>();
        move->SetSourcePlace(TmgrStoragePlace::Instance().GetById(from));
        move->SetDestinationPlace(TmgrStoragePlace::Instance().GetById(to));
        move->SetArticle(TmgrArticle::Instance().GetById(article));
        if (piece != -1) move->SetPiece(TmgrPiece::Instance().GetById(piece));
        move->Amount = amount;
        return move;
    }

    // Shows each row as place, article, piece and amount/reserved. A bulk row has no piece number
    // and so shows two blanks before the amount.
    static std::string Rows() {
        auto list = TmgrStorage::Instance().List(TFilter_Storage());
        std::string rows;
        for (list->First(); !list->Eof(); list->Next())
            rows += list->FieldByName("stpl_nm").AsString() + " " + list->FieldByName("_artno").AsString() + " " +
                    list->FieldByName("_pieceno").AsString() + " " + list->FieldByName("stor_am").AsString() + "/" +
                    list->FieldByName("stor_cart_am").AsString() + "; ";
        return rows;
    }
};

TEST_F(StorageMoves, MovingAllTakesTheFreeAmountAndRecordsTheMove) {
    // The clock is set to an afternoon time on purpose: the recorded move is expected to hold the
    // date alone.
    SetNow(TDateTime::EncodeDateTime(2024, 5, 6, 14, 30, 0, 0));
    // With true as the second argument of Move the given 0 is ignored. The manager computes the
    // free amount 5 - 2 = 3 and writes it back into the move. The helper does not set UserId, so
    // the 5 also comes from the manager.
    auto move = Move(2, 1, 1, -1, 0);
    TmgrStorageMove::Instance().Move(*move, true);
    EXPECT_EQ(move->Amount, 3);
    EXPECT_EQ(move->UserId, 5);
    ReloadDatabase();
    // The reserved 2 stay on the source row, which is now fully reserved (2/2). The destination
    // had no row for the article and got a new one with 3.
    EXPECT_EQ(Rows(), "Regál A 0000000001  2/2; Neumístěno 0000000001  3/0; Regál A 0000000002 001 1/1; "
                      "Neumístěno 0000000002 002 1/0; ");

    // Read after the reload, so the record was really stored and does not just sit in memory.
    TMemTable& moves = Database().mdStorageMove();
    ASSERT_EQ(moves.RecordCount(), 1);
    moves.First();
    EXPECT_EQ(moves.FieldByName("stmv_am").AsFloat(), 3);
    EXPECT_EQ(moves.FieldByName("stpl_id_src").AsInteger(), 2);
    EXPECT_EQ(moves.FieldByName("stpl_id_dest").AsInteger(), 1);
    EXPECT_EQ(moves.FieldByName("user_id").AsInteger(), 5);
    // A bulk move stores no piece at all, not the -1 used in the calls.
    EXPECT_TRUE(moves.FieldByName("pice_id").IsNull());
    EXPECT_EQ(moves.FieldByName("stmv_mov_dt").AsDateTime().Value(), TDateTime::EncodeDate(2024, 5, 6).Value());

    // Nothing free is left on the source; a move back adds to the reserved row there.
    EXPECT_EQ(MessageOf([] { TmgrStorageMove::Instance().Move(*Move(2, 1, 1, -1, 0.5), false); }),
              "Zadané množství není na zdrojovém místě k dispozici!");
    // The source row still exists with 2/2, so the returned 1 is added to it and gives 3/2 without
    // touching the reservation. The id is 2 because the refused move before it used up no number.
    auto back = Move(1, 2, 1, -1, 1);
    TmgrStorageMove::Instance().Move(*back, false);
    EXPECT_EQ(back->Id, 2);
    EXPECT_EQ(Rows(), "Regál A 0000000001  3/2; Neumístěno 0000000001  2/0; Regál A 0000000002 001 1/1; "
                      "Neumístěno 0000000002 002 1/0; ");
}

TEST_F(StorageMoves, APieceMovesWithItsRow) {
    // The row of a piece holds exactly 1, so the whole row changes place and no part stays on the
    // source.
    auto move = Move(1, 2, 2, 2, 1);
    TmgrStorageMove::Instance().Move(*move, false);
    EXPECT_EQ(Rows(), "Regál A 0000000001  5/2; Regál A 0000000002 001 1/1; Regál A 0000000002 002 1/0; ");
    // A fraction given for a piece still moves the whole piece.
    auto back = Move(2, 1, 2, 2, 0.5);
    TmgrStorageMove::Instance().Move(*back, false);
    EXPECT_EQ(back->Amount, 1);
    EXPECT_EQ(Rows(), "Regál A 0000000001  5/2; Regál A 0000000002 001 1/1; Neumístěno 0000000002 002 1/0; ");
}

TEST_F(StorageMoves, MovesThatCannotBeMadeChangeNothing) {
    struct Case {
        const char* what;
        int32_t from, to, article, piece;
        double amount;
        bool all;
        std::string message;
    };
    // The limits depend on the free amount. 0.0004 counts as zero, and 3.001 is already more than
    // the free 3. The reserved piece has 1 - 1 = 0 free: moving all then means moving nothing,
    // while asking for 1 asks for too much. Places 3 and 4 belong to the other crib, so the empty
    // source is tried within one crib.
    const std::vector<Case> cases = {
        {"same place", 2, 2, 1, -1, 1, false, "Zdrojové a cílové místo nemohou být stejné"},
        {"zero amount", 2, 1, 1, -1, 0.0004, false, "Nelze přemístit nulové množství!"},
        {"reserved piece, all", 2, 1, 2, 1, 1, true, "Nelze přemístit nulové množství!"},
        {"reserved piece", 2, 1, 2, 1, 1, false, "Zadané množství není na zdrojovém místě k dispozici!"},
        {"piece-tracked without a piece", 2, 1, 2, -1, 1, false, "Není stanoven konkrétní kus!"},
        {"nothing on the source", 4, 3, 1, -1, 1, false, "Na zdrojovém místě není již tento materiál uložen!"},
        {"more than free", 2, 1, 1, -1, 3.001, false, "Zadané množství není na zdrojovém místě k dispozici!"},
        {"no destination", 2, 9, 1, -1, 1, false, "Cílové místo neexistuje!"},
        {"another crib's place", 2, 4, 1, -1, 1, false, "Zdrojové a cílové místo musí patřit do stejné výdejny!"},
    };
    // Taken once before the loop and compared after each case, so a change left by one refusal is
    // caught at that case.
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        // Built outside the checked call, so that the expected message can come from Move alone
        // and not from looking up the parts.
        auto move = Move(c.from, c.to, c.article, c.piece, c.amount);
        EXPECT_EQ(MessageOf([&] { TmgrStorageMove::Instance().Move(*move, c.all); }), c.message) << c.what;
        EXPECT_EQ(Snapshot(), before) << c.what;
    }
}

TEST_F(StorageMoves, TheStoredArticleDecidesAndAMoveWithoutOneIsRefused) {
    const std::string before = Snapshot();
    // The caller's article carries only its id: the stored piece registration still asks for a piece.
    auto idOnly = Move(2, 1, 1, -1, 1);
    // This article has no type set, so the manager has to look up the stored article 2 by its id
    // to learn that pieces are required. Relying on the caller's copy would move it as bulk stock.
    auto article = std::make_unique<TModel_Article>();
    article->Id = 2;
    idOnly->SetArticle(std::move(article));
    EXPECT_EQ(MessageOf([&] { TmgrStorageMove::Instance().Move(*idOnly, false); }), "Není stanoven konkrétní kus!");
    auto noArticle = Move(2, 1, 1, -1, 1);
    // A missing article has to end in the integrity message, before anything is read from it or
    // changed.
    noArticle->SetArticle(nullptr);
    EXPECT_EQ(MessageOf([&] { TmgrStorageMove::Instance().Move(*noArticle, false); }), "Chyba integrity dat!");
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(StorageMoves, AFailedMoveLeavesTheLastCommittedState) {
    const std::string before = Snapshot();
    FailCommits();
    // The amount 2 is within the free 3, so the move passes the checks and fails at the commit. By
    // then source row, destination row and move record may be changed, and all have to be undone.
    auto move = Move(2, 1, 1, -1, 2);
    EXPECT_THROW(TmgrStorageMove::Instance().Move(*move, false), std::exception);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
