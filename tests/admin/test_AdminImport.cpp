// tulma-admin import: a list brought in from a file into a data directory made by init, the mapping changed
// on the command line, refused rows leaving the directory as it was, and the summary's Czech plurals.
#include <gtest/gtest.h>

#include <fstream>

#include "managers/u_mgr_Article.h"
#include "store/u_dmDatabase.h"
#include "u_AdminFixture.h"
#include "u_admin_Import.h"

namespace tulma::testsupport {
namespace {

// The constructor creates a complete data directory, so each test starts from what init delivers
// and the imports can refer to its default unit "ks". File puts the list into TempDir(), outside
// the data directory, so it does not show up in DataFiles().
class AdminImport : public TAdminFixture {
protected:
    AdminImport() { InitDataDir("admin", "Heslo123"); }
    std::string File(const std::string& name, const std::string& text) {
        const std::filesystem::path path = TempDir() / name;
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before its path is handed to the tool.
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }
};

// One, two to four, and everything else take different forms. 22 takes the form of 5 and not that
// of 2, so the choice depends on the whole number and not on its last digit.
TEST(AdminImportCounts, TheSummaryUsesTheCzechPluralForms) {
    EXPECT_EQ(admin::RecordCountText(0), "0 záznamů");
    EXPECT_EQ(admin::RecordCountText(1), "1 záznam");
    EXPECT_EQ(admin::RecordCountText(2), "2 záznamy");
    EXPECT_EQ(admin::RecordCountText(4), "4 záznamy");
    EXPECT_EQ(admin::RecordCountText(5), "5 záznamů");
    EXPECT_EQ(admin::RecordCountText(22), "22 záznamů");
}

TEST_F(AdminImport, ArticlesAreStoredWithTheMappingChangedOnTheCommandLine) {
    // The third row has no number, and both the column names Kód and Označení are tied to fields
    // by --map, while MJ and Cena are left to be recognised by themselves.
    const std::string file = File("katalog.csv", "Kód;Označení;MJ;Cena\n501;Kladivo;ks;250,5\n502;Pilník;ks;89\n;Páska;ks;12\n");
    // A target may be given as the column name (artc_no) or as the Czech label (Název). The source
    // column is found regardless of letter case: "označení" is reported under the file's own
    // spelling.
    TAdminRun run = Run({"import", "articles", file, Dir(), "--map", "Kód=artc_no", "--map", "označení=Název"});
    ASSERT_EQ(run.Status, 0) << run.Err << run.Out;
    EXPECT_NE(run.Out.find("„Označení“ → Název (artc_nm)\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Nově uloženo: 3 záznamy; změněno: 0 záznamů; přeskočeno: 0 záznamů; odmítnuto: 0 záznamů.\n"),
              std::string::npos)
        << run.Out;
    // The tool changed the files, while the managers below read the database loaded in the test,
    // so it has to be loaded again first.
    ReloadDatabase();
    // The row without a number gets 503, the one following the highest number in the list.
    EXPECT_EQ(TmgrArticle::Instance().GetByNumber(503)->Name, "Páska");
    EXPECT_DOUBLE_EQ(TmgrArticle::Instance().GetByNumber(501)->Price, 250.5);

    // With --update, 501 and 502 are found by number and changed. The row without a number cannot
    // be matched to the article it created earlier, so it counts as new again: 1 new, 2 changed.
    run = Run({"import", "articles", file, Dir(), "--map", "Kód=artc_no", "--map", "Označení=Název", "--update"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Nově uloženo: 1 záznam; změněno: 2 záznamy;"), std::string::npos) << run.Out;
    EXPECT_EQ(Run({"check", Dir()}).Status, 0);
}

TEST_F(AdminImport, RefusedRowsAreListedWrittenOutAndNothingIsStored) {
    const auto before = DataFiles();
    // Row 501 is good and only 502 names an unknown unit, yet without --accepted-only one refused
    // row holds back the good one too. Row numbers count the header as 1, so Pilník is reported as
    // row 3.
    const std::string file = File("katalog.csv", "Číslo;Název;Měrná j.\n501;Kladivo;ks\n502;Pilník;krabice\n");
    const std::string refused = (TempDir() / "odmitnute.csv").string();
    TAdminRun run = Run({"import", "articles", file, Dir(), "--refused", refused});
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Out.find("Řádek 3, Měrná j.: Neznámá měrná jednotka „krabice“.\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("Odmítnuto: 1 záznam. Nic nebylo uloženo"), std::string::npos) << run.Out;
    EXPECT_EQ(DataFiles(), before) << "no table file, journal or token changed";
    std::ifstream in(refused);
    std::string header;
    std::getline(in, header);
    // The refused rows are written with a UTF-8 byte order mark, the original header and an added
    // column for the reason. getline removes only the LF, so the CR left at the end shows that
    // lines end in CRLF.
    EXPECT_EQ(header, "\xEF\xBB\xBF" "Číslo;Název;Měrná j.;Důvod odmítnutí\r");

    // The same list now stores 501 and counts 502 as refused, and the status is 0 although a row
    // was turned down.
    run = Run({"import", "articles", file, Dir(), "--accepted-only"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Nově uloženo: 1 záznam; změněno: 0 záznamů; přeskočeno: 0 záznamů; odmítnuto: 1 záznam.\n"),
              std::string::npos)
        << run.Out;
}

TEST_F(AdminImport, BadCommandLinesAreRefusedInCzech) {
    const std::string file = File("seznam.csv", "Zkratka;Název\nVÝR;Výroba\n");
    struct TCase {
        std::vector<std::string> Args;
        const char* Error;
    };
    // "Zkratka=" with nothing after the sign takes the column out of the mapping, which leaves a
    // required field without a source. The path with .txt added names a file that was not created,
    // so the extension is judged before the file is looked for.
    for (const TCase& c : {TCase{{"import", "zbozi", file, Dir()}, "Neznámý druh importu „zbozi“"},
                           TCase{{"import", "departments", file}, "Je třeba uvést DRUH, SOUBOR a ADRESÁŘ"},
                           TCase{{"import", "departments", file, Dir(), "--update", "--skip"}, "se vylučují"},
                           TCase{{"import", "departments", file, Dir(), "--map", "Jiný=Název"}, "Soubor nemá sloupec „Jiný“"},
                           TCase{{"import", "departments", file, Dir(), "--map", "Zkratka="},
                                 "Povinné pole „Zkratka“ není přiřazeno žádnému sloupci."},
                           TCase{{"import", "departments", file + ".txt", Dir()}, "umím číst jen soubory .csv a .xlsx"}}) {
        SCOPED_TRACE(c.Error);
        TAdminRun run = Run(c.Args);
        EXPECT_EQ(run.Status, 1);
        EXPECT_NE(run.Err.find(c.Error), std::string::npos) << run.Err;
    }
    // The same file and directory import once the arguments are right, so the refusals above were
    // due to the command lines alone.
    TAdminRun run = Run({"import", "departments", file, Dir()});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("Nově uloženo: 1 záznam;"), std::string::npos);
}

}  // namespace
}  // namespace tulma::testsupport
