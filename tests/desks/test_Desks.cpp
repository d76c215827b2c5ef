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

    static void ExpectOnlyConcurrentChanges(const TDeskReport& report) {
        for (const std::string& message : report.ConflictMessages) EXPECT_EQ(message, kConcurrentChange);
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

}  // namespace
}  // namespace tulma::testsupport
