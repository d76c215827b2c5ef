/*
 * Runs backups of a small data directory inside a temporary folder and checks the folders, file
 * contents and state file they leave behind. The usual path is to seed backup.xml, run a freshly
 * built manager, then read back the folder names and state from disk, so whatever one run passes
 * to the next has to travel through backup.xml. Days are counted from the fixture's settable
 * clock, which makes due dates and pruning ages exact. Failure tests block paths or cap file sizes
 * and check the message. The last test also goes through the global database, whose commits have
 * to reach the copy.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_BackupManager.h"
#include "store/u_dmDatabase.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

namespace fs = std::filesystem;
using testsupport::TTestEnvironment;

class BackupManager : public TTestEnvironment {
protected:
    BackupManager() {
        // The data directory gets two ordinary files and a hidden one that belong in a copy, plus
        // a token file and a subfolder that do not. Together they exercise the selection rule in a
        // plain run.
        fs::create_directory(Backup());
        WriteFile("data/Article.xml", "<Article/>");
        WriteFile("data/Worker.xml", "<Worker/>");
        WriteFile("data/.hidden", "h");
        WriteFile("data/tulma-running.tok", "token");
        WriteFile("data/sub/inner.xml", "<inner/>");
    }

    fs::path Backup() const { return TempDir() / "backup"; }
    fs::path StateFile() const { return Backup() / "backup.xml"; }

    // The day `days` after the fixture's now, as a folder name.
    std::string DayName(int days) const { return TBackupManager::DayText(Now().AddDays(days)); }

    // The children are inserted as raw XML without escaping, so callers can leave tags out,
    // reorder them or supply malformed values. Tags left out exercise the manager's defaults.
    void WriteState(const std::string& children) { WriteFile("backup/backup.xml", "<backup-state>" + children + "</backup-state>"); }

    // A fresh manager (as at a program start) runs one backup.
    void Run() {
        // The manager is local to the call, so two calls in one test behave like two program
        // starts and share nothing in memory.
        TBackupManager manager(TempDir());
        manager.RunBackup();
    }

    // The names directly in folder, sorted; empty when it does not exist.
    static std::vector<std::string> Names(const fs::path& folder) {
        std::vector<std::string> names;
        // Iterating a missing folder would throw. Returning an empty list lets a test assert that
        // a dated folder was not made, whether it is absent or merely empty.
        if (!fs::is_directory(folder)) return names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::map<std::string, std::string> State() const {
        TXmlDocument document;
        // EXPECT is needed here because an ASSERT macro cannot be used in a function that returns
        // a value.
        EXPECT_TRUE(document.LoadFromFile(StateFile()));
        // The map sorts by tag and keeps the last of any duplicates, so it cannot show element
        // order. The first test walks the document itself for that.
        std::map<std::string, std::string> state;
        for (TXmlElement e = document.Root().FirstChild(); e; e = e.NextSibling())
            state[std::string(e.Tag())] = std::string(e.Content());
        return state;
    }

    // Sorted as Names returns it: '.' comes before the capital letters in byte order, so .hidden
    // leads. Keep this order when adding a file, or the vector comparisons fail.
    const std::vector<std::string> copied_ = {".hidden", "Article.xml", "Worker.xml"};
};

TEST_F(BackupManager, TheFirstRunMakesOnlyTheLatestCopyAndWritesTheState) {
    std::vector<int> positions;
    std::vector<int> maxima;
    std::vector<std::string> texts;
    TBackupManager manager(TempDir());
    // The manager's address is the registration key, and the three callbacks capture local vectors
    // by reference. Unregistering right after the run ends the broker's use of them before those
    // vectors go out of scope.
    GetProgressBroker().Register(
        &manager, [&](const std::string& t) { texts.push_back(t); }, [&](int p) { positions.push_back(p); },
        [&](int m) { maxima.push_back(m); });
    manager.RunBackup();
    GetProgressBroker().Unregister(&manager);

    // Weekly copies are enabled by default, but the last weekly day also defaults to today, so
    // nothing is due yet. With the clock at 2024-03-15, the first weekly copy would fall on
    // 2024-03-22.
    EXPECT_EQ(Names(Backup()), (std::vector<std::string>{"backup.xml", "latest"}));
    EXPECT_EQ(Names(Backup() / "latest"), copied_) << "no token, no subfolder";
    EXPECT_EQ(ReadFile(Backup() / "latest" / "Article.xml"), "<Article/>");
    const std::map<std::string, std::string> expected = {
        {"backup-dir", "backup"},      {"daily-enabled", "F"},        {"weekly-enabled", "T"},
        {"monthly-enabled", "F"},      {"daily-last", "2024-03-15"},  {"weekly-last", "2024-03-15"},
        {"monthly-last", "2024-03-15"},
    };
    EXPECT_EQ(State(), expected);
    // Collected separately because the map comparison above would also pass with the elements in
    // another order.
    std::vector<std::string> order;
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromFile(StateFile()));
    EXPECT_EQ(document.Root().Tag(), "backup-state");
    for (TXmlElement e = document.Root().FirstChild(); e; e = e.NextSibling()) order.emplace_back(e.Tag());
    EXPECT_EQ(order, (std::vector<std::string>{"backup-dir", "daily-enabled", "weekly-enabled", "monthly-enabled",
                                               "daily-last", "weekly-last", "monthly-last"}));
    EXPECT_EQ(maxima, std::vector<int>{6});
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(texts, std::vector<std::string>{"Probíhá zálohování dat..."});
}

TEST_F(BackupManager, TheLatestCopyFollowsTheDataDirectory) {
    Run();
    // One file disappears, one is new and one changes its content, so the second run has to delete
    // from latest as well as add and overwrite. Merely copying over the old folder would leave
    // Worker.xml behind.
    fs::remove(DataDir() / "Worker.xml");
    WriteFile("data/Unit.xml", "<Unit/>");
    WriteFile("data/Article.xml", "<Article>changed</Article>");
    Run();
    EXPECT_EQ(Names(Backup() / "latest"), (std::vector<std::string>{".hidden", "Article.xml", "Unit.xml"}));
    EXPECT_EQ(ReadFile(Backup() / "latest" / "Article.xml"), "<Article>changed</Article>");
}

TEST_F(BackupManager, DatedCopiesAreMadeOnlyWhenDue) {
    // The first day of a month separates the rules. From 26 January to 1 February is six days,
    // from 25 January seven. The 31st is just one day back but already in another month, so the
    // monthly rule compares calendar months rather than counting days.
    SetNow(TDateTime::EncodeDateTime(2024, 2, 1, 9, 30, 0));
    struct Case {
        const char* name;
        const char* kind;
        const char* last;
        bool copied;
    };
    const Case cases[] = {
        {"daily, last yesterday", "daily", "2024-01-31", true},
        {"daily, last today", "daily", "2024-02-01", false},
        {"weekly, six days ago", "weekly", "2024-01-26", false},
        {"weekly, seven days ago", "weekly", "2024-01-25", true},
        {"monthly, last on 31 January", "monthly", "2024-01-31", true},
        {"monthly, earlier this month", "monthly", "2024-02-01", false},
        {"monthly, December of the year before", "monthly", "2023-12-01", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dated folders from the previous case would otherwise still be there and spoil the checks
        // that nothing was copied.
        fs::remove_all(Backup());
        fs::create_directory(Backup());
        const std::string kind = c.kind;
        std::string state;
        // The other two kinds are disabled and also dated today, so a dated folder can come only
        // from the kind under test. The loop variable is a std::string because joining "<" to a
        // plain character pointer would not compile.
        for (const std::string k : {"daily", "weekly", "monthly"}) {
            state += "<" + k + "-enabled>" + (k == kind ? "T" : "F") + "</" + k + "-enabled>";
            state += "<" + k + "-last>" + (k == kind ? c.last : "2024-02-01") + "</" + k + "-last>";
        }
        WriteState(state);
        Run();
        if (c.copied) {
            EXPECT_EQ(Names(Backup() / kind), std::vector<std::string>{"2024-02-01"});
            EXPECT_EQ(Names(Backup() / kind / "2024-02-01"), copied_);
            EXPECT_EQ(State()[kind + "-last"], "2024-02-01");
        } else {
            // When nothing is due, the stored day has to stay as well. Moving it to today on each
            // start would postpone a weekly copy again and again.
            EXPECT_TRUE(Names(Backup() / kind).empty());
            EXPECT_EQ(State()[kind + "-last"], c.last);
        }
        EXPECT_EQ(State()[kind + "-enabled"], "T");
    }
}

TEST_F(BackupManager, ASecondStartOnTheSameDayAddsNoDailyCopy) {
    WriteState("<daily-enabled>T</daily-enabled><daily-last>" + DayName(-1) + "</daily-last>");
    Run();
    // Removing a file between the runs makes a repeated copy visible: had the second run redone
    // today's folder, Worker.xml would be missing from it.
    fs::remove(DataDir() / "Worker.xml");
    Run();
    EXPECT_EQ(Names(Backup() / "daily"), std::vector<std::string>{DayName(0)});
    EXPECT_EQ(Names(Backup() / "daily" / DayName(0)), copied_) << "the first copy of the day stays as it was";
}

TEST_F(BackupManager, OldDailyAndWeeklyCopiesArePruned) {
    // Both kinds are marked as copied today, so this run adds no dated folder and the remaining
    // names show pruning alone. It also shows that pruning does not depend on a copy being due.
    WriteState("<daily-enabled>T</daily-enabled><daily-last>" + DayName(0) + "</daily-last>"
               "<weekly-enabled>T</weekly-enabled><weekly-last>" + DayName(0) + "</weekly-last>");
    // These ages straddle the daily limit: eight days is removed, seven is kept. The weekly limit
    // is tested the same way below, with 32 days removed and 31 kept.
    for (int age : {8, 7, 0}) WriteFile("backup/daily/" + DayName(-age) + "/Article.xml", "a");
    WriteFile("backup/daily/" + DayName(-10) + "/nested/Article.xml", "a");  // holds a subfolder
    WriteFile("backup/daily/" + DayName(-20) + " kopie/Article.xml", "a");    // not a day's name
    WriteFile("backup/daily/not-a-date/Article.xml", "a");
    WriteFile("backup/daily/2024-02-30/Article.xml", "a");                   // not a real day
    for (int age : {32, 31}) WriteFile("backup/weekly/" + DayName(-age) + "/Article.xml", "w");
    Run();
    std::vector<std::string> daily = {DayName(-10), DayName(-20) + " kopie", DayName(-7), DayName(0),
                                      "2024-02-30", "not-a-date"};
    // Names returns sorted text, and where the computed days fall among the fixed names depends on
    // the clock, so the expected list is sorted too.
    std::sort(daily.begin(), daily.end());
    EXPECT_EQ(Names(Backup() / "daily"), daily);
    EXPECT_EQ(Names(Backup() / "weekly"), std::vector<std::string>{DayName(-31)});
}

TEST_F(BackupManager, StateIsReadByTagAndBadDaysKeepTheDefaults) {
    const fs::path elsewhere = TempDir() / "elsewhere";
    fs::create_directory(elsewhere);
    // The elements are out of order and include an unknown tag. A lowercase t does not count as
    // enabled, the spaces around the path are trimmed, and 2024-3-14 is refused for its one-digit
    // month, so that day falls back to today.
    WriteState("<unknown>x</unknown><weekly-last>yesterday</weekly-last><monthly-enabled>t</monthly-enabled>"
               "<backup-dir>  " + elsewhere.string() + "  </backup-dir><daily-last>2024-3-14</daily-last>");
    Run();
    // The copies move to the configured directory, but backup.xml stays in the default backup
    // folder, where State reads it.
    EXPECT_EQ(Names(elsewhere), std::vector<std::string>{"latest"});
    auto state = State();
    EXPECT_EQ(state["backup-dir"], elsewhere.string());
    EXPECT_EQ(state["monthly-enabled"], "F");
    EXPECT_EQ(state["weekly-last"], DayName(0));
    EXPECT_EQ(state["daily-last"], DayName(0));
}

TEST_F(BackupManager, FailuresNameThePathAndLeaveTheStateFileAsItWas) {
    // Daily is enabled with a day long past, so a copy is due in every case. Had a failed run
    // stored its state, daily-last would have moved to today and the final comparison would show
    // it.
    const std::string state = "<daily-enabled>T</daily-enabled><daily-last>2000-01-01</daily-last>";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string message;
    };
    const Case cases[] = {
        {"missing source", [&] { fs::remove_all(DataDir()); }, "Zdrojový adresář neexistuje !\r\n" + DataDir().string()},
        {"backup directory blocked by a file",
         [&] {
             WriteFile("soubor", "file");
             WriteState(state + "<backup-dir>" + (TempDir() / "soubor" / "zalohy").string() + "</backup-dir>");
         },
         "Nelze vytvořit cílový adresář !\r\n" + (TempDir() / "soubor" / "zalohy" / "latest").string() +
             " (část cesty není adresář)"},
        {"daily folder blocked by a file", [&] { WriteFile("backup/daily", "file"); },
         "Nelze vytvořit adresář !\r\n" + (Backup() / "daily").string() + " (soubor již existuje)"},
        {"target file blocked by a folder",
         [&] { fs::create_directories(Backup() / "latest" / "Worker.xml" / "x"); },
         "Nelze zapsat soubor v cílovém adresáři !\r\n" + (Backup() / "latest" / "Worker.xml").string() +
             " (je to adresář, ne soubor)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Backup());
        fs::create_directory(Backup());
        // The first case deletes the whole data directory, so the source files are written again
        // before each case.
        WriteFile("data/Article.xml", "<Article/>");
        WriteFile("data/Worker.xml", "<Worker/>");
        WriteState(state);
        c.arrange();
        // Read after the arrangement, because one case replaces the state file with its own
        // backup-dir.
        const std::string before = ReadFile(StateFile());
        try {
            Run();
            ADD_FAILURE() << "backup succeeded";
        } catch (const EVELDException&) {
            // This handler stands before the general one so that an EVELDException is reported as
            // a failure and not accepted for its message.
            ADD_FAILURE() << "a backup failure is a plain exception";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message);
        }
        EXPECT_EQ(ReadFile(StateFile()), before);
    }
}

// While it lives, no file of this process may grow beyond limit bytes: a write past it fails as on a
// disk that has just filled up (EFBIG, the signal ignored).
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t limit) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        // The default action of SIGXFSZ ends the process. Ignoring it before the limit drops means
        // an oversized write returns an error that the code under test can report.
        previousSignal_ = ::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit keeps its old value, since an
        // unprivileged process could not raise it again in the destructor.
        const struct rlimit limited = {limit, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    // The limit is lifted before the signal handling returns, so there is no moment when a large
    // write could kill the test process.
    ~TFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, previousSignal_);
    }
    // A copy would restore the process-wide settings a second time, possibly while another limit
    // is in force.
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    struct rlimit previous_ = {};
    void (*previousSignal_)(int) = SIG_DFL;
};

TEST_F(BackupManager, ACopyCutShortLeavesNoPartOfTheFileInTheBackup) {
    WriteFile("data/Worker.xml", "<Worker>" + std::string(64 * 1024, 'x') + "</Worker>");
    std::string message;
    {
        // The limit applies to the whole process, so this scope holds the run alone. Worker.xml is
        // over 64 KiB and fails at 4096 bytes, while the 10-byte Article.xml fits and has to
        // survive in latest.
        const TFileSizeLimit fullDisk(4096);
        try {
            Run();
        } catch (const Exception& error) {
            message = error.Message();
        }
    }
    EXPECT_EQ(message, "Nelze zapsat soubor v cílovém adresáři !\r\n" + (Backup() / "latest" / "Worker.xml").string() +
                           " (soubor je příliš velký)");
    EXPECT_EQ(ReadFile(Backup() / "latest" / "Article.xml"), "<Article/>");
    EXPECT_FALSE(fs::exists(Backup() / "latest" / "Worker.xml"));
}

TEST(BackupDays, DayTextsAreExactlyYearMonthDay) {
    // One second before midnight still gives the same day, so the time is dropped and not rounded,
    // and month and day are padded to two digits.
    EXPECT_EQ(TBackupManager::DayText(TDateTime::EncodeDateTime(2009, 3, 7, 23, 59, 59)), "2009-03-07");
    EXPECT_EQ(TBackupManager::ParseDayText("2009-03-07"), TDateTime::EncodeDate(2009, 3, 7));
    // The texts break the format by a missing zero, a trailing character, other separators, a 29
    // February in a common year, letters and emptiness. Each has to give no value instead of a
    // nearby day.
    for (const char* bad : {"2009-3-07", "2009-03-07x", "2009/03/07", "2009-02-29", "abcd-ef-gh", ""})
        EXPECT_FALSE(TBackupManager::ParseDayText(bad).has_value()) << bad;
}

TEST_F(BackupManager, TheCopyHoldsTheCommitsOfTheChangeJournal) {
    // The inner file goes first because fs::remove deletes a directory only when it is empty.
    fs::remove(DataDir() / "sub" / "inner.xml");
    fs::remove(DataDir() / "sub");
    fs::remove(DataDir() / ".hidden");
    WriteFile("data/Worker.xml", "<workers><worker><id>1</id></worker></workers>");
    ResetDatabase();
    GetDatabase().ReloadAll(DataDir(), TOpenMode::ReadWrite);
    TMemTable& workers = GetDatabase().mdWorker();
    workers.First();
    workers.Edit();
    workers.FieldByName("wrkr_last_nm").SetAsString("Zálohovaný");
    workers.Post();
    GetDatabase().Commit();
    // A commit can sit in the change journal while Worker.xml still has the old rows. The run
    // therefore has to fold the journal into the table files before copying, which the empty
    // journal afterwards confirms.
    Run();
    EXPECT_NE(ReadFile(Backup() / "latest" / "Worker.xml").find("Zálohovaný"), std::string::npos);
    EXPECT_EQ(GetDatabase().JournalRecordCount(), 0u);
    ResetDatabase();
}


}  // namespace
}  // namespace tulma
