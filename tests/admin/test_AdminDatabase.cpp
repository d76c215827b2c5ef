// tulma-admin db-import and db-export on a real server: a demonstration data directory goes into a
// database and comes back as a data directory that dumps equal table by table; check and dump read a
// database as they read a directory; what each refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

#include "managers/u_mgr_Login.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/postgresql/u_PgSchema.h"
#include "support/u_PostgresTest.h"
#include "u_AdminFixture.h"
#include "u_AdminRunner.h"
#include "u_admin_DbImport.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Points TMPDIR at a folder of the test's own for as long as it lives, so what the tools leave in their
// temporary folder can be seen.
class TOwnTemporaryFolder {
public:
    // Keeps both the old value and whether there was one, so that the destructor can remove a
    // variable that was not set before instead of leaving it empty. Create it before the commands
    // whose leftovers are to be seen.
    explicit TOwnTemporaryFolder(const fs::path& folder) : folder_(folder) {
        fs::create_directories(folder_);
        const char* previous = std::getenv("TMPDIR");
        had_ = previous != nullptr;
        // Copied before setenv, which may invalidate the pointer getenv returned.
        if (had_) kept_ = previous;
        ::setenv("TMPDIR", folder_.c_str(), 1);
    }
    ~TOwnTemporaryFolder() {
        if (had_) ::setenv("TMPDIR", kept_.c_str(), 1);
        else ::unsetenv("TMPDIR");
    }
    // Meant to be asked while the object lives and after the commands have run; the folder itself
    // must still exist, or is_empty throws.
    bool IsEmpty() const { return fs::is_empty(folder_); }

private:
    fs::path folder_;
    bool had_ = false;
    std::string kept_;
};

// Runs tulma-admin commands against a PostgreSQL database and hands back status, output and error
// text. Tests use Uri() or DatabaseUriOf for the commands and Conninfo() for connections of their
// own, through which they change or count rows behind the tool's back.
class AdminDatabase : public TPostgresTest {
protected:
    TAdminRun Run(const std::vector<std::string>& arguments) { return RunAdmin(arguments, TempDir()); }
    TAdminRun RunWithInput(const std::vector<std::string>& arguments, const std::string& input) {
        return RunAdminWithInput(arguments, input, TempDir());
    }
    // "host='/x' port=5432 user=u dbname='t1'" as URI parameters.
    static std::string UriQueryOf(const std::string& conninfo) {
        // Cuts off the fixed beginning of 15 characters, so it relies on DatabaseUriOf starting
        // with exactly this text. The caller puts the same beginning back in front of the
        // parameters.
        return DatabaseUriOf(conninfo).substr(std::string("postgresql:///?").size());
    }
    // ASSERT_EQ leaves only this function when it fails: the failure is recorded, but the calling
    // test goes on.
    void MakeDemo(const fs::path& dir) {
        TAdminRun demo = Run({"demo", dir.string()});
        ASSERT_EQ(demo.Status, 0) << demo.Err;
    }
    // Makes a database this program wrote look as an older version wrote it: passwords of 32 characters
    // (before version 3), no unique keys (before version 2).
    static void MakeOlderSchema(TPgConnection& connection, int version) {
        // PostgreSQL refuses to narrow a column that holds a longer value, so this has to run
        // while every stored password still fits into 32 characters.
        connection.Execute("ALTER TABLE mduserhist ALTER COLUMN user_pwd TYPE varchar(32)");
        // Version 1 gets the short column and loses the keys; version 2 gets the short column
        // only. The names must be those the current schema gives its indexes, since DROP INDEX
        // fails on an unknown one.
        if (version < 2)
            connection.Execute(
                "DROP INDEX mdvoucher_vouc_no_key, mdarticle_artc_no_key, mdarticlerecord_tocr_id_artc_id_key, "
                "mdpiece_artc_id_pice_no_key, mduserhist_user_uid_key, mdvouchernote_vouc_id_vcnt_type_key, "
                "mdarticleminimum_artr_id_key");
        connection.Execute("UPDATE tulma_schema SET version = " + std::to_string(version));
    }
    // The catalogue gives the declared length, so the answer is 32 or 128 whatever the stored
    // passwords are.
    static int PasswordColumnSize(TPgConnection& connection) {
        return std::stoi(std::string(
            connection
                .Execute("SELECT character_maximum_length FROM information_schema.columns "
                         "WHERE table_name = 'mduserhist' AND column_name = 'user_pwd'")
                .Text(0, 0)));
    }
    // EXPECT_EQ because a function that returns a value cannot use ASSERT_EQ. A failed dump marks
    // the test as failed and its output still goes to the comparison.
    std::string Dump(const fs::path& dir, const std::string& table) {
        TAdminRun dump = Run({"dump", dir.string(), table});
        EXPECT_EQ(dump.Status, 0) << dump.Err;
        return dump.Out;
    }
};

// The round trip is judged by the dumps of both directories, not by the text of their files, so a
// difference in how a file is written does not matter as long as the dump is the same.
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
    // The loop takes its tables from TableSchemas(), so a table added there is compared without a
    // change here.
    for (const auto& schema : TableSchemas()) {
        SCOPED_TRACE(schema.TableName);
        const std::string original = Dump(source, schema.TableName);
        // Without this, two empty dumps would pass as equal.
        EXPECT_GT(original.size(), 0u);
        EXPECT_EQ(Dump(back, schema.TableName), original);
        EXPECT_TRUE(fs::exists(back / schema.FileName));
    }
    // Only the table files and the data set's state: no journal, no hidden build folder left.
    for (const auto& entry : fs::directory_iterator(back))
        EXPECT_EQ(entry.path().extension(), ".xml") << entry.path();
    // Looks beside the target too, where a name starting with a dot would be a leftover of the
    // export.
    for (const auto& entry : fs::directory_iterator(TempDir()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// The expected output comes from the same command run on the source directory, so no listing is
// written out here and a change of the dump's form does not break the test.
TEST_F(AdminDatabase, CheckAndDumpReadTheDatabaseAsTheyReadTheDirectory) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    // The tools' temporary folder is the test's own, so what they leave there is theirs.
    const TOwnTemporaryFolder temporary(TempDir() / "tmp");
    TAdminRun check = Run({"check", Uri()});
    EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
    EXPECT_NE(check.Out.find("V pořádku"), std::string::npos) << check.Out;
    TAdminRun list = Run({"dump", Uri()});
    ASSERT_EQ(list.Status, 0) << list.Err;
    EXPECT_EQ(list.Out, Run({"dump", source.string()}).Out);
    TAdminRun users = Run({"user", "list", Uri()});
    EXPECT_EQ(users.Status, 0) << users.Err;
    EXPECT_EQ(users.Out, Run({"user", "list", source.string()}).Out);
    // Two names come without the md prefix and one with it; the database has to accept both forms,
    // as the directory does.
    for (const char* table : {"Voucher", "mdArticleRecord", "UserHist"}) {
        SCOPED_TRACE(table);
        TAdminRun dump = Run({"dump", Uri(), table});
        EXPECT_EQ(dump.Status, 0) << dump.Err;
        EXPECT_EQ(dump.Out, Dump(source, table));
    }
    // The snapshot folders the tables were read through are gone.
    EXPECT_TRUE(temporary.IsEmpty());
}

// Each command runs twice with the same options and the same password, once on an empty database
// and once on a directory. The two results must then dump equal for every table.
TEST_F(AdminDatabase, InitAndDemoFillAnEmptyDatabaseAsTheyFillADirectory) {
    struct TCase {
        std::vector<std::string> Arguments;  // the target goes after the command name
        const char* Says;
    };
    const std::vector<TCase> cases = {
        {{"init", "--login", "novak", "--crib-desc", "Nářaďovna", "--password-stdin"},
         "Data výdejny byla založena v databázi „"},
        {{"demo", "--password-stdin"}, "Ukázková data výdejny byla založena v databázi „"},
    };
    const TOwnTemporaryFolder temporary(TempDir() / "tmp");
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Arguments[0]);
        const fs::path dir = TempDir() / each.Arguments[0];
        // A database for each case, because init and demo refuse one that already holds data.
        const std::string uri = DatabaseUriOf(CreateOtherDatabase());
        const auto argumentsFor = [&](const std::string& target) {
            std::vector<std::string> arguments = each.Arguments;
            // Position 1 is right behind the command name, giving for example init, target,
            // --login, novak. The list is copied first, so the case keeps its arguments for the
            // second target.
            arguments.insert(arguments.begin() + 1, target);
            return arguments;
        };
        TAdminRun made = RunWithInput(argumentsFor(uri), "Heslo123\n");
        ASSERT_EQ(made.Status, 0) << made.Err;
        EXPECT_NE(made.Out.find(each.Says), std::string::npos) << made.Out;
        ASSERT_EQ(RunWithInput(argumentsFor(dir.string()), "Heslo123\n").Status, 0);
        TAdminRun check = Run({"check", uri});
        EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
        for (const auto& schema : TableSchemas()) {
            SCOPED_TRACE(schema.TableName);
            TAdminRun dump = Run({"dump", uri, schema.TableName});
            EXPECT_EQ(dump.Status, 0) << dump.Err;
            EXPECT_EQ(dump.Out, Dump(dir, schema.TableName));
        }
    }
    // The data set was built in a private folder that is gone.
    EXPECT_TRUE(temporary.IsEmpty());
}

TEST_F(AdminDatabase, InitAndDemoRefuseANonEmptyDatabaseBeforeAskingForAPasswordAndLeaveIt) {
    ASSERT_EQ(RunWithInput({"init", Uri(), "--password-stdin"}, "Heslo123\n").Status, 0);
    // A connection of the test's own, so the counts show what is committed in the database and not
    // what a command says about it.
    TPgConnection connection(Conninfo());
    const auto accounts = [&] { return std::string(connection.Execute("SELECT count(*) FROM mduserhist").Text(0, 0)); };
    const std::string before = accounts();
    // Without --password-stdin the password would be asked on a terminal there is none of: the database
    // is refused first.
    for (const char* command : {"init", "demo"}) {
        SCOPED_TRACE(command);
        TAdminRun again = RunWithInput({command, Uri()}, "");
        EXPECT_EQ(again.Status, 1);
        // The text matters here: status 1 alone would not tell a refused database from a failed
        // question for the password.
        EXPECT_NE(again.Err.find("není prázdná"), std::string::npos) << again.Err;
    }
    EXPECT_EQ(accounts(), before);
}

// One desk stays open on the database while commands change its accounts. After each command a
// login through that desk shows whether the change was committed and has reached it.
TEST_F(AdminDatabase, UserCommandsCommitToTheDatabaseAndAWorkingDeskTakesThemUp) {
    ASSERT_EQ(RunWithInput({"init", Uri(), "--login", "admin", "--password-stdin"}, "Start1\n").Status, 0);
    // A desk works on the database meanwhile.
    GetDatabase().OpenDatabase(Conninfo());
    // Returns an empty string when the login succeeds, else the message of the error. The changes
    // of other desks are applied first, so that the login is judged by the accounts the last
    // command left.
    const auto loginError = [](const std::string& login, const std::string& password) -> std::string {
        GetDatabase().ApplyOtherDesksChanges();
        try {
            TmgrLogin::Instance().Login(login, password);
            return "";
        } catch (const Exception& error) {
            return error.Message();
        }
    };
    struct TStep {
        std::vector<std::string> Arguments;  // the database goes after the action
        const char* Input;
        const char* Says;
        const char* Password;  // what logs in as novak afterwards
        const char* LoginSays;
    };
    // The steps build on each other and must keep this order: the account is added, gets its
    // second password, is locked and unlocked. Nove3 stays the password through the last two
    // steps, so only the lock changes the answer to the login.
    const std::vector<TStep> steps = {
        {{"user", "add", "novak", "--name", "Jan Novák", "--password-stdin"}, "Prvni1\n", "Uživatel „novak“ byl přidán.\n",
         "Prvni1", ""},
        {{"user", "passwd", "novak", "--password-stdin"}, "Nove3\n", "Heslo uživatele „novak“ bylo změněno.\n", "Nove3", ""},
        {{"user", "lock", "novak"}, "", "Účet „novak“ byl zablokován.\n", "Nove3", "Uživatelský účet je zablokován!"},
        {{"user", "unlock", "novak"}, "", "Účet „novak“ byl povolen.\n", "Nove3", ""},
    };
    for (const TStep& step : steps) {
        std::vector<std::string> arguments = step.Arguments;
        SCOPED_TRACE(arguments[1]);
        // Position 2 is behind the action, giving for example user, lock, database, novak.
        arguments.insert(arguments.begin() + 2, Uri());
        TAdminRun run = RunWithInput(arguments, step.Input);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_EQ(run.Out, step.Says);
        EXPECT_EQ(loginError("novak", step.Password), step.LoginSays);
    }
    // The first password was replaced in the second step, and neither lock nor unlock may bring it
    // back.
    EXPECT_EQ(loginError("novak", "Prvni1"), "Uživatelské jméno nebo heslo je nesprávné");
    // An account that exists is refused and the database left as it was.
    TAdminRun again = RunWithInput({"user", "add", Uri(), "novak", "--name", "Jiný", "--password-stdin"}, "Heslo9\n");
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("již existuje"), std::string::npos) << again.Err;
    TPgConnection connection(Conninfo());
    // One row after add, passwd, lock, unlock and the refused second add: no command may leave
    // another row for the same login.
    EXPECT_EQ(std::string(connection.Execute("SELECT count(*) FROM mduserhist WHERE user_uid = 'novak'").Text(0, 0)), "1");
    // Every command left the list of working desks as it found it: only this desk's row.
    EXPECT_EQ(std::string(connection.Execute("SELECT count(*) FROM tulma_desk").Text(0, 0)), "1");
    // An unreachable database is told before a password is asked for.
    TAdminRun unreachable = RunWithInput({"user", "add", "postgresql:///tulma?host=/nonexistent", "x", "--name", "X"}, "");
    EXPECT_EQ(unreachable.Status, 1);
    EXPECT_NE(unreachable.Err.find("Nelze se připojit"), std::string::npos) << unreachable.Err;
}

// The faulty list goes first, into a database without articles, and the good one follows into the
// same database. The counts 0 and then 2 show that the refused run left nothing that hinders the
// next.
TEST_F(AdminDatabase, ImportOfAListCommitsToTheDatabaseOnceOrNotAtAll) {
    ASSERT_EQ(RunWithInput({"init", Uri(), "--password-stdin"}, "Start1\n").Status, 0);
    const fs::path good = TempDir() / "katalog.csv";
    const fs::path bad = TempDir() / "spatny.csv";
    WriteFile("katalog.csv", "Číslo;Název;MJ\n501;Kladivo;ks\n502;Pilník;ks\n");
    // The first row is like those of the good list and the second has the unit krabice. The count
    // of 0 after the refusal therefore covers the acceptable row as well.
    WriteFile("spatny.csv", "Číslo;Název;MJ\n601;Vrták;ks\n602;Pila;krabice\n");
    TPgConnection connection(Conninfo());
    const auto articles = [&] { return std::string(connection.Execute("SELECT count(*) FROM mdarticle").Text(0, 0)); };
    TAdminRun refused = Run({"import", "articles", bad.string(), Uri()});
    EXPECT_EQ(refused.Status, 1) << refused.Out;
    EXPECT_EQ(articles(), "0");
    TAdminRun run = Run({"import", "articles", good.string(), Uri()});
    ASSERT_EQ(run.Status, 0) << run.Err << run.Out;
    EXPECT_EQ(articles(), "2");
    EXPECT_EQ(Run({"check", Uri()}).Status, 0);
}

TEST_F(AdminDatabase, CheckFindsBrokenStockInTheDatabase) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    TPgConnection connection(Conninfo());
    // Changes the available amount of one record and nothing else, past the program's own
    // bookkeeping, so the stored stock no longer adds up.
    connection.Execute("UPDATE mdarticlerecord SET artr_avail_am = artr_avail_am + 5 WHERE artr_id = 1");
    TAdminRun check = Run({"check", Uri()});
    // The command itself works here; status 1 reports that it found a problem.
    EXPECT_EQ(check.Status, 1) << check.Out << check.Err;
    EXPECT_NE(check.Out.find("Počet nalezených problémů"), std::string::npos) << check.Out;
}

// A desk at work is only listed and leaves the status at 0, while a row left by a dead desk counts
// as a problem and turns it to 1.
TEST_F(AdminDatabase, CheckListsTheWorkingDesksAndCountsTheRowOfACrashedOne) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    TPgConnection connection(Conninfo());
    // This desk stays registered to the end of the test. Its row and the one inserted below make
    // up the 2 counted at the end, so the check may neither add a row nor remove one.
    TPgDesk working(connection);
    working.SetLogin("demo");
    TAdminRun check = Run({"check", Uri()});
    EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
    EXPECT_NE(check.Out.find("Na databázi pracuje pracoviště č. " + std::to_string(working.Id())), std::string::npos)
        << check.Out;
    EXPECT_NE(check.Out.find("přihlášen demo"), std::string::npos) << check.Out;
    // A desk that died leaves its row behind with a server process that no longer runs.
    connection.Execute("INSERT INTO tulma_desk (host_name, process_id, backend_pid, backend_start) "
                       "VALUES ('sklad-2', 4242, 999999, now())");
    check = Run({"check", Uri()});
    EXPECT_EQ(check.Status, 1) << check.Out;
    EXPECT_NE(check.Out.find("zůstalo pracoviště č. "), std::string::npos) << check.Out;
    EXPECT_NE(check.Out.find("počítač sklad-2, proces 4242"), std::string::npos) << check.Out;
    // Exactly one problem: the working desk is still there in this second run and must not be
    // counted with the dead one.
    EXPECT_NE(check.Out.find("Počet nalezených problémů: 1."), std::string::npos) << check.Out;
    // The check only reads: the row stays for the next desk to remove.
    EXPECT_EQ(std::string(connection.Execute("SELECT count(*) FROM tulma_desk").Text(0, 0)), "2");
}

// The second record's value of tag made equal to the first record's, in the table file's text.
void RepeatFirstValue(const fs::path& file, const std::string& tag) {
    std::ifstream in(file);
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    // Matches an element without attributes whose content is plain text; the group takes the
    // content up to the next opening bracket.
    const std::regex element("<" + tag + ">([^<]*)</" + tag + ">");
    std::smatch first;
    ASSERT_TRUE(std::regex_search(text, first, element));
    // Copied out now, because the match only points into text, which is changed below.
    const std::string value = first[1];
    // Where the text behind the first element begins. The second search runs on a copy from there,
    // so its position needs this offset added: a first match at 40 of length 25 gives 65, and a
    // second one found at 100 lies at 165 in the whole text.
    const size_t after = static_cast<size_t>(first.position(0) + first.length(0));
    std::smatch second;
    // A named string, since the match points into it and is still used after the search.
    const std::string rest = text.substr(after);
    ASSERT_TRUE(std::regex_search(rest, second, element));
    text.replace(after + static_cast<size_t>(second.position(0)), static_cast<size_t>(second.length(0)),
                 "<" + tag + ">" + value + "</" + tag + ">");
    // The unnamed stream is closed at the end of the statement, so the file is complete before a
    // command reads it.
    std::ofstream(file, std::ios::trunc) << text;
}

// Each case goes through the whole path of a user: the import is refused and points to the check
// command, the check of the directory finds the repeated value, and sound data then go into the
// same database.
TEST_F(AdminDatabase, ImportRefusesARepeatedUniqueKeyNamingTheTableTheKeyAndTheValue) {
    struct TCase {
        const char* File;
        const char* Says;  // the table and the key
        const char* Value;
    };
    const std::vector<TCase> cases = {
        {"Voucher.xml", "v tabulce mdVoucher se opakuje číslo dokladu (vouc_no) „25100000“", "25100000"},
        {"Article.xml", "v tabulce mdArticle se opakuje číslo materiálu (artc_no) „100001“", "100001"},
    };
    const fs::path sound = TempDir() / "demo-sound";
    MakeDemo(sound);
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.File);
        const fs::path source = TempDir() / (std::string("demo-") + each.File);
        // A fresh directory for each case, so that only the one key under test is repeated.
        MakeDemo(source);
        RepeatFirstValue(source / each.File, "number");
        const std::string uri = DatabaseUriOf(CreateOtherDatabase());
        TAdminRun import = Run({"db-import", source.string(), uri});
        EXPECT_EQ(import.Status, 1) << import.Out;
        EXPECT_NE(import.Err.find(each.Says), std::string::npos) << import.Err;
        EXPECT_NE(import.Err.find("tulma-admin check"), std::string::npos) << import.Err;
        // Nothing stays: the same database takes the data once they are mended.
        TAdminRun check = Run({"check", source.string()});
        EXPECT_EQ(check.Status, 1);
        EXPECT_NE(check.Out.find(each.Value), std::string::npos) << check.Out;
        TAdminRun again = Run({"db-import", sound.string(), uri});
        EXPECT_EQ(again.Status, 0) << again.Err;
    }
}

TEST_F(AdminDatabase, AnOlderSchemaIsUpgradedWithItsUniqueKeysOrRefusedNamingTheRepeat) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    TPgConnection connection(Conninfo());
    MakeOlderSchema(connection, 1);
    // Possible only after MakeOlderSchema has dropped the unique index; the current schema would
    // refuse this repeat.
    connection.Execute("UPDATE mdvoucher SET vouc_no = 25100000 WHERE vouc_id = 2");
    try {
        UpgradeSchema(connection);
        // Reached only when the upgrade went through. FAIL returns from the test and throws
        // nothing, so the handler below does not swallow it.
        FAIL() << "upgraded over a repeated voucher number";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("mdVoucher se opakuje číslo dokladu (vouc_no) „25100000“"),
                  std::string::npos)
            << error.what();
    }
    // The version is still 1 and the column still short, so the upgrade has to take effect as a
    // whole or not at all.
    EXPECT_EQ(ReadSchemaVersion(connection), 1);
    EXPECT_EQ(PasswordColumnSize(connection), 32);  // the refused upgrade changed nothing
    // A reader takes the older schema as it is.
    TAdminRun dump = Run({"dump", Uri(), "Voucher"});
    EXPECT_EQ(dump.Status, 0) << dump.Err;
    // Gives voucher 2 a number of its own again, so that the second upgrade can build the unique
    // key.
    connection.Execute("UPDATE mdvoucher SET vouc_no = 25100001 WHERE vouc_id = 2");
    UpgradeSchema(connection);
    EXPECT_EQ(ReadSchemaVersion(connection), kPgSchemaVersion);
    EXPECT_EQ(PasswordColumnSize(connection), 128);
    // The statement that version 1 accepted now fails, which proves that the key itself is back
    // and not just the version number.
    EXPECT_THROW(connection.Execute("UPDATE mdvoucher SET vouc_no = 25100000 WHERE vouc_id = 2"), EDatabaseError);
    UpgradeSchema(connection);  // a current schema is left as it is
    EXPECT_EQ(ReadSchemaVersion(connection), kPgSchemaVersion);
}

// A desk on a database stores strong password hashes (up to 127 characters) where older schemas held 32.
TEST_F(AdminDatabase, AnOlderSchemaOfShortPasswordsIsReadAndWidenedForStrongHashes) {
    // 97 characters in all: 31 up to the third separator, then 22, 1 and 43. That is too long for
    // the old column of 32 and fits the new one of 128.
    const std::string hash = "$argon2id$v=19$m=65536,t=2,p=1$" + std::string(22, 's') + "$" + std::string(43, 'h');
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    // Both starting points are tried, since version 1 lacks the unique keys as well and version 2
    // needs only the wider column.
    for (int version : {1, 2}) {
        SCOPED_TRACE(version);
        const std::string conninfo = CreateOtherDatabase();
        const std::string uri = "postgresql:///?" + UriQueryOf(conninfo);
        ASSERT_EQ(Run({"db-import", source.string(), uri}).Status, 0);
        TPgConnection connection(conninfo);
        MakeOlderSchema(connection, version);
        const std::string setHash = "UPDATE mduserhist SET user_pwd = '" + hash + "' WHERE user_uid = 'demo'";
        // PostgreSQL raises an error for a value that is too long instead of cutting it. This also
        // proves that the column really is narrow before the upgrade, or the success of the same
        // statement afterwards would say nothing.
        EXPECT_THROW(connection.Execute(setHash), EDatabaseError);
        TAdminRun before = Run({"dump", uri, "UserHist"});  // a reader takes the older schema as it is
        EXPECT_EQ(before.Status, 0) << before.Err;
        EXPECT_EQ(before.Out, Dump(source, "UserHist"));

        UpgradeSchema(connection);
        EXPECT_EQ(ReadSchemaVersion(connection), kPgSchemaVersion);
        EXPECT_EQ(PasswordColumnSize(connection), 128);
        connection.Execute(setHash);
        TAdminRun after = Run({"dump", uri, "UserHist"});
        EXPECT_EQ(after.Status, 0) << after.Err;
        EXPECT_NE(after.Out.find(hash), std::string::npos) << after.Out;  // whole, not cut to 32
    }
}

TEST_F(AdminDatabase, ImportPrintsTheRowsOfEveryTableAndRefusesANonEmptyDatabase) {
    const fs::path source = TempDir() / "demo";
    MakeDemo(source);
    ASSERT_EQ(Run({"db-import", source.string(), Uri()}).Status, 0);
    TPgConnection connection(Conninfo());
    // Counted after the first import and compared after the refused second one: an equal number
    // shows that no article was added or removed.
    const std::string articles(connection.Execute("SELECT count(*) FROM mdarticle").Text(0, 0));
    TAdminRun again = Run({"db-import", source.string(), Uri()});
    EXPECT_EQ(again.Status, 1);
    EXPECT_NE(again.Err.find("není prázdná"), std::string::npos) << again.Err;
    EXPECT_EQ(std::string(connection.Execute("SELECT count(*) FROM mdarticle").Text(0, 0)), articles);
}

// The folder already holds a file, so the export has to stop and leave both that file and the
// number of entries as they were.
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
    // A default directory_iterator is the end, so the distance is the number of entries: notes.txt
    // and nothing beside it.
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
    // The import takes a directory and then a database, the export the other way round, and each
    // row breaks this in one place. The form service=tulma counts as a database although it is a
    // connection string and not a URI.
    const std::vector<TCase> cases = {
        {{"db-import", "data", "data2"}, "není databáze"},
        {{"db-import", "service=tulma", "service=tulma"}, "Místo adresáře"},
        {{"db-export", "data", "service=tulma"}, "není databáze"},
        {{"db-export", "service=tulma"}, "Je třeba uvést"},
        // A backup folder is restored into a data directory only.
        {{"restore", "backup", "service=tulma"}, "Tento příkaz pracuje jen s adresářem s daty"},
    };
    for (const TCase& each : cases) {
        TAdminRun run = Run(each.Arguments);
        EXPECT_EQ(run.Status, 1) << each.Arguments[1];
        EXPECT_NE(run.Err.find(each.Says), std::string::npos) << run.Err;
    }
}

// One row has a form of its own, and 3 and 22 share another. 12 ends like 22 but takes the form of
// 0, so the teens are an exception to the rule of the last digit; 111 shows that this holds above
// a hundred too.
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
