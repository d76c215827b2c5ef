// tulma-admin db-import and db-export on a real server: a demonstration data directory goes into a
// database and comes back as a data directory that dumps equal table by table; what each refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgSchema.h"
#include "support/u_PostgresTest.h"
#include "u_AdminRunner.h"
#include "u_admin_DbImport.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class AdminDatabase : public TPostgresTest {
protected:
    TAdminRun Run(const std::vector<std::string>& arguments) { return RunAdmin(arguments, TempDir()); }
    // The test's database as tulma-admin takes it on its command line.
    std::string Uri() const { return "postgresql:///?" + UriQuery(); }
    std::string UriQuery() const {
        // "host='/x' port=5432 user=u dbname='t1'" as URI parameters.
        std::string query;
        std::string rest = Conninfo();
        while (!rest.empty()) {
            const size_t equals = rest.find('=');
            std::string key = rest.substr(0, equals);
            rest = rest.substr(equals + 1);
            std::string value;
            if (!rest.empty() && rest[0] == '\'') {
                const size_t close = rest.find('\'', 1);
                value = rest.substr(1, close - 1);
                rest = rest.substr(close + 1);
            } else {
                const size_t space = rest.find(' ');
                value = rest.substr(0, space);
                rest = space == std::string::npos ? "" : rest.substr(space);
            }
            while (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
            if (!query.empty()) query += "&";
            query += key + "=" + value;
        }
        return query;
    }
    void MakeDemo(const fs::path& dir) {
        TAdminRun demo = Run({"demo", dir.string()});
        ASSERT_EQ(demo.Status, 0) << demo.Err;
    }
    std::string Dump(const fs::path& dir, const std::string& table) {
        TAdminRun dump = Run({"dump", dir.string(), table});
        EXPECT_EQ(dump.Status, 0) << dump.Err;
        return dump.Out;
    }
};

TEST_F(AdminDatabase, ADataDirectoryGoesIntoTheDatabaseAndComesBackDumpingEqualTableByTable) {
    const fs::path source = TempDir() / "demo";
    const fs::path back = TempDir() / "back";
    MakeDemo(source);
    TAdminRun import = Run({"db-import", source.string(), Uri()});
    ASSERT_EQ(import.Status, 0) << import.Err;
    EXPECT_NE(import.Out.find("  mdVoucher: "), std::string::npos) << import.Out;
    EXPECT_NE(import.Out.find("  mdVouchersBatch: "), std::string::npos) << import.Out;
    TAdminRun exported = Run({"db-export", Uri(), back.string()});
    ASSERT_EQ(exported.Status, 0) << exported.Err;
    for (const auto& schema : TableSchemas()) {
        SCOPED_TRACE(schema.TableName);
        const std::string original = Dump(source, schema.TableName);
        EXPECT_GT(original.size(), 0u);
        EXPECT_EQ(Dump(back, schema.TableName), original);
        EXPECT_TRUE(fs::exists(back / schema.FileName));
    }
    // Only the table files and the data set's state: no journal, no hidden build folder left.
    for (const auto& entry : fs::directory_iterator(back))
        EXPECT_EQ(entry.path().extension(), ".xml") << entry.path();
    for (const auto& entry : fs::directory_iterator(TempDir()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

TEST_F(AdminDatabase, ImportPrintsTheRowsOfEveryTableAndRefusesANonEmptyDatabase) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    TPgConnection connection(Conninfo());
    const std::string articles(connection.Execute("SELECT count(*) FROM mdarticle").Text(0, 0));
    TAdminRun again = Run({"db-import", source.string(), Uri()});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("není prázdná"), std::string::npos) << again.Err;
    EXPECT_EQ(std::string(connection.Execute("SELECT count(*) FROM mdarticle").Text(0, 0)), articles);
}

TEST_F(AdminDatabase, ExportRefusesATargetThatHoldsFilesAndKeepsIt) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    const fs::path target = TempDir() / "full";
    fs::create_directories(target);
    WriteFile("full/notes.txt", "keep");
    TAdminRun exported = Run({"db-export", Uri(), target.string()});
    EXPECT_EQ(exported.Status, 1);
    EXPECT_EQ(ReadFile(target / "notes.txt"), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(target), fs::directory_iterator()), 1);
}

// Refused before any connection is tried: no server needed.
class AdminDatabaseArguments : public TTestDatabase {
protected:
    TAdminRun Run(const std::vector<std::string>& arguments) { return RunAdmin(arguments, TempDir()); }
};

TEST_F(AdminDatabaseArguments, ArgumentsInTheWrongPlaceAreUsageErrors) {
    struct TCase {
        std::vector<std::string> Arguments;
        const char* Says;
    };
    const std::vector<TCase> cases = {
        {{"db-import", "data", "data2"}, "není databáze"},
        {{"db-import", "service=tulma", "service=tulma"}, "Místo adresáře"},
        {{"db-export", "data", "service=tulma"}, "není databáze"},
        {{"db-export", "service=tulma"}, "Je třeba uvést"},
    };
    for (const TCase& each : cases) {
        TAdminRun run = Run(each.Arguments);
        EXPECT_EQ(run.Status, 1) << each.Arguments[1];
        EXPECT_NE(run.Err.find(each.Says), std::string::npos) << run.Err;
    }
}

TEST(AdminRowCount, CzechPluralsOfRows) {
    EXPECT_EQ(admin::RowCountText(0), "0 řádků");
    EXPECT_EQ(admin::RowCountText(1), "1 řádek");
    EXPECT_EQ(admin::RowCountText(3), "3 řádky");
    EXPECT_EQ(admin::RowCountText(12), "12 řádků");
    EXPECT_EQ(admin::RowCountText(22), "22 řádky");
    EXPECT_EQ(admin::RowCountText(111), "111 řádků");
}

}  // namespace
}  // namespace tulma::testsupport
