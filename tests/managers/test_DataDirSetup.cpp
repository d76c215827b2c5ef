// The shared data directory set-up: a run killed at any step leaves no target (or the empty folder it
// found) or a complete one, and nothing else behind once the next run has passed; two runs racing on one
// new path never delete each other's directory; the first account of a new directory logs in.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "managers/u_mgr_Login.h"
#include "store/u_CommitJournal.h"
#include "store/u_TableSchema.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// IsComplete logs in with it, so it must stay non-empty and within the ten characters that login
// accepts.
constexpr const char* kPassword = "Heslo123";

// Built once, from an empty path. IsComplete also takes its settings from an empty path, so the
// digest stored by a set-up and the one computed at login use the same parameters.
const TTULMASettings& DefaultParameters() {
    static const TTULMASettings settings{fs::path()};
    return settings;
}

// Returned by value, so a test can spoil its own copy, as the refused account test does with the
// login.
TInitialData Initial() {
    TInitialData data;
    data.Account = {"novak", "Jan Novák", ""};
    return data;
}

// Runs setup in a child process that kills itself with SIGKILL when it reaches the step numbered killAt
// (counted from 0 over every step the set-up reports). The child's pid and whether it was killed.
struct TChildRun {
    // The demonstration test looks for this number in the names of scratch folders.
    pid_t Pid = -1;
    bool Killed = false;
    // 0 after a finished set-up, 3 after one that threw, -1 when a signal ended the child.
    int ExitCode = -1;
};

// The hook is set after the fork and so exists in the child alone; the parent only waits and reads
// the status.
TChildRun RunInChild(int killAt, const std::function<void()>& setup) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int reached = 0;
        SetDataDirSetupStepHook([&](std::string_view) {
            // SIGKILL can't be caught, so no destructor or handler tidies up and the disk stays as
            // the steps so far left it. With killAt 2 the child dies on the third report, after
            // counting 0 and 1.
            if (reached++ == killAt) ::raise(SIGKILL);
        });
        // No exception may leave this block, or the child would go on running the parent's tests.
        // _exit also skips exit handlers and the output buffers copied from the parent.
        try {
            setup();
        } catch (...) {
            ::_exit(3);
        }
        ::_exit(0);
    }
    TChildRun run;
    run.Pid = pid;
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that finished before reaching killAt, or died of another signal, does not count as
    // killed.
    run.Killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The steps a set-up reports, in order, from a run in this process.
std::vector<std::string> StepsOf(const std::function<void()>& setup) {
    // The hook refers to this local vector, so it has to be cleared before the return; when setup
    // throws, TearDown clears it.
    std::vector<std::string> steps;
    SetDataDirSetupStepHook([&](std::string_view step) { steps.emplace_back(step); });
    setup();
    SetDataDirSetupStepHook({});
    return steps;
}

// The order matters: is_empty throws on a missing path, which is_directory simply answers with
// false.
bool IsEmptyFolder(const fs::path& dir) { return fs::is_directory(dir) && fs::is_empty(dir); }

// Every entry of folder whose name contains text.
std::vector<std::string> EntriesContaining(const fs::path& folder, const std::string& text) {
    // Looks at one level only. Errors go to the error code, so a missing or unreadable folder
    // gives an empty list instead of an exception.
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator each(folder, error), end; !error && each != end; each.increment(error))
        if (each->path().filename().string().find(text) != std::string::npos)
            names.push_back(each->path().filename().string());
    return names;
}

class DataDirSetup : public TTestDatabase {
protected:
    // The hook outlives a test, while the variables it captured do not; a later set-up would call
    // into dead ones.
    void TearDown() override { SetDataDirSetupStepHook({}); }

    // Neither level exists at the start, so the set-up has to make the parent too, and work
    // folders beside the target can be found by listing "nova".
    fs::path Target() const { return TempDir() / "nova" / "data"; }

    // Whether dir is a complete data directory: every table file, no unfinished commit, and login logs in.
    ::testing::AssertionResult IsComplete(const fs::path& dir, const std::string& login, const std::string& password) {
        for (const auto& schema : TableSchemas())
            if (!fs::exists(dir / schema.FileName)) return ::testing::AssertionFailure() << schema.FileName << " chybí";
        if (fs::exists(dir / TCommitJournal::RecordFileName)) return ::testing::AssertionFailure() << "záznam commitu";
        // The settings must be replaced before the reload, which then opens dir. The test stays on
        // this directory and this login afterwards.
        auto settings = std::make_unique<TTULMASettings>(fs::path());
        settings->SetDataDir(dir.string());
        ResetSettings(std::move(settings));
        ReloadDatabase(TOpenMode::ReadOnly);
        if (!Database().IsLoaded()) return ::testing::AssertionFailure() << "nenačte se";
        try {
            // Login throws when it refuses, so the message of the refusal becomes the text of the
            // failed assertion.
            TmgrLogin::Instance().Login(login, password);
        } catch (const Exception& error) {
            return ::testing::AssertionFailure() << error.Message();
        }
        return ::testing::AssertionSuccess();
    }
};

TEST_F(DataDirSetup, ANewDirectoryIsCompleteAndLeavesNoWorkFolderBehind) {
    CreateDataDirectory(Target(), Initial(), kPassword, DefaultParameters());
    EXPECT_TRUE(IsComplete(Target(), "novak", kPassword));
    EXPECT_EQ(EntriesContaining(Target().parent_path(), ".tulma-new-"), std::vector<std::string>{});
}

TEST_F(DataDirSetup, AnEmptyFolderFoundIsReplacedAndKeepsItsPermissions) {
    fs::create_directories(Target());
    // This is mode 0770. A folder made afresh under the common umask 022 would get 0755, so the
    // comparison below tells kept permissions from default ones.
    fs::permissions(Target(), fs::perms::owner_all | fs::perms::group_all);
    CreateDataDirectory(Target(), Initial(), kPassword, DefaultParameters());
    EXPECT_TRUE(IsComplete(Target(), "novak", kPassword));
    EXPECT_EQ(fs::status(Target()).permissions() & fs::perms::all, fs::perms::owner_all | fs::perms::group_all);
}

TEST_F(DataDirSetup, ARefusedAccountLeavesNeitherTheTargetNorTheParentsItWouldHaveMade) {
    TInitialData data = Initial();
    data.Account.Login = "";
    EXPECT_THROW(CreateDataDirectory(Target(), data, kPassword, DefaultParameters()), Exception);
    EXPECT_THROW(CreateDataDirectory(Target(), Initial(), "", DefaultParameters()), Exception);
    // One check serves both refusals, the empty login and the empty password: had either made
    // "nova", it would still be here.
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));
}

TEST_F(DataDirSetup, HoldsTableFilesCountsAnUnfinishedCommit) {
    fs::create_directories(Target());
    EXPECT_FALSE(HoldsTableFiles(Target()));
    // WriteFile gets the path relative to TempDir, here nova/data/Worker.xml.new.
    WriteFile(Target().lexically_relative(TempDir()) / "Worker.xml.new", "x");
    EXPECT_TRUE(HoldsTableFiles(Target()));
    // Removed so that the commit record alone has to give the last answer.
    fs::remove(Target() / "Worker.xml.new");
    WriteFile(Target().lexically_relative(TempDir()) / TCommitJournal::RecordFileName, "x");
    EXPECT_TRUE(HoldsTableFiles(Target()));
}

TEST_F(DataDirSetup, InitKilledAtEachStepLeavesNoTargetOrACompleteOne) {
    // The trial run that collects the steps uses a path outside "nova", which the loop below
    // deletes in every round.
    const fs::path probe = TempDir() / "probe";
    const auto init = [&](const fs::path& dir) { CreateDataDirectory(dir, Initial(), kPassword, DefaultParameters()); };
    const std::vector<std::string> steps = StepsOf([&] { init(probe); });
    // Pins the names and their order. The loop kills at each of these four steps, with and without
    // an empty folder, eight kills in all; a new step has to be added here.
    ASSERT_EQ(steps, (std::vector<std::string>{"sibling", "tables", "synced", "published"}));
    for (bool emptyFolderFound : {false, true}) {
        for (size_t step = 0; step < steps.size(); ++step) {
            SCOPED_TRACE(steps[step] + (emptyFolderFound ? " (prázdný adresář)" : ""));
            fs::remove_all(TempDir() / "nova");
            if (emptyFolderFound) fs::create_directories(Target());
            const TChildRun run = RunInChild(static_cast<int>(step), [&] { init(Target()); });
            ASSERT_TRUE(run.Killed);
            // The step is reported once the target is in place, so a kill here must already leave
            // a complete directory.
            if (steps[step] == "published") {
                EXPECT_TRUE(IsComplete(Target(), "novak", kPassword));
                continue;
            }
            // A found folder must survive empty, and a missing one must stay missing: no
            // half-written table may show under the final name.
            EXPECT_TRUE(emptyFolderFound ? IsEmptyFolder(Target()) : !fs::exists(Target()));
            // The next run on the same path succeeds and takes away what the killed one left.
            init(Target());
            EXPECT_TRUE(IsComplete(Target(), "novak", kPassword));
            EXPECT_EQ(EntriesContaining(Target().parent_path(), ".tulma-new-"), std::vector<std::string>{});
        }
    }
}

TEST_F(DataDirSetup, TwoInitsRacingOnOneNewPathNeverDeleteEachOthersDirectory) {
    // How far the two runs overlap is up to the scheduler, so one attempt would prove little.
    for (int attempt = 0; attempt < 40; ++attempt) {
        SCOPED_TRACE(attempt);
        fs::remove_all(TempDir() / "nova");
        // Both children wait on this pipe for end of file, which comes only when every copy of the
        // write end is closed. Each child therefore closes its own copy first.
        int gate[2];
        ASSERT_EQ(::pipe(gate), 0);
        std::vector<pid_t> children;
        for (int child = 0; child < 2; ++child) {
            const pid_t pid = ::fork();
            if (pid == 0) {
                ::close(gate[1]);
                char go;
                // Nothing is ever written: read returns 0 when the parent closes its end, and only
                // a negative result is an error.
                if (::read(gate[0], &go, 1) < 0) ::_exit(4);
                try {
                    CreateDataDirectory(Target(), Initial(), kPassword, DefaultParameters());
                } catch (...) {
                    ::_exit(3);
                }
                ::_exit(0);
            }
            children.push_back(pid);
        }
        ::close(gate[0]);
        ::close(gate[1]);  // both start at once
        std::vector<int> codes;
        for (pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            codes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
        }
        // Either child may win, so the codes are sorted before the comparison.
        std::sort(codes.begin(), codes.end());
        // Exactly one run succeeds and the other throws; two zeros would mean that one had
        // replaced the other's directory.
        EXPECT_EQ(codes, (std::vector<int>{0, 3}));
        EXPECT_TRUE(IsComplete(Target(), "novak", kPassword));
        EXPECT_EQ(EntriesContaining(Target().parent_path(), ".tulma-new-"), std::vector<std::string>{});
    }
}

// The demonstration is slow enough to build that each kill point is a test of its own.
// The first-start dialog builds its demonstration inside the desktop program, whose clock ticks on a base
// (it does not read its time source at every call): the history must still be dated day by day.
TEST_F(DataDirSetup, ADemoBuiltUnderATickingClockSpreadsItsVouchersOverTheYears) {
    dmCommon().SetFollowsTimeSource(false);
    const TDateTime base = dmCommon().CurrentDateTime();
    CreateDemoDirectory(Target(), TDemoSize::Small, kDemoLogin, kDemoPassword, DefaultParameters());
    // The clock is as the program left it: still ticking on its own base.
    EXPECT_FALSE(dmCommon().FollowsTimeSource());
    EXPECT_EQ(dmCommon().CurrentDateTime(), base);
    dmCommon().SetFollowsTimeSource(true);

    ASSERT_TRUE(IsComplete(Target(), kDemoLogin, kDemoPassword));
    TMemTable& vouchers = Database().mdVoucher();
    ASSERT_GT(vouchers.RecordCount(), 100);
    std::set<double> days;
    std::set<int> years;
    for (vouchers.First(); !vouchers.Eof(); vouchers.Next()) {
        const TDateTime issued = vouchers.FieldByName("vouc_eff_dt").AsDateTime();
        days.insert(issued.DatePart().Value());
        years.insert(issued.Year());
    }
    EXPECT_GT(days.size(), 100u);
    EXPECT_GE(years.size(), 2u);
}

// The demonstration is slow enough to build that each kill point is a test of its own.
class DemoKilled : public DataDirSetup, public ::testing::WithParamInterface<int> {
protected:
    // The parameter is an index into this list. Names repeat: entries 1 to 4 match a plain
    // CreateDataDirectory run, and after "built" come "sibling", "synced" and "published" again
    // for the target itself.
    static const std::vector<std::string>& DemoSteps() {
        static const std::vector<std::string> steps = {
            "scratch", "sibling", "tables", "synced", "published", "built", "sibling",
            "copied 1", "copied 11", "copied 22", "synced", "published"};
        return steps;
    }
    static void Demo(const fs::path& dir) {
        CreateDemoDirectory(dir, TDemoSize::Small, kDemoLogin, kDemoPassword, DefaultParameters());
    }
};

TEST_P(DemoKilled, LeavesNoTargetOrACompleteOneAndTheNextRunClearsItsScratchFolder) {
    // The step numbers of the demonstration's run, found once.
    static const std::vector<std::string> all = StepsOf([] {
        // The process id keeps test processes running side by side off each other's probe.
        const fs::path probe = fs::temp_directory_path() / ("tulma-demo-probe-" + std::to_string(::getpid()));
        fs::remove_all(probe);
        Demo(probe / "data");
        fs::remove_all(probe);
    });
    const std::string& wanted = DemoSteps()[static_cast<size_t>(GetParam())];
    // The n-th occurrence of the wanted name among the steps of the run.
    int occurrence = 0;
    // For parameter 10, "synced", entry 3 has the same name, so occurrence is 1 and the second
    // "synced" of the run is wanted.
    for (int i = 0; i < GetParam(); ++i)
        if (DemoSteps()[static_cast<size_t>(i)] == wanted) ++occurrence;
    int killAt = -1;
    // seen grows only on a matching name, because && skips the increment otherwise. Further steps
    // in the run thus don't shift the choice, and a name that comes too seldom leaves killAt at
    // -1.
    for (size_t i = 0, seen = 0; i < all.size(); ++i)
        if (all[i] == wanted && static_cast<int>(seen++) == occurrence) killAt = static_cast<int>(i);
    ASSERT_GE(killAt, 0) << wanted;
    SCOPED_TRACE(wanted);

    const TChildRun run = RunInChild(killAt, [&] { Demo(Target()); });
    ASSERT_TRUE(run.Killed);
    // The dashes on both sides keep process 12 from matching a folder of process 123.
    const std::string scratchOfChild = "-" + std::to_string(run.Pid) + "-";
    // Decided by position, not by name: at the earlier "published" the target must not exist yet.
    const bool published = killAt == static_cast<int>(all.size()) - 1;
    if (published) {
        EXPECT_TRUE(IsComplete(Target(), kDemoLogin, kDemoPassword));
        return;
    }
    EXPECT_FALSE(fs::exists(Target()));
    Demo(Target());
    EXPECT_TRUE(IsComplete(Target(), kDemoLogin, kDemoPassword));
    EXPECT_EQ(EntriesContaining(Target().parent_path(), ".tulma-new-"), std::vector<std::string>{});
    // Scratch folders are looked for in both places. Those of other processes may remain; only one
    // bearing the killed child's number fails the test.
    for (const fs::path& scratchBase : {fs::path("/dev/shm"), fs::temp_directory_path()}) {
        for (const auto& name : EntriesContaining(scratchBase, "tulma-demo-"))
            EXPECT_EQ(name.find(scratchOfChild), std::string::npos) << scratchBase / name;
    }
}

// 12 is the length of DemoSteps and has to change with it: a smaller number skips kill points, a
// larger one indexes past the end.
INSTANTIATE_TEST_SUITE_P(AtEachStep, DemoKilled, ::testing::Range(0, 12));

}  // namespace
}  // namespace tulma::testsupport
