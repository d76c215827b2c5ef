// Telling a running token in use from one left behind, removing only tokens of one's own, and the
// termination signals that must not leave a token behind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_TerminationSignals.h"
#include "support/u_ForkedChild.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

namespace fs = std::filesystem;
using testsupport::ReportByte;
using testsupport::TForkedChild;
using testsupport::TTestEnvironment;

class RunningTokenHolder : public TTestEnvironment {
protected:
    fs::path Token() const { return DataDir() / RunningTokenFileName; }
    void WriteToken(const std::string& utf8Lines) const {
        // WriteFile is given a path relative to the temporary directory, hence the conversion. A
        // token written this way belongs to no process and is not locked.
        WriteFile(Token().lexically_relative(TempDir()), Utf8ToCp1250(utf8Lines));
    }
    // The text of a token without the third line, the one that names its creator.
    static std::string TwoLines() {
        return "Aplikace TULMA je spuštěna. Pokud jste si jisti, že není, smažte tento soubor\r\n"
               "!!! POZOR !!! Souběžné spuštění více instancí TULMA nad stejnými daty může vést k poškození dat !!!\r\n";
    }
};

TEST_F(RunningTokenHolder, ATokenOfALiveProcessIsHeldAndOneLeftBehindIsNot) {
    // The token must belong to another process here, because the test needs its holder to die
    // while the test itself goes on. The child reports once the token exists and then sleeps.
    TForkedChild child([&](int report) {
        CreateRunningToken(DataDir());
        ReportByte(report, 'c');
        ::pause();
    });
    // Waiting for the byte keeps the inspection from running before the child has created its
    // token.
    ASSERT_EQ(child.Read(), 'c');
    TRunningTokenState held = InspectRunningToken(DataDir());
    EXPECT_TRUE(held.Exists);
    EXPECT_TRUE(held.LockKnown);
    EXPECT_TRUE(held.Held);
    EXPECT_EQ(held.Host, ThisHostName());
    EXPECT_GT(held.ProcessId, 0);

    // SIGKILL cannot be handled, so the child has no chance to delete its token. The file stays,
    // while the system drops the lock of the dead process.
    child.Kill(SIGKILL);
    // The child must be gone before the next inspection, or its lock could still be found.
    child.Wait();
    TRunningTokenState left = InspectRunningToken(DataDir());
    EXPECT_TRUE(left.Exists);
    EXPECT_FALSE(left.Held);
    // The creator is read from the text of the file, so it is still known after the process has
    // ended.
    EXPECT_EQ(left.ProcessId, held.ProcessId);
    EXPECT_FALSE(InspectRunningToken(TempDir()).Exists);
}

TEST_F(RunningTokenHolder, RemovingAStaleTokenRefusesWhileHeldAndWhenItCannotTell) {
    CreateRunningToken(DataDir());
    // Even with force a held token stays.
    EXPECT_EQ(RemoveStaleRunningToken(DataDir(), true).Verdict, TStaleTokenVerdict::Held);
    EXPECT_TRUE(fs::exists(Token()));
    // The tokens written by hand below must not meet one that this process still holds.
    RemoveRunningToken(DataDir());

    struct TCase {
        std::string ThirdLine;
        TStaleTokenVerdict WithoutForce;
    };
    // None of these tokens is locked, so the third line decides. Without a creator, or with one on
    // another computer, the call refuses unless forced; a creator on this computer lets it remove
    // the token at once.
    const TCase cases[] = {
        {"", TStaleTokenVerdict::NoCreator},
        {"Proces 4242 na počítači jinde-nez-tady\r\n", TStaleTokenVerdict::OtherHost},
        {"Proces 4242 na počítači " + ThisHostName() + "\r\n", TStaleTokenVerdict::Removed},
    };
    for (const TCase& each : cases) {
        WriteToken(TwoLines() + each.ThirdLine);
        const TStaleTokenRemoval removal = RemoveStaleRunningToken(DataDir(), false);
        EXPECT_EQ(removal.Verdict, each.WithoutForce) << each.ThirdLine;
        EXPECT_EQ(fs::exists(Token()), each.WithoutForce != TStaleTokenVerdict::Removed) << each.ThirdLine;
        // The forced second call removes what the first one refused. Where the first call already
        // removed the file, it reports NoToken.
        EXPECT_EQ(RemoveStaleRunningToken(DataDir(), true).Verdict,
                  each.WithoutForce == TStaleTokenVerdict::Removed ? TStaleTokenVerdict::NoToken
                                                                   : TStaleTokenVerdict::Removed);
        EXPECT_FALSE(fs::exists(Token()));
    }
}

TEST_F(RunningTokenHolder, AProcessRemovesOnlyTheTokenItCreated) {
    CreateRunningToken(DataDir());
    // Someone deleted this process's token and another program made its own.
    fs::remove(Token());
    // The path is the same but the file is a different one, so neither of the two removals below
    // may delete it.
    WriteToken(TwoLines());
    RemoveRunningToken(DataDir());
    RemoveHeldRunningTokens();
    EXPECT_TRUE(fs::exists(Token()));
    // The existence of the file is enough for a refusal, although no process holds this one.
    EXPECT_THROW(CreateRunningToken(DataDir()), EVELDException);
}

TEST_F(RunningTokenHolder, ATerminationSignalRemovesTheTokenAndEndsByTheSignal) {
    // Each signal gets its own child, since the signal ends the process that raises it.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TForkedChild child([&](int report) {
            InstallTerminationHandlers();
            CreateRunningToken(DataDir());
            ReportByte(report, 'c');
            ::raise(signal);
            // Reached only if the process survives the signal; the parent would then read 'x'
            // instead of -1.
            ReportByte(report, 'x');
        });
        EXPECT_EQ(child.Read(), 'c');
        EXPECT_EQ(child.Read(), -1) << "the child went on after the signal";
        const int status = child.Wait();
        // The parent has to see a death by that very signal, not an ordinary exit, so the handler
        // must clean up and still let the signal end the process.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
        EXPECT_FALSE(fs::exists(Token())) << signal;
    }
}

TEST_F(RunningTokenHolder, ASignalInsideADeferralWaitsForItsEnd) {
    TForkedChild child([&](int report) {
        InstallTerminationHandlers();
        CreateRunningToken(DataDir());
        {
            // Deferrals nest. The signal raised inside the inner one stays pending through its
            // end, which 'o' proves, and takes effect when the outer one ends, so 'x' is not sent.
            TTerminationDeferral outer;
            {
                TTerminationDeferral inner;
                ::raise(SIGTERM);
                ReportByte(report, 'i');
            }
            ReportByte(report, 'o');
        }
        ReportByte(report, 'x');
    });
    EXPECT_EQ(child.Read(), 'i');
    EXPECT_EQ(child.Read(), 'o');
    EXPECT_EQ(child.Read(), -1);
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_FALSE(fs::exists(Token()));
}

TEST_F(RunningTokenHolder, ASignalNeverRemovesATokenOfAnotherProgram) {
    // Written before the fork and by hand, so the child finds a token that it does not own.
    WriteToken(TwoLines());
    TForkedChild child([&](int report) {
        InstallTerminationHandlers();
        try {
            CreateRunningToken(DataDir());
        } catch (const EVELDException&) {
            // Tells the parent that the creation was refused, so the signal that follows meets a
            // process without a token.
            ReportByte(report, 'r');
        }
        ::raise(SIGTERM);
    });
    EXPECT_EQ(child.Read(), 'r');
    const int status = child.Wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_EQ(ReadFile(Token()), Utf8ToCp1250(TwoLines()));
}

}  // namespace
}  // namespace tulma
