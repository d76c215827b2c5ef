/*
 * Checks logging in, changing passwords and storing them, through the single TmgrLogin instance
 * and a test database filled anew for each test. The fixture writes the account, permission and
 * grant tables and loads them, and its helpers turn a refusal into its message so that tables of
 * cases can compare it. The logged-in user lives in the manager and the form of new passwords is
 * set outside the fixture, so tests set both up before relying on them. Where a test must tell a
 * committed value from one held only in memory, it reloads the database first.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_Settings.h"
#include "managers/u_AccountRows.h"
#include "managers/u_PasswordHash.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_User.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// These texts are compared whole with the messages of the exceptions, so a change of wording there
// must be repeated here.
const std::string kWrong = "Uživatelské jméno nebo heslo je nesprávné";
const std::string kBlocked = "Uživatelský účet je zablokován!";
const std::string kEmpty = "Heslo nemůže být prázdné!";
const std::string kTooLong = "Heslo může mít nejvýše 10 znaků!";
const std::string kMismatch = "Nové heslo se liší od hesla pro kontrolu!";

// Accounts: novak (two grants of one permission and one of another), blok (blocked), dlouhe (an 11-character
// password stored before the limit), deset (a 10-character password, no grants), silne (a strong hash of
// "Silne5", as a data directory exported from a database holds it). New passwords take the digest, as in a
// data directory, unless a test says otherwise.
class Login : public TTestDatabase {
protected:
    Login() {
        TRecordXml strong = Account(5, "silne", "Silne5", "T");
        // Index 2 is the "pwd" pair in the list Account builds. Reordering that list would put the
        // hash into another field.
        strong[2].second = StrongHashOfSilne5();
        WriteTable(TTableId::UserHist, {Account(1, "novak", "tajne", "T"), Account(2, "blok", "heslo", "F"),
                                        Account(3, "dlouhe", "abcdefghijk", "T"), Account(4, "deset", "žluťoučký1", "T"),
                                        strong});
        WriteTable(TTableId::Permdef, {{{"id", "1"}, {"code", "VYDEJ"}, {"desc", "Výdej"}},
                                       {{"id", "2"}, {"code", "PRIJEM"}, {"desc", "Příjem"}},
                                       {{"id", "3"}, {"code", "ADMIN"}, {"desc", "Správa"}}});
        // The first grant in the table is for ADMIN, the last permission defined, so that the
        // order of the grants and that of the definitions can be told apart. Grant 4 belongs to
        // blok and must not turn up for novak.
        WriteTable(TTableId::UserPerm, {Grant(1, 3, 1, 1), Grant(2, 1, 1, 1), Grant(3, 1, 2, 1), Grant(4, 2, 1, 2)});
        // The rows were written to the table files only; the reload brings them into the tables
        // that the manager reads.
        ReloadDatabase();
    }
    // The form is set by a free function and would outlast the fixture, so a test that chose the
    // strong hash would change how the next one stores passwords.
    ~Login() override { SetNewPasswordForm(std::nullopt); }

    // Made once for the program: each hash costs a tenth of a second and 64 MB.
    static const std::string& StrongHashOfSilne5() {
        // One string serves both as the stored value and as the expected one, so comparing them
        // does not depend on the hash coming out the same twice.
        static const std::string hash = StrongPasswordHash("Silne5");
        return hash;
    }
    // The stored password of login as a fresh load of the data directory reads it.
    std::string StoredAfterReload(const std::string& login) {
        // The reload discards what is only in memory, so a change that was made but never
        // committed shows up as the old value.
        ReloadDatabase();
        TMemTable& accounts = Database().mdUserHist();
        EXPECT_TRUE(accounts.Locate("user_uid", TLocateValue{login})) << login;
        return accounts.FieldByName("user_pwd").AsString();
    }
    static std::string DigestText(const std::string& password) {
        // The length check is on, so this helper throws for a password of more than ten
        // characters.
        return std::to_string(TmgrLogin::Instance().PasswordDigestOf(password, true));
    }

    static TRecordXml Account(int id, const std::string& login, const std::string& password, const std::string& valid) {
        // Without the length check, as "abcdefghijk" of the account dlouhe could not be stored
        // otherwise.
        const int32_t digest = TmgrLogin::Instance().PasswordDigestOf(password, false);
        return {{"id", std::to_string(id)}, {"uid", login},         {"pwd", std::to_string(digest)},
                {"name", "Uživatel " + login}, {"desc", ""}, {"valid", valid}};
    }
    static TRecordXml Grant(int id, int permission, int crib, int user) {
        return {{"id", std::to_string(id)}, {"perm-id", std::to_string(permission)}, {"tocr-id", std::to_string(crib)},
                {"user-id", std::to_string(user)}};
    }

    // Returns the refusal's message, or "(logged in)", which equals none of the messages. Other
    // exception types pass through and fail the test. The call is a real login: on success the
    // user stays logged in, and some tests call it for that effect alone.
    static std::string LoginError(const std::string& login, const std::string& password) {
        try {
            TmgrLogin::Instance().Login(login, password);
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return "(logged in)";
    }
    // The counterpart of LoginError for a password change. A result of "(changed)" means that the
    // stored password is now another one, which later steps of the same test must allow for.
    static std::string ChangeError(const std::string& login, const std::string& oldPassword,
                                   const std::string& newPassword, const std::string& confirmation) {
        try {
            TmgrLogin::Instance().ChangePassword(login, oldPassword, newPassword, confirmation);
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return "(changed)";
    }
};

}  // namespace

TEST_F(Login, DigestFollowsTheSettingsParameters) {
    struct Case { int64_t multiplier, modulus, offset; std::string password; int32_t digest; };
    // The expected values multiply the sum so far by the multiplier, add the next byte, and take
    // the offset off at the end: "ab" gives 97 * 31 + 98 - 7 = 3098. The modulus reduces the bytes
    // and not the sum, as "aaa" gives 6357089 under a modulus of 256. The sum keeps 32 bits: for
    // "zz", 122 * 2147483647 + 122 is 61 * 2^32, which leaves 0. That product is written unsigned
    // because signed overflow is undefined.
    const std::vector<Case> cases = {
        {31, 1000000007, 7, "ab", (97 * 31 + 98) - 7},
        {31, 100, 7, "ř", 248 % 100 - 7},         // the Windows-1250 byte of "ř" is 248
        {31, 1000000007, 100, "a", 97 - 100},     // below zero reads as a negative digest
        {65536, 256, 0, "aaa", 97 * 65536 + 97},  // 97 * 2^32 wraps away
        {2147483647, 2147483647, 0, "zz", static_cast<int32_t>(122u * 2147483647u + 122u)},
    };
    for (const Case& c : cases) {
        // From here on, the digests the fixture stored no longer match their passwords, so this
        // test computes digests but does not log in.
        GetSettings().SetPasswordDigestParameters(c.multiplier, c.modulus, c.offset);
        EXPECT_EQ(TmgrLogin::Instance().PasswordDigestOf(c.password, true), c.digest) << c.password;
    }
}

TEST_F(Login, DigestRefusesEmptyPasswordsAndMoreThanTenCharacters) {
    TmgrLogin& manager = TmgrLogin::Instance();
    // The flag governs only the upper limit; an empty password is refused either way.
    for (bool checkLength : {true, false}) {
        try {
            manager.PasswordDigestOf("", checkLength);
            ADD_FAILURE() << "an empty password was accepted";
        } catch (const EVELDException& error) {
            EXPECT_EQ(error.Message(), kEmpty);
        }
    }
    // The limit counts characters: this password takes 14 bytes in UTF-8, so a check of the
    // string's size would refuse it.
    EXPECT_NO_THROW(manager.PasswordDigestOf("žluťoučký1", true));  // ten characters, more bytes
    EXPECT_NO_THROW(manager.PasswordDigestOf("abcdefghijk", false));
    try {
        manager.PasswordDigestOf("abcdefghijk", true);
        ADD_FAILURE() << "an 11-character password was accepted";
    } catch (const EVELDException& error) {
        EXPECT_EQ(error.Message(), kTooLong);
    }
}

TEST_F(Login, FailedLoginsGiveTheirMessageAndLeaveNobodyLoggedIn) {
    struct Case { std::string login, password, message; };
    // Together the cases fix the order of the checks: empty, too long, wrong name or password,
    // blocked. An unknown login gets the same message as a wrong password.
    const std::vector<Case> cases = {
        {"Novak", "tajne", kWrong},          // letter case of the login counts
        {"novak", "Tajne", kWrong},
        {"nikdo", "tajne", kWrong},
        {"novak", "", kEmpty},
        {"dlouhe", "abcdefghijk", kTooLong},  // the stored password, yet too long
        {"blok", "heslo", kBlocked},
        {"blok", "spatne", kWrong},           // a wrong password is reported before the blocked account
    };
    for (const Case& c : cases) {
        // Somebody must be logged in before each attempt, or the null checks below would pass
        // without showing that a failed login clears the previous user.
        TmgrLogin::Instance().Login("novak", "tajne");
        ASSERT_NE(TmgrLogin::Instance().CurrentUser(), nullptr);
        EXPECT_EQ(LoginError(c.login, c.password), c.message) << c.login << " / " << c.password;
        EXPECT_EQ(TmgrLogin::Instance().CurrentUser(), nullptr) << c.login;
        EXPECT_EQ(TmgrLogin::Instance().Permissions(), nullptr) << c.login;
    }
}

TEST_F(Login, SuccessfulLoginHoldsTheUserAndOnePermissionObjectPerPermission) {
    TmgrLogin& manager = TmgrLogin::Instance();
    manager.Login("novak", "tajne");
    ASSERT_NE(manager.CurrentUser(), nullptr);
    EXPECT_EQ(manager.CurrentUser()->Id, 1);
    EXPECT_EQ(manager.CurrentUser()->Name, "Uživatel novak");
    ASSERT_NE(manager.Permissions(), nullptr);
    // Refers to the manager's own list, so it is used only before the next login below.
    const TmgrLogin::TPermissionList& permissions = *manager.Permissions();
    // An ASSERT, because the indexing below needs both elements.
    ASSERT_EQ(permissions.size(), 2u);
    EXPECT_EQ(permissions[0]->Code, "VYDEJ");  // in the order of the permission definitions
    EXPECT_EQ(permissions[0]->UserId, 1);
    // Grants 2 and 3 both give permission 1, for cribs 1 and 2, and are merged into one object
    // with two crib ids.
    EXPECT_EQ(permissions[0]->ToolCribIds, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(permissions[1]->Code, "ADMIN");
    EXPECT_EQ(permissions[1]->ToolCribIds, (std::vector<std::string>{"1"}));

    manager.Login("deset", "žluťoučký1");
    EXPECT_EQ(manager.CurrentUser()->Login, "deset");
    // A user without grants has an empty list; a null pointer stands for nobody logged in.
    ASSERT_NE(manager.Permissions(), nullptr);
    EXPECT_TRUE(manager.Permissions()->empty());
}

TEST_F(Login, ChangedPasswordIsCommittedAndSurvivesAReload) {
    TmgrLogin& manager = TmgrLogin::Instance();
    manager.Login("novak", "tajne");
    const int32_t oldDigest = manager.CurrentUser()->PasswordDigest;
    manager.ChangePassword("novak", "tajne", "nové", "nové");
    // The current user keeps the values read at login, so the change does not show here until the
    // next login, which is checked at the end.
    EXPECT_EQ(manager.CurrentUser()->PasswordDigest, oldDigest);

    // Without the reload, the logins below could succeed on the rows in memory even if nothing had
    // been committed.
    ReloadDatabase();
    EXPECT_EQ(LoginError("novak", "tajne"), kWrong);
    EXPECT_EQ(LoginError("novak", "nové"), "(logged in)");
    EXPECT_EQ(manager.CurrentUser()->PasswordDigest, manager.PasswordDigestOf("nové", true));
}

TEST_F(Login, RefusedPasswordChangeChangesNothing) {
    struct Case { std::string login, oldPassword, newPassword, confirmation, message; };
    // The new password and its confirmation are checked first, then the old password, and the
    // blocked account comes last. That is why a wrong old password goes unmentioned in the first
    // two cases.
    const std::vector<Case> cases = {
        {"novak", "spatne", "", "", kEmpty},  // the new password is checked before the old one
        {"novak", "spatne", "nove", "jine", kMismatch},
        {"novak", "spatne", "nove", "nove", kWrong},
        {"novak", "", "nove", "nove", kEmpty},
        {"novak", "tajne", "abcdefghijk", "abcdefghijk", kTooLong},
        {"blok", "heslo", "nove", "nove", kBlocked},
    };
    // The file's whole text is kept, so a write to any account's row would show, not just one to
    // novak's.
    const std::string before = ReadTableFile("UserHist.xml");
    for (const Case& c : cases) {
        EXPECT_EQ(ChangeError(c.login, c.oldPassword, c.newPassword, c.confirmation), c.message) << c.newPassword;
        EXPECT_EQ(ReadTableFile("UserHist.xml"), before);
        // The file alone does not show what the table in memory holds; this login shows that the
        // old password still works there too.
        EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    }
}

TEST_F(Login, PasswordChangeThatCannotBeStoredIsRolledBack) {
    // The hook throws at whichever commit step calls it first, as a full disk might.
    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    const std::string before = ReadTableFile("UserHist.xml");
    EXPECT_THROW(TmgrLogin::Instance().ChangePassword("novak", "tajne", "nove", "nove"), std::exception);
    // An empty hook ends the simulated fault, so that it cannot reach anything done after this
    // point.
    Database().SetCommitFaultHook({});
    EXPECT_EQ(ReadTableFile("UserHist.xml"), before);
    // There is no reload before these logins, so they show that the row in memory was rolled back
    // as well.
    EXPECT_EQ(LoginError("novak", "nove"), kWrong);
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
}

TEST_F(Login, PasswordsNeverReachTheLog) {
    // Set before the first login, so that messages of the debug level are in the log that is
    // searched.
    GetLogger().SetLogLevel(TLogLevel::Debug);
    TmgrLogin::Instance().Login("novak", "tajne");
    TmgrLogin::Instance().ChangePassword("novak", "tajne", "Kvetina7", "Kvetina7");
    LoginError("novak", "Omyl123");
    // Nor do they, or their strong hashes, where the store keeps those.
    SetNewPasswordForm(TPasswordForm::StrongHash);
    // novak still has a digest here, so this login also goes through the replacement by a strong
    // hash.
    TmgrLogin::Instance().Login("novak", "Kvetina7");
    TmgrLogin::Instance().ChangePassword("novak", "Kvetina7", "Ruze88", "Ruze88");
    LoginError("silne", "Omyl456");
    // Loading accounts that hold strong hashes could log them too, so the log is read only after
    // this.
    ReloadDatabase();
    const std::string log = ReadFile(LogFile());
    // Passwords from failed attempts are searched for as well, being often a slip away from the
    // real one. "$argon2id$" is how an encoded strong hash begins, so finding none covers every
    // hash.
    for (const char* password : {"tajne", "Kvetina7", "Omyl123", "Ruze88", "Omyl456", "$argon2id$"})
        EXPECT_EQ(log.find(password), std::string::npos) << password;
}

TEST_F(Login, EitherStoredFormLogsInWhateverFormNewPasswordsTake) {
    struct Case { std::string login, password, message; };
    const std::vector<Case> cases = {
        {"silne", "Silne5", "(logged in)"},
        {"silne", "silne5", kWrong},
        {"novak", "tajne", "(logged in)"},
        {"novak", "spatne", kWrong},
    };
    // The digest form must come first. In the second round novak's correct login replaces the
    // digest, so the wrong password after it is checked against a strong hash.
    for (TPasswordForm form : {TPasswordForm::Digest, TPasswordForm::StrongHash}) {
        SetNewPasswordForm(form);
        for (const Case& c : cases) {
            EXPECT_EQ(LoginError(c.login, c.password), c.message) << c.login << " / " << c.password;
            if (c.message == "(logged in)") {
                EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Login, c.login);
            }
        }
    }
}

TEST_F(Login, ADigestGivesWayToTheStrongHashAtLoginOnlyWhereNewPasswordsTakeIt) {
    // A data directory keeps its digests, and a strong hash it holds stays as it is.
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    EXPECT_EQ(LoginError("silne", "Silne5"), "(logged in)");
    // Logging in under the digest form has left the stored value alone.
    EXPECT_EQ(StoredAfterReload("novak"), DigestText("tajne"));
    EXPECT_EQ(StoredAfterReload("silne"), StrongHashOfSilne5());

    SetNewPasswordForm(TPasswordForm::StrongHash);
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    // Read after a reload, so the login itself must have committed the new hash; no password
    // change took place.
    const std::string upgraded = StoredAfterReload("novak");  // committed
    EXPECT_TRUE(IsStrongPasswordHash(upgraded)) << upgraded.substr(0, 10);
    // The replaced value must still tell a wrong password from the right one.
    EXPECT_EQ(LoginError("novak", "spatne"), kWrong);
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    EXPECT_EQ(StoredAfterReload("novak"), upgraded);  // a strong hash is not made again
    EXPECT_EQ(StoredAfterReload("deset"), DigestText("žluťoučký1"));  // other accounts wait for their login
}

TEST_F(Login, AnUpgradeThatCannotBeStoredIsLoggedWithoutHashOrPasswordAndTheLoginStands) {
    // Warnings must get through, since the log is the only place where the failed upgrade is
    // reported.
    GetLogger().SetLogLevel(TLogLevel::Warning);
    SetNewPasswordForm(TPasswordForm::StrongHash);
    // The store refuses quoting the row, as a database server does.
    Database().SetCommitFaultHook([](const TCommitStep&) {
        // The row being committed already holds the new hash, so the error text quotes it. This
        // makes the check for "$argon2id$" below meaningful: the hash must be taken out of the
        // message before it is logged.
        throw std::runtime_error("Failing row contains (1, novak, " +
                                 GetDatabase().mdUserHist().FieldByName("user_pwd").AsString() + ").");
    });
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    // Cleared before the last login of the test, whose upgrade has to be committed.
    Database().SetCommitFaultHook({});
    ASSERT_NE(TmgrLogin::Instance().CurrentUser(), nullptr);
    EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Login, "novak");
    ASSERT_NE(TmgrLogin::Instance().Permissions(), nullptr);
    // The permissions are there in full, so the failed write did not cut the login short.
    EXPECT_EQ(TmgrLogin::Instance().Permissions()->size(), 2u);

    const std::string log = ReadFile(LogFile());
    EXPECT_NE(log.find("WARNING"), std::string::npos) << log;
    EXPECT_NE(log.find("novak"), std::string::npos) << log;
    // The rest of the error text has to stay, as it tells which row failed and why.
    EXPECT_NE(log.find("Failing row contains (1, novak, "), std::string::npos) << log;
    EXPECT_EQ(log.find("$argon2id$"), std::string::npos) << log;
    EXPECT_EQ(log.find("tajne"), std::string::npos) << log;
    // Still the digest, so the failed upgrade left nothing behind in the stored row.
    EXPECT_EQ(StoredAfterReload("novak"), DigestText("tajne"));
    // The next login tries again.
    EXPECT_EQ(LoginError("novak", "tajne"), "(logged in)");
    EXPECT_TRUE(IsStrongPasswordHash(StoredAfterReload("novak")));
}

TEST_F(Login, ANewPasswordTakesTheFormOfTheStore) {
    struct Case { TPasswordForm form; std::string oldPassword, newPassword; };
    // The cases form a chain: each old password is the new one of the case before, so they cannot
    // be reordered or run alone.
    const std::vector<Case> cases = {
        {TPasswordForm::Digest, "tajne", "nové"},
        {TPasswordForm::StrongHash, "nové", "Jiné4"},
        {TPasswordForm::Digest, "Jiné4", "zpět"},  // the old password checked against a strong hash
    };
    for (const Case& c : cases) {
        SetNewPasswordForm(c.form);
        TmgrLogin::Instance().ChangePassword("novak", c.oldPassword, c.newPassword, c.newPassword);
        const std::string stored = StoredAfterReload("novak");
        if (c.form == TPasswordForm::Digest) EXPECT_EQ(stored, DigestText(c.newPassword));
        else EXPECT_TRUE(IsStrongPasswordHash(stored)) << stored.substr(0, 10);
        // Under the strong form, a correct login would rewrite a digest. With the digest form set,
        // the second case also shows that a strong hash is accepted while new passwords take
        // digests.
        SetNewPasswordForm(TPasswordForm::Digest);  // no upgrade in the checks below
        EXPECT_EQ(LoginError("novak", c.oldPassword), kWrong);
        EXPECT_EQ(LoginError("novak", c.newPassword), "(logged in)");
    }
    // A new account likewise (tulma-admin and the first start).
    for (TPasswordForm form : {TPasswordForm::Digest, TPasswordForm::StrongHash}) {
        SetNewPasswordForm(form);
        // Each form gets its own login, as the account added in the first round is still there in
        // the second.
        const std::string login = form == TPasswordForm::Digest ? "prvni" : "druhy";
        ChangeAndCommit([&] { AppendAccount({login, "Nový", ""}, "Heslo1"); });
        const std::string stored = StoredAfterReload(login);
        // Comparing the two truth values checks both directions: a strong hash where one is
        // wanted, and none under the digest form.
        EXPECT_EQ(IsStrongPasswordHash(stored), form == TPasswordForm::StrongHash) << login;
        EXPECT_EQ(LoginError(login, "Heslo1"), "(logged in)");
    }
}
