// tulma-admin demo: a demonstration directory that passes the check, logs in with the printed account and
// gives every screen something to show: vouchers of every type over past years, workers in departments,
// pieces with expiry dates, loans still out and some overdue, stock moved between places.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "foundation/u_DateTime.h"
#include "managers/u_mgr_Login.h"
#include "model/u_model_Piece.h"
#include "u_AdminFixture.h"

namespace tulma::testsupport {
namespace {

// Runs the demo command on the fixture's data directory and judges the result in two ways: by the
// exit status of the check command, and by walking the in-memory tables once the printed account
// has logged in. Each walk gathers distinct values into a set or counts matching rows, so the
// expectations state what variety must be present and not exact data. The login has to come first,
// since the stock moves are compared with the logged-in user.
class AdminDemo : public TAdminFixture {};

TEST_F(AdminDemo, ASmallDemonstrationPassesTheCheckAndHasAHistoryToShow) {
    TAdminRun run = Run({"demo", Dir(), "--size", "S"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Přihlášení: uživatel „demo“, heslo „demo“."), std::string::npos) << run.Out;
    TAdminRun check = Run({"check", Dir()});
    EXPECT_EQ(check.Status, 0) << check.Out;

    ASSERT_EQ(LoginError("demo", "demo"), "");
    TMemTable& vouchers = Database().mdVoucher();
    const TDateTime today = TDateTime::SystemNow();
    std::set<std::string> types;
    std::set<int> years;
    int overdue = 0;
    for (vouchers.First(); !vouchers.Eof(); vouchers.Next()) {
        types.insert(vouchers.FieldByName("vouc_type").AsString());
        years.insert(vouchers.FieldByName("vouc_eff_dt").AsDateTime().Year());
        // A loan still out has type K and no end date; it counts as overdue when its expiry date
        // lies before the moment taken ahead of the loop.
        if (vouchers.FieldByName("vouc_type").AsString() == "K" && vouchers.FieldByName("vouc_end_dt").IsNull() &&
            vouchers.FieldByName("vouc_exp_dt").AsDateTime() < today)
            ++overdue;
    }
    // Set equality works both ways: a voucher type that is missing fails here, and so does an
    // unexpected one.
    EXPECT_EQ(types, (std::set<std::string>{"D", "K", "L", "N", "P", "S"}));
    EXPECT_GE(years.size(), 2u);
    EXPECT_GT(overdue, 0);

    std::set<int> departments;
    for (Database().mdWorker().First(); !Database().mdWorker().Eof(); Database().mdWorker().Next())
        departments.insert(Database().mdWorker().FieldByName("dept_id").AsInteger());
    EXPECT_GE(departments.size(), 3u);
    EXPECT_GT(Database().mdStoragePlace().RecordCount(), 3);
    // Stock was moved between places now and then, by the demonstration user.
    TMemTable& moves = Database().mdStorageMove();
    // Stops here when there are fewer than three moves, because an empty table would let the
    // checks inside the loop pass without running.
    ASSERT_GT(moves.RecordCount(), 2);
    std::set<int> movedFrom;
    for (moves.First(); !moves.Eof(); moves.Next()) {
        movedFrom.insert(moves.FieldByName("stpl_id_src").AsInteger());
        EXPECT_GT(moves.FieldByName("stmv_am").AsFloat(), 0);
        EXPECT_EQ(moves.FieldByName("user_id").AsInteger(), TmgrLogin::Instance().CurrentUser()->Id);
    }
    // If every move started at the same place, the set would hold one id and this would fail.
    EXPECT_GT(movedFrom.size(), 1u);

    std::set<int> states;
    int expiring = 0;
    TMemTable& pieces = Database().mdPiece();
    for (pieces.First(); !pieces.Eof(); pieces.Next()) {
        states.insert(pieces.FieldByName("pice_state_cd").AsInteger());
        // A piece stored without an expiry date is given a default one on loading, so an earlier
        // date, and not a null test, tells a piece that really expires.
        if (pieces.FieldByName("pice_exp_dt").AsDateTime() < TModel_Piece::DefaultExpiryDate()) ++expiring;
    }
    EXPECT_TRUE(states.count(TModel_Piece::StateToCode(TPieceState::Available)));
    EXPECT_TRUE(states.count(TModel_Piece::StateToCode(TPieceState::Borrowed)));
    EXPECT_TRUE(states.count(TModel_Piece::StateToCode(TPieceState::Discarded)));
    EXPECT_GT(expiring, 0);
}

TEST_F(AdminDemo, RefusesANonEmptyDirectoryAndAnUnknownSize) {
    // One unrelated file is enough to make the directory count as non-empty.
    WriteFile("data/poznamka.txt", "x");
    TAdminRun run = Run({"demo", Dir()});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("není prázdný"), std::string::npos) << run.Err;
    run = Run({"demo", (TempDir() / "nova").string(), "--size", "XL"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Chyba: Velikost musí být S nebo M. Nápovědu vypíše „tulma-admin demo --help“.\n");
    // The size is refused before the target folder is made.
    EXPECT_FALSE(std::filesystem::exists(TempDir() / "nova"));
    EXPECT_EQ(DataFiles().size(), 1u);
}

}  // namespace
}  // namespace tulma::testsupport
