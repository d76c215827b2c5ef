// tulma-admin init: a new data directory the program can start from (it loads, passes the check, its
// account logs in, every voucher type can be numbered), the refusals that leave the disk as it was, a
// password that never appears anywhere, and the digest parameters taken from the program's settings.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "foundation/u_Settings.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "store/u_TableSchema.h"
#include "u_AdminFixture.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

class AdminInit : public TAdminFixture {};

TEST_F(AdminInit, CreatesEveryTableFileAndADirectoryThatPassesTheCheck) {
    // Neither "nova" nor "data" exists yet, so init has to create the parent folder as well.
    const std::string dir = (TempDir() / "nova" / "data").string();
    TAdminRun run = RunWithInput({"init", dir, "--login", "novak", "--name", "Jan Novák", "--crib-desc", "Nářaďovna"},
                                 "Heslo123\n");
    // Without --password-stdin standard input is no terminal: refused before anything is created.
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("--password-stdin"), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));

    run = RunWithInput({"init", dir, "--login", "novak", "--name", "Jan Novák", "--crib-desc", "Nářaďovna",
                        "--password-stdin"},
                       "Heslo123\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    for (const auto& schema : TableSchemas()) EXPECT_TRUE(fs::exists(fs::path(dir) / schema.FileName)) << schema.FileName;
    // The marker of a running program must not be left behind once init has ended.
    EXPECT_FALSE(fs::exists(fs::path(dir) / "tulma-running.tok"));

    // The check has to be silent apart from its one line of success, so even a mere remark about
    // the new data would fail here.
    TAdminRun check = Run({"check", dir});
    EXPECT_EQ(check.Status, 0) << check.Out << check.Err;
    EXPECT_EQ(check.Out, "V pořádku: žádný problém nebyl nalezen.\n");
}

TEST_F(AdminInit, TheNewDirectoryHoldsWhatTheProgramNeedsAndItsAccountLogsIn) {
    // The password line ends in CRLF here. The login below succeeds without the CR, so both
    // characters have to be stripped from the input.
    TAdminRun run = RunWithInput({"init", Dir(), "--login", "novak", "--name", "Jan Novák", "--desc", "vedoucí výdejny",
                                  "--crib-desc", "Nářaďovna", "--password-stdin"},
                                 "Heslo123\r\n");
    ASSERT_EQ(run.Status, 0) << run.Err;

    // The wrong password differs by a single added character and has to be refused, so the success
    // that follows means the digest was really compared.
    EXPECT_EQ(LoginError("novak", "Heslo123x"), "Uživatelské jméno nebo heslo je nesprávné");
    ASSERT_EQ(LoginError("novak", "Heslo123"), "");
    EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Name, "Jan Novák");
    EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Description, "vedoucí výdejny");

    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(1);
    ASSERT_TRUE(crib);
    EXPECT_EQ(crib->Number, 1);
    EXPECT_EQ(crib->Description, "Nářaďovna");
    // The crib alone is not enough: it also needs its storage place for unplaced items, looked up
    // here by the crib's id.
    EXPECT_TRUE(TmgrStoragePlace::Instance().GetUnplaced(1));

    std::unique_ptr<TModel_UnitOfMeasure> unit =
        TmgrUnitOfMeasure::Instance().GetById(TmgrUnitOfMeasure::Instance().GetDefaultId());
    ASSERT_TRUE(unit);
    EXPECT_EQ(unit->Abbreviation, "ks");
    EXPECT_TRUE(unit->CountsPieces);

    // Every voucher type has a subtype, and their numbers never collide.
    std::set<int32_t> numbers;
    // Walking from vtEntry to vtDiscard relies on the voucher types being consecutive numbers; a
    // type added outside that range would not be tested.
    for (int type = vtEntry; type <= vtDiscard; ++type) {
        std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(type);
        ASSERT_FALSE(subtypes->IsEmpty()) << type;
        TModel_EntryVoucher voucher;
        // ReadRow takes the row the list stands on, so one subtype is tried for each type. The
        // voucher class is the same for each type, because here the number is asked for through
        // the subtype and the year.
        voucher.SetSubtype(TmgrVoucherSubtype::Instance().ReadRow(*subtypes));
        voucher.EffectiveYear = 2024;
        TmgrVoucher::Instance().AssignVoucherNumber(voucher);
        EXPECT_EQ(std::to_string(voucher.Number).size(), 8u) << voucher.Number;
        // insert reports false for a number already in the set. The loop saves no voucher between
        // the calls, so the numbers have to differ through what the subtypes hold and not through
        // vouchers already stored.
        EXPECT_TRUE(numbers.insert(voucher.Number).second) << voucher.Number;
    }
    ASSERT_EQ(Database().mdModel().RecordCount(), 1);
    EXPECT_EQ(Database().mdModel().FieldByName("modl_id").AsInteger(), kReturnToIssueRelation);
}

TEST_F(AdminInit, RefusesAnythingButANewOrEmptyDirectoryAndLeavesItAsItWas) {
    WriteFile("data/poznamka.txt", "moje data");
    WriteFile("soubor", "x");
    struct TCase {
        std::string Dir;
        std::string Message;
    };
    // Three obstacles: a directory that holds something, a file where the directory should be, and
    // a path leading through a file. The messages are compared whole, because each has to name the
    // path as it was given.
    const std::vector<TCase> cases = {
        {Dir(), "Chyba: Adresář " + Dir() + " není prázdný; nová data lze založit jen v prázdném nebo dosud "
                "neexistujícím adresáři.\n"},
        {(TempDir() / "soubor").string(), "Chyba: „" + (TempDir() / "soubor").string() + "“ není adresář.\n"},
        {(TempDir() / "soubor" / "data").string(),
         "Chyba: Adresář nelze vytvořit: " + (TempDir() / "soubor" / "data").string() + " (část cesty není adresář)\n"},
    };
    for (const auto& each : cases) {
        TAdminRun run = RunWithInput({"init", each.Dir, "--password-stdin"}, "Heslo123\n");
        EXPECT_EQ(run.Status, 1) << each.Dir;
        EXPECT_EQ(run.Err, each.Message);
    }
    // The refusals must neither add to the directory nor touch the user's note, and the plain file
    // has to keep its content.
    EXPECT_EQ(DataFiles(), (std::vector<std::pair<std::string, std::string>>{{"poznamka.txt", "moje data"}}));
    EXPECT_EQ(ReadFile(TempDir() / "soubor"), "x");
}

TEST_F(AdminInit, ABadAccountOrPasswordCreatesNothing) {
    struct TCase {
        std::vector<std::string> Options;
        std::string Input;
        std::string Message;
    };
    // An empty line and an input without any line are told apart: the first is an empty password,
    // the second is none at all. The lengths sit just over the limit, with 11 characters in both
    // the long password and "dlouhejmeno".
    const std::vector<TCase> cases = {
        {{}, "\n", "Heslo nemůže být prázdné!"},
        {{}, "", "Na standardním vstupu není žádné heslo."},
        {{}, "12345678901\n", "Heslo může mít nejvýše 10 znaků!"},
        {{}, "heslo\tx\n", "Heslo nesmí obsahovat řídicí znaky."},
        {{}, " heslo\n", "Heslo nesmí začínat ani končit mezerou."},
        {{"--login", "dlouhejmeno"}, "Heslo123\n", "Přihlašovací jméno může mít nejvýše 10 znaků."},
        {{"--login", ""}, "Heslo123\n", "Přihlašovací jméno nesmí být prázdné."},
        {{"--login", "novak "}, "Heslo123\n", "Přihlašovací jméno nesmí začínat ani končit mezerou."},
    };
    // Folders init makes on the way go again too.
    const fs::path dir = TempDir() / "nova" / "p" / "q";
    // Options go after the fixed arguments, and cases without any use the default login. Checking
    // for "nova", the topmost of three missing folders, also catches a parent folder left behind.
    for (const auto& each : cases) {
        std::vector<std::string> arguments = {"init", dir.string(), "--password-stdin"};
        arguments.insert(arguments.end(), each.Options.begin(), each.Options.end());
        TAdminRun run = RunWithInput(arguments, each.Input);
        EXPECT_EQ(run.Status, 1) << each.Message;
        EXPECT_EQ(run.Err, "Chyba: " + each.Message + "\n");
        EXPECT_FALSE(fs::exists(TempDir() / "nova")) << each.Message;
    }
    // A ten-character password is the longest accepted.
    TAdminRun run = RunWithInput({"init", Dir(), "--password-stdin"}, "1234567890\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // No --login was given, so the account created is "admin". Logging in with all ten characters
    // shows that the password was not cut short.
    EXPECT_EQ(LoginError("admin", "1234567890"), "");
}

TEST_F(AdminInit, ThePasswordIsNeverAcceptedOnTheCommandLineNorShownNorStored) {
    // The value is tried as a separate argument and joined with "=". For the unknown option the
    // message has to name --pw without its value, since error output can end up in logs or on a
    // screen.
    const std::vector<std::pair<std::string, std::string>> options = {
        {"--password", "Chyba: Heslo nelze zadat na příkazové řádce"},
        {"--password=Tajne77", "Chyba: Heslo nelze zadat na příkazové řádce"},
        {"--pw=Tajne77", "Chyba: Neznámá volba --pw. Nápovědu vypíše „tulma-admin init --help“.\n"},
    };
    for (const auto& [option, message] : options) {
        // The password also waits on standard input, so a run that ignored the bad option could go
        // on and create data; the empty directory below rules that out.
        TAdminRun run = RunWithInput({"init", Dir(), option, "Tajne77"}, "Tajne77\n");
        EXPECT_EQ(run.Status, 1) << option;
        EXPECT_EQ(run.Err.rfind(message, 0), 0u) << run.Err;
        EXPECT_EQ(run.Err.find("Tajne77"), std::string::npos) << run.Err;
        EXPECT_TRUE(DataFiles().empty()) << option;
    }
    TAdminRun run = RunWithInput({"init", Dir(), "--password-stdin"}, "Tajne77\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out.find("Tajne77"), std::string::npos);
    EXPECT_EQ(run.Err.find("Tajne77"), std::string::npos);
    // The stored files are searched as raw bytes, so the password in plain text would be found in
    // whichever table or field it stood.
    for (const auto& [name, bytes] : DataFiles()) EXPECT_EQ(bytes.find("Tajne77"), std::string::npos) << name;
}

TEST_F(AdminInit, APasswordTypedOnATerminalIsNeverShown) {
    struct TCase {
        std::vector<std::string> Arguments;
        std::vector<std::string> Prompts;
    };
    // With --password-stdin the terminal is asked once. Without it the password is typed twice, as
    // a mistyped one could not be seen. The second case uses its own directory because init
    // refuses the one already filled by the first.
    const std::vector<TCase> cases = {
        {{"init", Dir(), "--password-stdin"}, {"Heslo: "}},
        {{"init", (TempDir() / "druha").string()}, {"Nové heslo: ", "Nové heslo znovu: "}},
    };
    for (const auto& each : cases) {
        TAdminChild child(each.Arguments, TempDir(), TAdminChild::TInput::Terminal);
        for (const auto& prompt : each.Prompts) {
            // A terminal echoes what is typed until the program turns the echo off, so the
            // password must not be sent before the prompt has appeared.
            ASSERT_TRUE(child.WaitForShown(prompt)) << prompt << " not shown: " << child.Shown();
            child.Type("Tajne77\n");
        }
        TAdminRun run = child.Finish();
        EXPECT_EQ(run.Status, 0) << child.Shown();
        // Searched after Finish, so the output has been collected up to the end of the run,
        // including anything printed after the last prompt.
        EXPECT_EQ(child.Shown().find("Tajne77"), std::string::npos) << child.Shown();
    }
    // The typed password opens the account in Dir(), so hiding it on the terminal did not alter
    // what was read.
    EXPECT_EQ(LoginError("admin", "Tajne77"), "");
}

// The settings file of the working directory is the desktop program's; the tool takes its digest parameters
// even when it names a data directory that does not exist here.
TEST_F(AdminInit, TheWorkingDirectorysSettingsLendTheirDigestParametersOnly) {
    const fs::path work = TempDir() / "jinde";
    // The data directory named in the settings differs from the one on the command line, which has
    // to win; only the three pwd values are to be used.
    WriteFile("jinde/settings/tulma.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tulma-settings><data-dir>Z:\\tulma\\data</data-dir>"
              "<pwd-multiplier>37</pwd-multiplier><pwd-modulus>1000003</pwd-modulus><pwd-offset>11</pwd-offset>"
              "</tulma-settings>\n");
    const std::string settingsBefore = ReadFile(work / "settings" / "tulma.xml");
    TAdminRun run = RunWithInput({"init", Dir(), "--password-stdin"}, "Prvni1\n", {work, {}});
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The account is added in a separate run, so both commands have to take the parameters from
    // the settings for the two logins at the end to succeed.
    run = RunWithInput({"user", "add", Dir(), "novak", "--name", "Jan Novák", "--password-stdin"}, "Druhy2\n",
                       {work, {}});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(ReadFile(work / "settings" / "tulma.xml"), settingsBefore);

    // The test itself still uses its own parameters, so the right password has to fail first; that
    // shows the stored digest was made with others. After the same three values are set, both
    // accounts open. The order matters, as this check would fail once they are set.
    EXPECT_EQ(LoginError("admin", "Prvni1"), "Uživatelské jméno nebo heslo je nesprávné");
    GetSettings().SetPasswordDigestParameters(37, 1000003, 11);
    EXPECT_EQ(LoginError("admin", "Prvni1"), "");
    EXPECT_EQ(LoginError("novak", "Druhy2"), "");
}

}  // namespace
}  // namespace tulma::testsupport
