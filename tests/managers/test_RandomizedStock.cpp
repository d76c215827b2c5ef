// Random sequences of receipts, cart changes, postings, returns, moves and refused or failing operations,
// driven through the managers from fixed seeds. After every step the stock must be consistent, a refused or
// failed step must have changed nothing, and the tables loaded afresh from the files must equal those in
// memory.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <functional>
#include <random>
#include <stdexcept>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_StockInvariant.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_StorageMove.h"
#include "managers/u_mgr_StoragePlace.h"
#include "test_PostingFixture.h"

using namespace tulma;
using namespace tulma::testsupport;
using ::testing::IsEmpty;

namespace {

// Each step commits to disk and reloads every table from it; the disk's flushes set the pace.
constexpr int kSteps = 200;

// Answers the lifespan question at random.
class TRandomAnswers : public TUserInteraction {
public:
    explicit TRandomAnswers(std::mt19937& random) : random_(random) {}
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return random_() % 2 == 0; }
    void ShowErrorMessage(const std::string&, bool) override {}

private:
    std::mt19937& random_;
};

struct TStoredRow {
    int32_t Article, Piece, Place;
    double Free;
};

struct TOpenIssue {
    int32_t Id;
    bool Loan;
    double Out;
};

class RandomizedStock : public TPostingFixture {
protected:
    // One random operation; some are meant to be refused.
    void Step() {
        switch (Pick(17)) {
            case 0: case 1: case 2: Receive(PickOf({kGloves, kGoggles, kScrews}), PickPlace(), Amount(12)); break;
            case 3: ReceivePiece(kDrill, PickPlace()); break;
            case 4: case 5: case 6: case 7: AddRandomItem(); break;
            case 8: RemoveRandomItem(); break;
            case 9: if (Pick(3) == 0) TmgrCart::Instance().Clear(Cart()); break;
            case 10: case 11: case 12: PostRandomCart(); break;
            case 13: case 14: ReturnRandomIssue(); break;
            case 15: MoveRandomStock(); break;
            case 16: RefusedAttempt(); break;
        }
    }

    // Runs a step with a commit that fails at a random moment: either it fails and changes nothing, or the
    // failure came after the commit counted and the step went through. A step of two commits whose second
    // one fails keeps the first.
    void StepWithFailingCommit() {
        const int failAt = 1 + Pick(12);
        // A checkpoint's thread reports its steps beside the commits of the step.
        std::atomic<int> steps = 0;
        std::atomic<bool> earlierCommitCounted = false;
        Database().SetCommitFaultHook([&](const TCommitStep& step) {
            if (++steps == failAt) throw std::runtime_error("disk full");
            if (step.Kind == TCommitStepKind::JournalRecordSynced) earlierCommitCounted = true;
        });
        const std::string before = Snapshot();
        bool failed = false;
        try {
            Step();
        } catch (const std::exception&) {
            failed = true;
        }
        Database().SetCommitFaultHook({});
        if (failed && !earlierCommitCounted) {
            EXPECT_TRUE(SameTables(before, Snapshot())) << "failed at commit step " << failAt;
        }
    }

    void RunSeed(unsigned seed) {
        random_.seed(seed);
        // Checkpoints every few commits, so they fall between and inside the steps.
        GetSettings().SetJournalThresholds(64 * 1024, 3, 60);
        Database().SetCheckpointPolicy({64 * 1024, 3, 60});
        std::unique_ptr<TUserInteraction> scripted = InstallUserInteraction(std::make_unique<TRandomAnswers>(random_));
        for (int step = 0; step < kSteps && !HasFailure(); ++step) {
            SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step));
            SetNow(TDateTime(Now().Value() + 0.3));
            if (Pick(10) == 0) StepWithFailingCommit();
            else RefusalsChangeNothing([&] { Step(); });
            EXPECT_THAT(CheckStockInvariant(), IsEmpty());
            const std::string inMemory = Snapshot();
            EXPECT_TRUE(SameTables(inMemory, ReloadedSnapshot()));
        }
        InstallUserInteraction(std::move(scripted));
        // The sequence reached every kind of movement.
        const std::vector<std::string> types = VoucherTypes();
        for (const char* type : {"P", "K", "D", "S", "N", "L"})
            EXPECT_THAT(types, ::testing::Contains(type)) << "seed " << seed;
        EXPECT_FALSE(Database().mdStorageMove().IsEmpty());
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
    int32_t PickOf(std::initializer_list<int32_t> values) { return *(values.begin() + Pick(static_cast<int>(values.size()))); }
    int32_t PickPlace() { return PickOf({kUnplaced, kShelfA, kShelfB}); }
    // Up to limit with three decimals, now and then a whole number.
    double Amount(double limit) {
        const double amount = std::uniform_real_distribution<double>(0, limit)(random_);
        return Pick(3) == 0 ? std::floor(amount) : std::round(amount * 1000) / 1000;
    }

    // An operation the managers refuse (EVELDException or the plain integrity error) must change nothing.
    void RefusalsChangeNothing(const std::function<void()>& step) {
        const std::string before = Snapshot();
        try {
            step();
        } catch (const Exception& refused) {
            EXPECT_TRUE(SameTables(before, Snapshot())) << refused.Message();
        }
    }

    std::vector<TStoredRow> StoredRows() {
        const TMemTable& storage = Database().mdStorage();
        auto value = [&](int row, const char* field) {
            const int index = storage.FieldByName(field).Index();
            return storage.CellIsNull(row, index) ? 0.0 : storage.CellFloat(row, index);
        };
        std::vector<TStoredRow> rows;
        for (int row = 0; row < storage.RecordCount(); ++row) {
            const int pieceField = storage.FieldByName("pice_id").Index();
            const auto place = static_cast<int32_t>(storage.CellInteger(row, storage.FieldByName("stpl_id").Index()));
            if (place > kShelfB) continue;  // crib 1 only
            rows.push_back({static_cast<int32_t>(storage.CellInteger(row, storage.FieldByName("artc_id").Index())),
                            storage.CellIsNull(row, pieceField) ? -1 : static_cast<int32_t>(storage.CellInteger(row, pieceField)),
                            place, value(row, "stor_am") - value(row, "stor_cart_am")});
        }
        return rows;
    }

    std::vector<TOpenIssue> OpenIssues() {
        const TMemTable& vouchers = Database().mdVoucher();
        auto value = [&](int row, const char* field) {
            const int index = vouchers.FieldByName(field).Index();
            return vouchers.CellIsNull(row, index) ? 0.0 : vouchers.CellFloat(row, index);
        };
        std::vector<TOpenIssue> issues;
        for (int row = 0; row < vouchers.RecordCount(); ++row) {
            const std::string type(vouchers.CellText(row, vouchers.FieldByName("vouc_type").Index()));
            if (type != "S" && type != "K" && type != "D") continue;
            const double out = value(row, "vouc_out_am") - value(row, "vouc_ret_am");
            if (out < AmountTolerance) continue;
            issues.push_back({static_cast<int32_t>(vouchers.CellInteger(row, vouchers.FieldByName("vouc_id").Index())),
                              type != "S", out});
        }
        return issues;
    }

    void AddRandomItem() {
        const std::vector<TStoredRow> rows = StoredRows();
        if (rows.empty()) return;
        const TStoredRow& row = rows[static_cast<size_t>(Pick(static_cast<int>(rows.size())))];
        if (row.Piece != -1) AddToCart(row.Article, row.Place, 1, row.Piece);
        else AddToCart(row.Article, row.Place, Pick(5) == 0 ? row.Free + 1 : Amount(row.Free));
    }

    void RemoveRandomItem() {
        auto cart = TmgrCart::Instance().GetByUser(kClerk);
        if (!cart) return;
        auto items = TmgrCart::Instance().ItemList(cart->Id);
        if (items->IsEmpty()) return;
        items->SetRecNo(1 + Pick(items->RecordCount()));
        TmgrCart::Instance().RemoveItem(*TmgrCart::Instance().ReadItemRow(*items));
    }

    void PostRandomCart() {
        auto cart = TmgrCart::Instance().GetByUser(kClerk);
        if (!cart) return;
        const int32_t worker = Pick(8) == 0 ? kDvorak : kNovak;
        // A cart with a piece is mostly lent or discarded; now and then its issue is tried and refused.
        const bool hasPiece = TmgrCart::Instance().ItemList(cart->Id, kDrill)->RecordCount() > 0;
        int kind = Pick(4);
        if (kind == 0 && hasPiece && Pick(4) != 0) kind = 1 + Pick(3);
        else if (kind != 0 && !hasPiece && Pick(3) == 0) kind = 0;
        switch (kind) {
            case 0: IssueCart(worker); break;
            case 1: LendShortCart(worker); break;
            case 2: LendLongCart(worker); break;
            case 3: DiscardCart(Pick(6) == 0 ? " " : "Poškozeno"); break;
        }
    }

    void ReturnRandomIssue() {
        const std::vector<TOpenIssue> issues = OpenIssues();
        if (issues.empty()) return;
        const TOpenIssue& issue = issues[static_cast<size_t>(Pick(static_cast<int>(issues.size())))];
        const bool discard = issue.Loan && Pick(3) == 0;
        double amount = Pick(3) == 0 ? issue.Out : Amount(issue.Out);
        if (Pick(8) == 0) amount = issue.Out + 0.5;  // more than is out: refused
        Return(issue.Id, amount, discard ? -1 : PickPlace(), discard, Pick(8) == 0 ? "" : "Vráceno");
    }

    // Moves stock of crib 1 to one of its places, or (refused) to a place of crib 2.
    void MoveRandomStock(bool toOtherCrib = false) {
        const std::vector<TStoredRow> rows = StoredRows();
        if (rows.empty()) return;
        const TStoredRow& row = rows[static_cast<size_t>(Pick(static_cast<int>(rows.size())))];
        TModel_StorageMove move;
        move.SetSourcePlace(TmgrStoragePlace::Instance().GetById(row.Place));
        move.SetDestinationPlace(TmgrStoragePlace::Instance().GetById(toOtherCrib ? kStore2 : PickPlace()));
        move.SetArticle(TmgrArticle::Instance().GetById(row.Article));
        if (row.Piece != -1) move.SetPiece(TmgrPiece::Instance().GetById(row.Piece));
        move.Amount = row.Piece != -1 ? 1 : (Pick(5) == 0 ? row.Free + 1 : Amount(row.Free));
        TmgrStorageMove::Instance().Move(move, Pick(4) == 0);
    }

    void RefusedAttempt() {
        switch (Pick(5)) {
            case 0: Receive(kGloves, kShelfA, -1); break;
            case 1: AddToCart(kGloves, kStore2, 1, -1, 2); break;  // a cart of crib 1 exists, or crib 2 has none
            case 2: AddToCart(kDrill, kShelfA, 1); break;          // no piece named
            case 3: Receive(kScrews, kStore2, 1); break;           // a place of crib 2 for crib 1
            case 4: MoveRandomStock(true); break;
        }
    }

    std::mt19937 random_;
};

// Seeds whose sequences reach every kind of movement within the steps.
TEST_F(RandomizedStock, Seed2) { RunSeed(2); }
TEST_F(RandomizedStock, Seed3) { RunSeed(3); }
TEST_F(RandomizedStock, Seed4) { RunSeed(4); }

}  // namespace
