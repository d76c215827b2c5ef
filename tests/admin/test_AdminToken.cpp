// tulma-admin token and the running token in check: a token in use is never removed, one left behind is
// reported and removed; Ctrl-C and kill during a change leave no token and the data old or new.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/u_RunningToken.h"
#include "support/u_ForkedChild.h"
#include "u_AdminFixture.h"

// The environment of this process, passed to posix_spawn below so that the started tool sees the
// same variables as the test.
extern char** environ;

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Both helpers work on the test's own data folder. Token() only builds the path, so each use asks
// the file system anew whether the token is there.
class AdminToken : public TAdminFixture {
protected:
    fs::path Token() const { return DataDir() / RunningTokenFileName; }
    bool Contains(const std::string& text, const std::string& part) const {
        return text.find(part) != std::string::npos;
    }
};

TEST_F(AdminToken, ATokenHeldByALiveProcessStaysAndIsRemovedOnceItWasKilled) {
    InitDataDir("admin", "Start1");
    // The token is created in a forked child, so its holder is a process other than the test and
    // can be killed. The byte 'c' is sent only after the creation, so once Read() returns it the
    // token exists; pause() then keeps the holder alive.
    TForkedChild holder([&](int report) {
        CreateRunningToken(DataDir());
        ReportByte(report, 'c');
        ::pause();
    });
    ASSERT_EQ(holder.Read(), 'c');

    // Even --force does not get past a live holder.
    TAdminRun refused = Run({"token", "remove", Dir(), "--force"});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_TRUE(Contains(refused.Err, "nelze odstranit: drží ho běžící program (proces ")) << refused.Err;
    EXPECT_TRUE(fs::exists(Token()));
    // Beside a running program the check only mentions the token.
    TAdminRun beside = Run({"check", Dir()});
    EXPECT_EQ(beside.Status, 0) << beside.Out;
    EXPECT_TRUE(Contains(beside.Out, "Adresář používá jiný program, nebo zůstal po pádu: " + Token().string() +
                                          " (drží ho běžící program, proces "))
        << beside.Out;

    // SIGKILL cannot be caught, so the holder has no chance to remove its token. Waiting for it
    // before the next check makes sure the process has ended by then.
    holder.Kill(SIGKILL);
    holder.Wait();
    // The same token that left the status at 0 beside a live holder is now counted as a problem,
    // the only one, and the status is 1.
    TAdminRun stale = Run({"check", Dir()});
    EXPECT_EQ(stale.Status, 1);
    EXPECT_TRUE(Contains(stale.Out, "(žádný běžící program ho nedrží, vytvořil ho proces ")) << stale.Out;
    EXPECT_TRUE(Contains(stale.Out, "odstraní ho „tulma-admin token remove " + Dir() + "“)")) << stale.Out;
    EXPECT_TRUE(Contains(stale.Out, "Počet nalezených problémů: 1.")) << stale.Out;

    TAdminRun removed = Run({"token", "remove", Dir()});
    EXPECT_EQ(removed.Status, 0) << removed.Err;
    EXPECT_EQ(removed.Out, "Příznak běhu programu " + Token().string() + " byl odstraněn.\n");
    EXPECT_FALSE(fs::exists(Token()));
    // With the token gone the directory is sound again and a command that changes data goes
    // through.
    EXPECT_EQ(Run({"check", Dir()}).Status, 0);
    EXPECT_EQ(Run({"user", "lock", Dir(), "admin"}).Status, 0);
}

TEST_F(AdminToken, ATokenThatNamesNoCreatorIsRemovedOnlyWithForce) {
    InitDataDir("admin", "Start1");
    // The token is written by hand with a text that names no process, and nobody holds it. Status
    // can then tell only that it is unused, and removal without --force is refused with the file
    // left in place.
    WriteFile("data/tulma-running.tok", "Aplikace TULMA je spuštěna.\r\n!!! POZOR !!!\r\n");
    TAdminRun status = Run({"token", "status", Dir()});
    EXPECT_EQ(status.Status, 0);
    EXPECT_TRUE(Contains(status.Out, "(žádný běžící program ho nedrží; odstraní ho „tulma-admin token remove --force"))
        << status.Out;
    TAdminRun refused = Run({"token", "remove", Dir()});
    EXPECT_EQ(refused.Status, 1);
    EXPECT_TRUE(Contains(refused.Err, "neuvádí, který program ho vytvořil")) << refused.Err;
    EXPECT_TRUE(fs::exists(Token()));
    EXPECT_EQ(Run({"token", "remove", Dir(), "--force"}).Status, 0);
    EXPECT_FALSE(fs::exists(Token()));

    // Removing a token that is not there succeeds with a message, while a data directory that does
    // not exist is an error.
    TAdminRun none = Run({"token", "remove", Dir()});
    EXPECT_EQ(none.Status, 0);
    EXPECT_EQ(none.Out, "Příznak běhu programu v adresáři " + Dir() + " není, není co odstranit.\n");
    EXPECT_EQ(Run({"token", "status", Dir()}).Out, "Příznak běhu programu v adresáři " + Dir() + " není.\n");
    TAdminRun missing = Run({"token", "status", (TempDir() / "jinde").string()});
    EXPECT_EQ(missing.Err, "Chyba: Adresář s daty nebyl nalezen: " + (TempDir() / "jinde").string() + "\n");
}

// A started tulma-admin run the test can watch end without waiting for it.
class TWatchedRun {
public:
    explicit TWatchedRun(const std::vector<std::string>& arguments) {
        const std::string program = std::string(TULMA_BINARY_DIR) + "/tulma-admin";
        // The pointers lead into program and arguments, which outlive the spawn call. The casts
        // are needed because posix_spawn takes char* const[], and the list must end with a null
        // pointer.
        std::vector<char*> argv{const_cast<char*>(program.c_str())};
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        // posix_spawn returns an error number instead of setting errno, and after a failure the
        // pid is not to be relied on. Setting it to -1 makes Started() false.
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    bool Started() const { return pid_ > 0; }
    // Whether the run has ended (its status is then kept).
    bool Ended() {
        if (ended_) return true;
        // With WNOHANG waitpid returns 0 while the child still runs and its pid once it has ended.
        // That call also reaps the child, so it may succeed only once; ended_ keeps later calls
        // from waiting again.
        ended_ = ::waitpid(pid_, &status_, WNOHANG) == pid_;
        return ended_;
    }
    int Finish() {
        // Blocks only when Ended() has not already reaped the child. The result is the raw wait
        // status, to be read with WIFSIGNALED and WEXITSTATUS.
        if (!ended_) ::waitpid(pid_, &status_, 0);
        ended_ = true;
        return status_;
    }
    // Call it only after Started() was true, because kill() with pid -1 addresses every process
    // the user may signal.
    void Send(int signal) const { ::kill(pid_, signal); }

private:
    pid_t pid_ = -1;
    int status_ = 0;
    bool ended_ = false;
};

// Spins until the condition holds or the run ends; true when the condition was met first.
template <typename Condition>
bool SpinUntil(TWatchedRun& run, Condition condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The condition is tested before Ended(), so on true the run has not been reaped here and its
    // pid still belongs to it when a signal follows. The loop yields instead of sleeping because
    // the awaited files may exist only briefly.
    while (!condition()) {
        if (run.Ended() || std::chrono::steady_clock::now() > deadline) return false;
        ::sched_yield();
    }
    return true;
}

TEST_F(AdminToken, ADatabaseIsToldToHoldNoTokenAndNothingIsTried) {
    for (const char* action : {"status", "remove"}) {
        const TAdminRun run = Run({"token", action, "postgresql:///tulma?host=/nonexistent"});
        // The address names a host that does not exist. An attempt to connect would be likely to
        // mention it, so its absence from the error supports that the command stopped before
        // trying.
        EXPECT_NE(run.Status, 0) << action;
        EXPECT_TRUE(Contains(run.Err, "Databáze nemá příznak běhu programu")) << run.Err;
        EXPECT_FALSE(Contains(run.Err, "nonexistent")) << run.Err;
    }
}

TEST_F(AdminToken, SignalsDuringAChangeLeaveNoTokenAndTheOldOrTheNewData) {
    InitDataDir("admin", "Start1");
    const std::string blocked = "Uživatelský účet je zablokován!";
    int killedInLoad = 0;
    int killedInCommit = 0;
    int finished = 0;
    for (int round = 0; round < 40; ++round) {
        // The remainders run through all eight combinations of signal, moment and action, five
        // times each in 40 rounds. Round 6, for example, gives SIGINT (6 % 2 = 0), in the commit
        // (6 % 4 = 2), during an unlock (6 % 8 = 6).
        const int signal = round % 2 == 0 ? SIGINT : SIGTERM;
        const bool inCommit = round % 4 >= 2;
        TWatchedRun run({"user", round % 8 < 4 ? "lock" : "unlock", Dir(), "admin"});
        ASSERT_TRUE(run.Started());
        const bool reached = SpinUntil(run, [&] {
            if (!inCommit) return fs::exists(Token());
            return fs::exists(DataDir() / "UserHist.xml.new") || fs::exists(DataDir() / "tulma-commit.xml");
        });
        // When the run ended before the awaited file was seen, no signal is sent and the round
        // counts as finished.
        if (reached) run.Send(signal);
        const int status = run.Finish();
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal) << round;
            ++(inCommit ? killedInCommit : killedInLoad);
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << round;
            ++finished;
        }
        // An assertion rather than an expectation, because a token left behind would disturb the
        // following rounds.
        ASSERT_FALSE(fs::exists(Token())) << "round " << round << (inCommit ? ", commit" : ", load");
        TAdminRun check = Run({"check", Dir()});
        ASSERT_EQ(check.Status, 0) << round << check.Out << check.Err;
        // Either answer is right: the signal may come before or after the change took effect, and
        // the account's state carries over from earlier rounds.
        const std::string login = LoginError("admin", "Start1");
        EXPECT_TRUE(login.empty() || login == blocked) << round << ": " << login;
    }
    // If no signal ever hit a living run, the rounds above would have shown nothing about signals.
    EXPECT_GT(killedInLoad + killedInCommit, 0);
    std::cout << "killed while loading or changing: " << killedInLoad << ", in the commit: " << killedInCommit
              << ", finished first: " << finished << "\n";
}

}  // namespace
}  // namespace tulma::testsupport
