// Several desks on one database, each a process of its own (tulma-desk-driver) posting random carts,
// receipts and returns on the same few articles: what they commit adds up in the database, the stock stays
// consistent, and neither a desk killed mid-run nor a server restart leaves a half-made change behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "admin/u_AdminFixture.h"
#include "admin/u_AdminRunner.h"
#include "managers/u_StockInvariant.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "store/u_dmDatabase.h"
#include "store/postgresql/u_PgConnection.h"
#include "support/u_PostgresTest.h"
#include "u_DeskProcess.h"
#include "u_admin_DataSource.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

const char* const kConcurrentChange = "Data mezitím změnilo jiné pracoviště; zkontrolujte údaje a akci opakujte.";
const std::vector<std::string> kLogins = {"pult1", "pult2"};

// The demonstration data with an account per desk, made once per test process and imported into each
// test's database.
class DeskSource {
public:
    static const fs::path& Dir() {
        static DeskSource source;
        return source.dir_;
    }

private:
    DeskSource() {
        char pattern[] = "/tmp/tulma-desks-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) throw std::runtime_error("mkdtemp");
        root_ = pattern;
        dir_ = root_ / "demo";
        if (RunAdmin({"demo", dir_.string()}, root_).Status != 0) throw std::runtime_error("demo");
        for (const std::string& login : kLogins)
            if (RunAdminWithInput({"user", "add", dir_.string(), login, "--name", "Pult " + login, "--password-stdin"},
                                  "Heslo123\n", root_)
                    .Status != 0)
                throw std::runtime_error("user add");
    }
    ~DeskSource() {
        std::error_code ignored;
        fs::remove_all(root_, ignored);
    }
    fs::path root_;
    fs::path dir_;
};

class Desks : public TPostgresTest {
protected:
    void SetUp() override {
        TPostgresTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        TAdminRun import = RunAdmin({"db-import", DeskSource::Dir().string(), Uri()}, TempDir());
        ASSERT_EQ(import.Status, 0) << import.Err;
        vouchersBefore_ = Vouchers();
    }

    int Vouchers() {
        TPgConnection connection(Conninfo());
        return std::stoi(std::string(connection.Execute("SELECT count(*) FROM mdvoucher").Text(0, 0)));
    }
    int VouchersAdded() { return Vouchers() - vouchersBefore_; }

    std::unique_ptr<TDeskProcess> StartDesk(size_t desk, int iterations, const std::vector<std::string>& more = {}) {
        std::vector<std::string> arguments = {Uri(), kLogins[desk], "--iterations", std::to_string(iterations),
                                              "--seed", std::to_string(1000 + desk), "--articles", "3"};
        arguments.insert(arguments.end(), more.begin(), more.end());
        return std::make_unique<TDeskProcess>(arguments);
    }

    // The stock invariant over the database as this process loads it, and tulma-admin's whole check.
    void ExpectConsistent() {
        {
            admin::TReadOnlySource source(Uri());
            const std::vector<std::string> findings = CheckStockInvariant();
            EXPECT_TRUE(findings.empty()) << findings.front();
        }
        TAdminRun check = RunAdmin({"check", Uri()}, TempDir());
        EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
    }

    // A desk reports a concurrent change with the one message, and the managers never refuse what its
    // tables showed it (they would, were the other desks' changes taken up wrongly).
    static void ExpectOnlyConcurrentChanges(const TDeskReport& report) {
        for (const std::string& message : report.ConflictMessages) EXPECT_EQ(message, kConcurrentChange);
        EXPECT_EQ(report.Refusals, 0) << report.RefusalMessages.front();
    }

private:
    int vouchersBefore_ = 0;
};

TEST_F(Desks, TwoDesksAtOnceLoseNoPostingAndKeepTheStockConsistent) {
    std::vector<std::unique_ptr<TDeskProcess>> desks;
    // Both desks are loaded before either acts, so their actions overlap.
    for (size_t desk = 0; desk < kLogins.size(); ++desk) {
        desks.push_back(StartDesk(desk, 60, {"--pause-at", "0"}));
        ASSERT_TRUE(desks.back()->ReadUntil("paused"));
    }
    for (auto& desk : desks) desk->Continue();
    int vouchers = 0, conflicts = 0;
    for (auto& desk : desks) {
        EXPECT_EQ(desk->Finish(), 0);
        const TDeskReport& report = desk->Report();
        EXPECT_TRUE(report.Done);
        EXPECT_EQ(report.Failures, 0) << (report.FailureMessages.empty() ? "" : report.FailureMessages.front());
        EXPECT_GT(report.Postings, 0);
        ExpectOnlyConcurrentChanges(report);
        vouchers += report.Vouchers;
        conflicts += report.Conflicts;
    }
    RecordProperty("conflicts", conflicts);
    EXPECT_EQ(VouchersAdded(), vouchers);
    ExpectConsistent();
}

TEST_F(Desks, ADeskKilledMidRunLeavesOnlyWholePostings) {
    auto killed = StartDesk(0, 100000);
    ASSERT_TRUE(killed->ReadUntilPostings(8)) << "the desk ended before it had posted";
    killed->Kill();
    const TDeskReport& report = killed->Report();
    // The posting in flight is in the database or not at all: a cart posting writes at most two vouchers.
    const int added = VouchersAdded();
    EXPECT_GE(added, report.Vouchers);
    EXPECT_LE(added, report.Vouchers + 2);
    // The next desk takes the killed one's place (its left row removed) and works on.
    auto next = StartDesk(1, 10);
    EXPECT_EQ(next->Finish(), 0);
    EXPECT_EQ(next->Report().Failures, 0);
    EXPECT_EQ(VouchersAdded() - added, next->Report().Vouchers);
    ExpectConsistent();
}

TEST_F(Desks, AServerRestartFailsTheActionInFlightNamingTheServerThenTheDesksWorkOn) {
    std::vector<std::unique_ptr<TDeskProcess>> desks;
    for (size_t desk = 0; desk < kLogins.size(); ++desk) {
        desks.push_back(StartDesk(desk, 20, {"--pause-at", "5"}));
        ASSERT_TRUE(desks.back()->ReadUntil("paused"));
    }
    // Both desks hold a receipt ready while every connection is cut.
    Server().Restart();
    int vouchers = 0;
    for (auto& desk : desks) {
        desk->Continue();
        EXPECT_EQ(desk->Finish(), 0);
        const TDeskReport& report = desk->Report();
        EXPECT_TRUE(report.Done);
        // The receipt in flight fails whole, with the message naming the database's server.
        const auto paused = std::find(report.Lines.begin(), report.Lines.end(), "paused");
        ASSERT_NE(paused, report.Lines.end());
        ASSERT_NE(paused + 1, report.Lines.end());
        EXPECT_EQ((paused + 1)->rfind("failure ", 0), 0u) << *(paused + 1);
        EXPECT_NE((paused + 1)->find("na serveru"), std::string::npos) << *(paused + 1);
        EXPECT_EQ(report.Failures, 1);
        // The desk reconnects by itself: the actions after it work.
        EXPECT_TRUE(std::any_of(paused + 2, report.Lines.end(),
                                [](const std::string& line) { return line.rfind("posted ", 0) == 0; }));
        ExpectOnlyConcurrentChanges(report);
        vouchers += report.Vouchers;
    }
    EXPECT_EQ(VouchersAdded(), vouchers);
    ExpectConsistent();
}

// A row's values of a table, by field name.
void AppendRow(TdmDatabase& desk, TTableId id, const std::vector<std::pair<const char*, std::string>>& values) {
    TMemTable& table = desk.Table(id);
    table.Append();
    for (const auto& [field, value] : values) table.FieldByName(field).SetAsString(value);
    table.Post();
}

void DeleteLastRow(TdmDatabase& desk, TTableId id) {
    TMemTable& table = desk.Table(id);
    table.Last();
    table.Delete();
}

int32_t UserIdOf(TdmDatabase& desk, const std::string& login) {
    TMemTable& users = desk.mdUserHist();
    for (users.First(); !users.Eof(); users.Next())
        if (users.FieldByName("user_uid").AsString() == login) return users.FieldByName("user_id").AsInteger();
    return -1;
}

// Desk B adds a cart item and takes it away again while desk A, not caught up, adds an item of its own: A's
// item takes the identity B's had, and A's commit takes up B's two commits, which came before it.
// Disabled while the store applies the earlier commits of other desks after its own commit's rows: B's
// append then lands beside A's row of the same identity and B's delete removes A's row, so A's cart shows
// no item while the database holds it (and a posting of the cart is refused with "Košík je prázdný.").
TEST_F(Desks, ACommitTakingUpARowAnotherDeskAddedAndRemovedKeepsItsOwnRowOfTheSameIdentity) {
    TdmDatabase& a = GetDatabase();
    a.OpenDatabase(Conninfo());
    TmgrCart& carts = TmgrCart::Instance();
    const int32_t cartId = carts.GetCurrentCart(1, UserIdOf(a, kLogins[0])).Id;
    // A bulk article of crib 1 with free stock on a place, as the stock card screen offers it.
    TMemTable& storage = a.mdStorage();
    int32_t article = -1, place = -1;
    for (storage.First(); !storage.Eof() && article < 0; storage.Next()) {
        if (!storage.FieldByName("pice_id").IsNull() || storage.FieldByName("stor_am").AsFloat() < 2) continue;
        const auto found = TmgrArticle::Instance().GetById(storage.FieldByName("artc_id").AsInteger());
        if (!found || found->Registration == arPieces) continue;
        article = found->Id;
        place = storage.FieldByName("stpl_id").AsInteger();
    }
    ASSERT_GE(article, 0);

    TdmDatabase b;
    b.OpenDatabase(Conninfo());
    const std::string otherCart = std::to_string(b.NextId(TTableId::Cart));
    const std::string item = std::to_string(b.NextId(TTableId::CartItem));
    AppendRow(b, TTableId::Cart, {{"cart_id", otherCart}, {"user_id", std::to_string(UserIdOf(b, kLogins[1]))}, {"tocr_id", "1"}});
    AppendRow(b, TTableId::CartItem, {{"citm_id", item}, {"citm_am", "1"}, {"artc_id", std::to_string(article)},
                                      {"stpl_id", std::to_string(place)}, {"cart_id", otherCart}});
    b.Commit();
    DeleteLastRow(b, TTableId::CartItem);
    DeleteLastRow(b, TTableId::Cart);
    b.Commit();

    TModel_CartItem own;
    own.ArticleId = article;
    own.PlaceId = place;
    own.Amount = 1;
    carts.AddItem(carts.GetCurrentCart(1, UserIdOf(a, kLogins[0])), own);
    EXPECT_EQ(std::to_string(own.Id), item) << "the identity B had used and freed";
    EXPECT_EQ(carts.CountItems(cartId), 1);
    // A holds what the database holds.
    TdmDatabase fresh;
    fresh.OpenDatabase(Conninfo(), TOpenMode::ReadOnly);
    for (TTableId id : {TTableId::Cart, TTableId::CartItem}) {
        ASSERT_EQ(a.Table(id).RecordCount(), fresh.Table(id).RecordCount()) << SchemaOf(id).FileName;
        for (int row = 0; row < a.Table(id).RecordCount(); ++row)
            for (const char* field : {id == TTableId::Cart ? "cart_id" : "citm_id", "cart_id"}) {
                const int column = a.Table(id).FieldByName(field).Index();
                EXPECT_EQ(a.Table(id).CellInteger(row, column), fresh.Table(id).CellInteger(row, column))
                    << SchemaOf(id).FileName << " " << field;
            }
    }
}

}  // namespace
}  // namespace tulma::testsupport
