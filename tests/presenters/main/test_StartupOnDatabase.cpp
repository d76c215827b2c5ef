// The program's start-up where the settings name a database, and the watcher of the other desks, on the
// tests' own PostgreSQL server.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Logger.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "screens/presenters/main/u_OtherDesksWatcher.h"
#include "screens/presenters/main/u_StartupSequence.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/u_dmDatabase.h"
#include "support/u_PostgresTest.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Puts one tool crib and one user on the test server and supplies start-up steps that count their
// calls, so the tests can tell which steps the sequence took.
class StartupOnDatabase : public TPostgresTest {
protected:
    void SetUp() override {
        TPostgresTest::SetUp();
        // A skip or fatal failure in the base SetUp returns from that function alone; without this
        // check the code below would go on without a usable server.
        if (IsSkipped() || HasFailure()) return;
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}}});
        WriteTable(TTableId::UserHist, {{{"id", "1"}, {"uid", "demo"}, {"name", "Demo"}, {"valid", "T"}}});
        // The rows just written are loaded into the store first; WriteDataSet then copies them to
        // the server, fetching the tables by id.
        ReloadDatabase(TOpenMode::ReadOnly);
        TPgConnection connection(Conninfo());
        WriteDataSet(connection, [this](TTableId id) -> TMemTable& { return Database().Table(id); });
        GetLogger().SetLogLevel(TLogLevel::Info);
    }
    // UsesDatabase is left unset, so the choice between database and data directory comes from the
    // address each test puts in the settings.
    TStartupSteps Steps() {
        TStartupSteps steps;
        // The comma operator counts the call and then answers false; Login below does the same
        // with true.
        steps.FirstStart = [this](const fs::path&) { return ++firstStarts, false; };
        steps.Login = [this] { return ++logins, true; };
        steps.RunBackup = [this](const std::function<void()>& task) {
            ++backups;
            task();
        };
        return steps;
    }
    std::string Log() const { return Cp1250ToUtf8(ReadFile(LogFile())); }
    int firstStarts = 0, logins = 0, backups = 0;
};

TEST_F(StartupOnDatabase, TheDeskLoadsFromTheSettingsDatabaseWithoutTokenOrBackup) {
    // Must come before Run, which opens the store the settings name.
    GetSettings().SetDatabaseAddress(Conninfo());
    {
        TStartupSequence sequence(Steps());
        ASSERT_TRUE(sequence.Run());
        EXPECT_TRUE(GetDatabase().UsesDatabase());
        EXPECT_EQ(GetDatabase().Table(TTableId::Toolcrib).RecordCount(), 1);
        EXPECT_FALSE(fs::exists(DataDir() / RunningTokenFileName));
        EXPECT_EQ(firstStarts, 0);
        EXPECT_EQ(logins, 1);
        EXPECT_EQ(backups, 0);
        sequence.Finish();
        EXPECT_FALSE(GetDatabase().IsLoaded());
    }
    for (const auto& message : Interaction().Messages()) ADD_FAILURE() << message.Text;
    const std::string log = Log();
    EXPECT_NE(log.find("INFO - Spuštění programu TULMA, databáze " + GetDatabase().DatabaseName()), std::string::npos)
        << log;
    EXPECT_NE(log.find("na serveru"), std::string::npos) << log;
    EXPECT_EQ(log.find("host="), std::string::npos) << "the connection string is never logged:\n" << log;
    EXPECT_NE(log.find("INFO - Ukončení programu TULMA"), std::string::npos) << log;
}

// A database the server does not have (or a server that is down): the store's own message, no main window,
// nothing left behind.
TEST_F(StartupOnDatabase, ADatabaseThatCannotBeOpenedIsShownAndEndsTheStart) {
    // The server itself is running and just lacks this database, so the failure comes from opening
    // it.
    GetSettings().SetDatabaseAddress(Server().ConninfoFor("neni_takova"));
    {
        TStartupSequence sequence(Steps());
        EXPECT_FALSE(sequence.Run());
        // The start ends before the login and does not fall back to offering a new data directory.
        EXPECT_EQ(logins, 0);
        EXPECT_EQ(firstStarts, 0);
    }
    const auto errors = Interaction().TextsOf(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("neni_takova"), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find("host="), std::string::npos) << errors[0];
    EXPECT_FALSE(fs::exists(DataDir() / RunningTokenFileName));
    // Finish is not called in this test; the closing log line must be there all the same once the
    // sequence is gone.
    EXPECT_NE(Log().find("INFO - Ukončení programu TULMA"), std::string::npos);
}

// What another desk commits reaches this desk's tables and the windows of its category through the watcher.
TEST_F(StartupOnDatabase, AnotherDesksCommitIsTouchedByTheWatcher) {
    GetSettings().SetDatabaseAddress(Conninfo());
    // No start-up sequence runs here, so the store is loaded from the new address by hand.
    GetDatabase().ReloadAll();
    ASSERT_TRUE(GetDatabase().UsesDatabase());
    std::vector<TSyncCategory> touched;
    // The first two functions are left empty, so the watcher has to find changes and failure text
    // itself; the checks below show that it gets them from GetDatabase().
    TOtherDesksWatcher watcher(TOtherDesksSource{{}, {}, [&touched](TSyncCategory category) { touched.push_back(category); }});
    // Nothing may be pending before the other desk writes, or the touch below could not be put
    // down to its commit.
    watcher.Poll();
    EXPECT_TRUE(touched.empty());

    // A second store with its own connection plays the other desk; it is opened for writing
    // because it has to commit.
    TdmDatabase other;
    other.OpenDatabase(Conninfo(), TOpenMode::ReadWrite);
    TMemTable& cribs = other.Table(TTableId::Toolcrib);
    cribs.First();
    cribs.Edit();
    cribs.FieldByName("tocr_desc").SetAsString("Výdejna druhé směny");
    cribs.Post();
    other.Commit();

    // The news of the commit takes time to arrive. A poll made too early would find no change and
    // leave `touched` empty.
    ASSERT_TRUE(GetDatabase().WaitForOtherDesksChanges(30000));
    watcher.Poll();
    EXPECT_EQ(touched, std::vector<TSyncCategory>{TSyncCategory::ArticleRecords});
    // The new text is already in this desk's table, without another ReloadAll.
    EXPECT_EQ(GetDatabase().Table(TTableId::Toolcrib).AsStringAt(1, 2), "Výdejna druhé směny");
    EXPECT_TRUE(watcher.ConnectionFailure().empty());
}

}  // namespace
}  // namespace tulma::testsupport
