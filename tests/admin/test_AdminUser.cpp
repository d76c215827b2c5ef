// tulma-admin user: accounts added, their passwords set, locked and unlocked as the program's login sees
// them; refusals that leave the accounts file as it was; the running token held only while changing, never
// while the password is typed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/u_RunningToken.h"
#include "managers/u_mgr_Login.h"
#include "u_AdminFixture.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class AdminUser : public TAdminFixture {
protected:
    // Each test starts with one account, admin with password Start1. A fatal failure here keeps
    // the test body from running.
    void SetUp() override { InitDataDir("admin", "Start1"); }
};

TEST_F(AdminUser, AddPasswdLockAndUnlockAreWhatTheLoginSees) {
    // The password is the line on standard input without its newline, as the login with "Prvni1"
    // below confirms.
    TAdminRun run = RunWithInput({"user", "add", Dir(), "novak", "--name", "Jan Novák", "--desc", "mistr dílny",
                                  "--password-stdin"},
                                 "Prvni1\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "Uživatel „novak“ byl přidán.\n");
    // Logins are compared case-sensitively, so "Novak" is another account.
    ASSERT_EQ(RunWithInput({"user", "add", Dir(), "Novak", "--name", "Petr Novák", "--password-stdin"}, "Druhy2\n").Status, 0);
    EXPECT_EQ(LoginError("novak", "Prvni1"), "");
    EXPECT_EQ(LoginError("Novak", "Druhy2"), "");
    // Using the other account's password shows that the two names differing only in case keep
    // separate passwords.
    EXPECT_EQ(LoginError("novak", "Druhy2"), "Uživatelské jméno nebo heslo je nesprávné");

    ASSERT_EQ(RunWithInput({"user", "passwd", Dir(), "novak", "--password-stdin"}, "Nove3\n").Status, 0);
    // The old password must stop working, not merely be joined by the new one.
    EXPECT_EQ(LoginError("novak", "Prvni1"), "Uživatelské jméno nebo heslo je nesprávné");
    EXPECT_EQ(LoginError("novak", "Nove3"), "");

    run = Run({"user", "lock", Dir(), "novak"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, "Účet „novak“ byl zablokován.\n");
    EXPECT_EQ(LoginError("novak", "Nove3"), "Uživatelský účet je zablokován!");
    // The lock applies to the exact name, so the account with the capital letter still logs in.
    EXPECT_EQ(LoginError("Novak", "Druhy2"), "");

    // A locked account's password can still be reset; it logs in again once unlocked.
    ASSERT_EQ(RunWithInput({"user", "passwd", Dir(), "novak", "--password-stdin"}, "Ctvrte4\n").Status, 0);
    // Resetting the password does not lift the lock; that takes the unlock that follows.
    EXPECT_EQ(LoginError("novak", "Ctvrte4"), "Uživatelský účet je zablokován!");
    ASSERT_EQ(Run({"user", "unlock", Dir(), "novak"}).Status, 0);
    EXPECT_EQ(LoginError("novak", "Ctvrte4"), "");
    // Looked at once at the end: a token left by one of the changes above would still be here.
    EXPECT_FALSE(fs::exists(DataDir() / RunningTokenFileName));
}

TEST_F(AdminUser, ListShowsEveryAccountAndItsStateButNoDigest) {
    // The second account has a description and admin has none, so the listing below covers both
    // shapes of a row.
    ASSERT_EQ(RunWithInput({"user", "add", Dir(), "novak", "--name", "Jan Novák", "--desc", "mistr dílny",
                            "--password-stdin"},
                           "Prvni1\n")
                  .Status,
              0);
    ASSERT_EQ(Run({"user", "lock", Dir(), "admin"}).Status, 0);
    TAdminRun run = Run({"user", "list", Dir()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // Columns are as wide as their longest entry plus two spaces, counted in characters and not
    // bytes: "zablokovaný" has 11 characters, so "Stav" is padded to 13. A row without a
    // description ends right after the name, with no trailing spaces.
    EXPECT_EQ(run.Out,
              "Uživatel  Stav         Jméno            Popis\n"
              "admin     zablokovaný  Správce systému\n"
              "novak     platný       Jan Novák        mistr dílny\n");
    // The accounts were changed by child processes, so this process has to load them afresh before
    // it can read the stored digests.
    ReloadDatabase();
    for (Database().mdUserHist().First(); !Database().mdUserHist().Eof(); Database().mdUserHist().Next()) {
        // The digest is taken from the stored record, so the test does not depend on how it is
        // computed.
        const std::string digest = Database().mdUserHist().FieldByName("user_pwd").AsString();
        EXPECT_EQ(run.Out.find(digest), std::string::npos) << digest;
    }
}

TEST_F(AdminUser, RefusalsLeaveTheAccountsAsTheyWere) {
    // Names and bytes are captured once and compared after the last case, so a refusal that
    // rewrites a file or leaves an extra one fails the test.
    const auto before = DataFiles();
    // Message is the bare error text; the loop adds the "Chyba: " prefix and the newline.
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Input;
        std::string Message;
    };
    // The length cases exceed their limits: "dlouhejmeno" has 11 characters against 10, the name
    // 31 against 30 and the password 12 against 10. "Admin" is refused because names are
    // case-sensitive, and 日 because Windows-1250 has no such character.
    const std::vector<TCase> cases = {
        {{"user", "add", Dir(), "admin", "--name", "Druhý", "--password-stdin"}, "Heslo1\n",
         "Uživatel s přihlašovacím jménem „admin“ již existuje."},
        {{"user", "add", Dir(), "dlouhejmeno", "--name", "X", "--password-stdin"}, "Heslo1\n",
         "Přihlašovací jméno může mít nejvýše 10 znaků."},
        {{"user", "add", Dir(), "novak", "--name", std::string(31, 'a'), "--password-stdin"}, "Heslo1\n",
         "Jméno uživatele může mít nejvýše 30 znaků."},
        {{"user", "add", Dir(), "novak", "--name", "Jan", "--password-stdin"}, "Heslo1234567\n",
         "Heslo může mít nejvýše 10 znaků!"},
        {{"user", "add", Dir(), "novak", "--name", "Jan", "--password-stdin"}, "heslo日\n",
         "Heslo smí obsahovat jen znaky kódové stránky Windows-1250 (česká a další středoevropská písmena, "
         "číslice, interpunkci)."},
        {{"user", "add", Dir(), "novak", "--password-stdin"}, "Heslo1\n",
         "Není uvedeno jméno uživatele (--name). Nápovědu vypíše „tulma-admin user --help“."},
        {{"user", "passwd", Dir(), "Admin", "--password-stdin"}, "Heslo1\n",
         "Uživatel s přihlašovacím jménem „Admin“ neexistuje."},
        {{"user", "passwd", Dir(), "admin", "--password-stdin"}, "\n", "Heslo nemůže být prázdné!"},
        {{"user", "lock", Dir(), "nikdo"}, "", "Uživatel s přihlašovacím jménem „nikdo“ neexistuje."},
        {{"user", "add", (TempDir() / "jinde").string(), "novak", "--name", "Jan", "--password-stdin"}, "Heslo1\n",
         "Adresář s daty nebyl nalezen: " + (TempDir() / "jinde").string()},
        {{"user", "smazat", Dir(), "admin"}, "", "Neznámá akce „smazat“. Nápovědu vypíše „tulma-admin user --help“."},
    };
    for (const auto& each : cases) {
        TAdminRun run = RunWithInput(each.Arguments, each.Input);
        EXPECT_EQ(run.Status, 1) << each.Message;
        // The whole error output is compared, so an additional line or a second message fails too.
        EXPECT_EQ(run.Err, "Chyba: " + each.Message + "\n");
    }
    EXPECT_EQ(DataFiles(), before);
}

TEST_F(AdminUser, ChangesWaitForTheRunningTokenWhileListingDoesNot) {
    // The token is created by this test process, which stays alive, so the tool meets one that is
    // really in use.
    CreateRunningToken(DataDir());
    const std::string token = ReadFile(DataDir() / RunningTokenFileName);
    TAdminRun run = Run({"user", "lock", Dir(), "admin"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("Aplikace TULMA je již spuštěna. Pokud"), std::string::npos) << run.Err;
    // The first newline is also the last character, which proves that the message takes exactly
    // one line.
    EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << "one line: " << run.Err;
    // A refused run must leave the other program's token in place with the same bytes, neither
    // deleting nor rewriting it.
    EXPECT_EQ(ReadFile(DataDir() / RunningTokenFileName), token);
    // The login still succeeds, so the refused lock did not reach the accounts.
    EXPECT_EQ(LoginError("admin", "Start1"), "");

    // Listing works while the token is held.
    EXPECT_EQ(Run({"user", "list", Dir()}).Status, 0);
}

TEST_F(AdminUser, AnInterruptWhileThePasswordIsReadLeavesNoTokenAndNoChange) {
    const auto before = DataFiles();
    const std::vector<std::vector<std::string>> commands = {
        {"user", "add", Dir(), "novak", "--name", "Jan Novák", "--password-stdin"},
        {"user", "passwd", Dir(), "admin", "--password-stdin"},
    };
    for (const auto& arguments : commands) {
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
            // Nothing is written to the pipe, so the child stays blocked at the password until the
            // signal comes.
            TAdminChild child(arguments, TempDir(), TAdminChild::TInput::Pipe);
            // Without this wait the signal could hit the child while it is still starting, and the
            // token check below would say nothing about the password prompt.
            ASSERT_TRUE(child.WaitUntilReadingInput()) << arguments[1];
            EXPECT_FALSE(fs::exists(DataDir() / RunningTokenFileName)) << arguments[1] << " holds the token";
            child.Send(signal);
            // Finish closes the pipe only after the signal was sent. A child that ignored the
            // signal would read the end of input and exit by itself, giving Signal 0.
            TAdminRun run = child.Finish();
            EXPECT_EQ(run.Signal, signal) << arguments[1] << run.Err;
            // The comparison covers file names as well, so a leftover token or temporary file
            // would show here.
            EXPECT_EQ(DataFiles(), before) << arguments[1] << " " << signal;
        }
    }
}

TEST_F(AdminUser, HelpIsAskedForOnlyRightAfterTheCommandOrItsAction) {
    const std::string usage = "Použití: tulma-admin user add ADRESÁŘ";
    // No data folder is given in these calls, so help has to be recognised before the arguments
    // are checked.
    const std::vector<std::vector<std::string>> asks = {
        {"user", "--help"}, {"user", "-h"}, {"user", "add", "--help"}, {"user", "lock", "-h"}};
    for (const auto& arguments : asks) {
        TAdminRun run = Run(arguments);
        EXPECT_EQ(run.Status, 0) << arguments.back();
        // rfind with position 0 can match only at the very start, so this tests that the output
        // begins with the usage text.
        EXPECT_EQ(run.Out.rfind(usage, 0), 0u) << run.Out;
    }
    // Anywhere else "-h" is a value like any other.
    TAdminRun run = RunWithInput({"user", "add", Dir(), "novak", "--name", "-h", "--password-stdin"}, "Prvni1\n");
    ASSERT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, "Uživatel „novak“ byl přidán.\n");
    // This login also sets the current user of this process, which the next line reads.
    ASSERT_EQ(LoginError("novak", "Prvni1"), "");
    EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Name, "-h");
}

}  // namespace
}  // namespace tulma::testsupport
