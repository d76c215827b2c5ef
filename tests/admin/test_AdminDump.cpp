// tulma-admin dump: the CSV of a table as it stands in memory, the table list, the errors, and that a dump
// leaves the data directory exactly as it found it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "store/u_CommitJournal.h"
#include "u_AdminRunner.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Tests share two steps: put tables into DataDir() with WriteTable, then run the tool through Run
// and judge its Status, Out and Err. The tool has to load those files itself, so the expected text
// covers the reading of the XML as well as the printing.
class AdminDump : public TTestDatabase {
protected:
    TAdminRun Run(const std::vector<std::string>& arguments) { return RunAdmin(arguments, TempDir()); }
    std::string Dir() const { return DataDir().string(); }

    // Two records chosen for their awkward values: the first has commas and quotes in the name, a
    // line break in the note, a decimal comma and a lifespan that is no number; the second leaves
    // out several fields. Several tests below rely on there being exactly two, and on "Rukavice"
    // occurring in the first, so a change here has to be carried over to them.
    void WriteArticles() {
        WriteTable(TTableId::Article,
                   {{{"id", "1"}, {"name", "Rukavice pracovní, kožené \"Ardon\""}, {"number", "100001"},
                     {"note", "řádek 1\nřádek 2"}, {"manufacturer", "Červa"}, {"type-code", "0"}, {"uom-id", "1"},
                     {"price", "12,5"}, {"sort_code", "3"}, {"lifespan", "x"}},
                    {{"id", "2"}, {"name", "Vrták HSS 8 mm"}, {"number", "100002"}, {"type-code", "0"},
                     {"uom-id", "1"}, {"price", "38.9"}}});
    }
};

// Rows end in CRLF, while the bare LF inside the quoted note is kept as it was stored. The second
// record has no sort_code and comes out with 0 and its description "Bez revize"; the first has 3
// and gets "OOP s expirací". Neither description is in the XML.
TEST_F(AdminDump, PrintsTheTableAsItStandsInMemoryAsQuotedCsv) {
    WriteArticles();
    TAdminRun run = Run({"dump", Dir(), "Article"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Err, "");
    // The amount read with a comma, the derived sort name, the unparsable lifespan as 0, the missing
    // fields empty; commas, quotes and line breaks quoted.
    EXPECT_EQ(run.Out,
              "artc_id,artc_no,artc_nm,artc_manufacturer,artc_model,artc_typespec,artc_note,artc_type_cd,uom_id,"
              "artc_price,artc_sort_cd,artc_sort_desc,artc_lifespan\r\n"
              "1,100001,\"Rukavice pracovní, kožené \"\"Ardon\"\"\",Červa,,,\"řádek 1\nřádek 2\",0,1,12.5,3,"
              "OOP s expirací,0\r\n"
              "2,100002,Vrták HSS 8 mm,,,,,0,1,38.9,0,Bez revize,0\r\n");
}

// Piece 7 has no exp-date and no exp-no, so loading fills in 01.01.2050 and 0. Piece 8 gives the
// date as 5.6.2025 and it is printed padded, 05.06.2025. A missing state-code or artc-id has no
// such default and stays empty.
TEST_F(AdminDump, PrintsDatesInTheirTextFormAndLoadDefaults) {
    WriteTable(TTableId::Piece, {{{"id", "7"}, {"number", "3"}, {"state-code", "1"}, {"artc-id", "2"}},
                                 {{"id", "8"}, {"number", "4"}, {"exp-date", "5.6.2025"}, {"exp-no", "2"}}});
    TAdminRun run = Run({"dump", Dir(), "Piece"});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out,
              "pice_id,pice_no,pice_asset_no,pice_serial_no,pice_note,pice_state_cd,pice_exp_dt,pice_toexp_no,"
              "artc_id,tocr_id\r\n"
              "7,3,,,,1,01.01.2050,0,2,\r\n"
              "8,4,,,,,05.06.2025,2,,\r\n");
}

TEST_F(AdminDump, FindsATableByFileOrTableNameInAnyLetterCase) {
    WriteArticles();
    // The names cover the file name without its extension and the table name with its md prefix,
    // in mixed, lower and upper case. Only Article is given records here, so the other tables are
    // recognised by their header line. VoucherNote is matched on two columns.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Article", "artc_id,"},  {"article", "artc_id,"},   {"mdArticle", "artc_id,"}, {"MDARTICLE", "artc_id,"},
        {"UOM", "uom_id,"},       {"uom", "uom_id,"},        {"mdUom", "uom_id,"},
        {"VouchersRltd", "vcrl_id,"}, {"mdvouchersrltd", "vcrl_id,"}, {"VoucherNote", "vouc_id,vcnt_type,"},
    };
    for (const auto& [name, header] : cases) {
        TAdminRun run = Run({"dump", Dir(), name});
        EXPECT_EQ(run.Status, 0) << name << ": " << run.Err;
        // rfind with position 0 can match only at the very start, which makes it a prefix test.
        // The comma closing each expected header stops a longer column name from passing.
        EXPECT_EQ(run.Out.rfind(header, 0), 0u) << name << ": " << run.Out;
    }
}

// The expected list is built from TableSchemas(), so it demands the schema's order and takes in a
// newly added table without a change here. Tables that were given no records have to be listed
// too, with 0.
TEST_F(AdminDump, WithoutATableListsEveryTableWithItsRecordCount) {
    WriteArticles();
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}}});
    TAdminRun run = Run({"dump", Dir()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::string expected = "Tabulka,Soubor,Počet záznamů\r\n";
    for (const auto& schema : TableSchemas()) {
        int count = schema.Id == TTableId::Article ? 2 : schema.Id == TTableId::Uom ? 1 : 0;
        expected += std::string(schema.TableName) + "," + schema.FileName + "," + std::to_string(count) + "\r\n";
    }
    EXPECT_EQ(run.Out, expected);
}

TEST_F(AdminDump, RefusesBadCommandLinesAndUnreadableDataWithACzechError) {
    WriteArticles();
    // This folder exists but its Voucher.xml holds an id that is not a number. The load itself has
    // to fail, and the error has to give the full path of the offending file.
    const fs::path broken = TempDir() / "broken";
    fs::create_directory(broken);
    WriteFile("broken/Voucher.xml", "<vouchers><voucher><id>neni cislo</id></voucher></vouchers>");
    const std::string missing = (TempDir() / "neexistuje").string();
    struct TCase {
        std::vector<std::string> Arguments;
        std::string Message;
    };
    // A message ending in a line break fixes the whole error text, because the loop compares the
    // start and then requires the only line break to be the last character. The others fix just
    // the beginning and leave the rest of the line open. A missing directory gives the same answer
    // with and without a table name.
    const std::vector<TCase> cases = {
        {{"dump", missing, "Article"}, "Chyba: Adresář s daty nebyl nalezen: " + missing + "\n"},
        {{"dump", missing}, "Chyba: Adresář s daty nebyl nalezen: " + missing + "\n"},
        {{"dump", Dir(), "Zboží"}, "Chyba: Neznámá tabulka „Zboží“."},
        {{"dump", Dir(), "Article.xml"}, "Chyba: Neznámá tabulka „Article.xml“."},
        {{"dump"}, "Chyba: Není uveden adresář s daty. Nápovědu vypíše „tulma-admin dump --help“.\n"},
        {{"dump", Dir(), "Article", "navíc"}, "Chyba: Příliš mnoho argumentů."},
        {{"vypis"}, "Chyba: Neznámý příkaz „vypis“."},
        {{}, "Chyba: Není uveden příkaz."},
        {{"dump", broken.string(), "Voucher"}, "Chyba: Chyba v souboru " + (broken / "Voucher.xml").string()},
    };
    for (const auto& each : cases) {
        TAdminRun run = Run(each.Arguments);
        // The command line is put together again only to label a failure; the case without
        // arguments gets "(none)".
        std::string line = each.Arguments.empty() ? "(none)" : each.Arguments[0];
        for (size_t i = 1; i < each.Arguments.size(); ++i) line += " " + each.Arguments[i];
        EXPECT_EQ(run.Status, 1) << line;
        EXPECT_EQ(run.Out, "") << line;
        EXPECT_EQ(run.Err.rfind(each.Message, 0), 0u) << line << " printed: " << run.Err;
        // With an empty Err both sides would be npos and agree, but the prefix comparison above
        // has already failed by then.
        EXPECT_EQ(run.Err.find('\n'), run.Err.size() - 1) << line << " printed more than one line: " << run.Err;
    }
}

TEST_F(AdminDump, HelpIsCzechAndEndsWell) {
    TAdminRun program = Run({"--help"});
    EXPECT_EQ(program.Status, 0);
    EXPECT_NE(program.Out.find("Použití: tulma-admin PŘÍKAZ"), std::string::npos) << program.Out;
    EXPECT_NE(program.Out.find("  dump "), std::string::npos) << program.Out;
    // Either spelling counts as a request for help when it comes straight after the command, and
    // then no directory is needed.
    for (const char* help : {"--help", "-h"}) {
        TAdminRun dump = Run({"dump", help});
        EXPECT_EQ(dump.Status, 0);
        EXPECT_EQ(dump.Out.rfind("Použití: tulma-admin dump ADRESÁŘ|DATABÁZE [TABULKA]\n", 0), 0u) << dump.Out;
        EXPECT_EQ(dump.Err, "");
    }
    // Further on, "-h" is an argument: here a table name.
    WriteArticles();
    TAdminRun table = Run({"dump", Dir(), "-h"});
    EXPECT_EQ(table.Status, 1);
    EXPECT_EQ(table.Err.rfind("Chyba: Neznámá tabulka „-h“.", 0), 0u) << table.Err;
}

// On Linux /dev/full accepts being opened but fails writes with "no space left". The table loads
// normally, so the failure can only come from the output, and it has to reach the exit status
// instead of being lost when the stream is flushed.
TEST_F(AdminDump, AResultThatCannotBeWrittenIsAFailure) {
    WriteArticles();
    TAdminRun run = RunAdmin({"dump", Dir(), "Article"}, TempDir(), {{}, "/dev/full"});
    EXPECT_EQ(run.Status, 1);
    EXPECT_EQ(run.Err, "Chyba: Výstup se nepodařilo zapsat.\n");
}

// Binary mode and a copy of the whole stream buffer keep line ends and any other bytes unchanged,
// so two snapshots differ if the content does.
std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Names, contents and modification times of every entry, and the folder's own time.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> entries;
    // The key "." cannot clash with an entry, since directory_iterator skips the dot entries. The
    // folder's own time gives away a file that was created and deleted again during a run, which
    // the list of entries alone would not show.
    entries["."] = std::to_string(fs::last_write_time(dir).time_since_epoch().count());
    for (const auto& entry : fs::directory_iterator(dir)) {
        std::string state = std::to_string(fs::last_write_time(entry.path()).time_since_epoch().count()) + "|" +
                            FileBytes(entry.path());
        entries[entry.path().filename().string()] = state;
    }
    return entries;
}

TEST_F(AdminDump, WritesNothingAndLeavesAnUnfinishedCommitAsItIs) {
    WriteArticles();
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}}});
    // A commit that died right after its record was written: Article.xml still holds the old records,
    // Article.xml.new the committed ones.
    try {
        // The callback is told of each step and throws at RecordWritten, which leaves Complete()
        // before the later steps are carried out. An int is thrown so that the catch below takes
        // this planned stop and nothing derived from std::exception.
        TCommitJournal journal(DataDir(), [](const TCommitStep& step) {
            if (step.Kind == TCommitStepKind::RecordWritten) throw 0;  // the process dies here
        });
        journal.Stage("Article.xml", [](TDurableFileWriter& out) {
            out.Append(TableXml("articles", "article", {{{"id", "9"}, {"name", "Brýle ochranné čiré"}}}));
        });
        journal.Complete();
        // Reached only if no RecordWritten step was reported; without it the test would go on with
        // a commit that had finished.
        FAIL() << "the commit was expected to stop";
    } catch (int) {
    }
    // Taken after the journal object has been destroyed by the unwinding, so anything its
    // destructor does on disk is already part of the starting state.
    const auto before = Snapshot(DataDir());
    ASSERT_TRUE(before.count("Article.xml.new")) << "the unfinished commit was not set up";

    TAdminRun article = Run({"dump", Dir(), "article"});
    TAdminRun list = Run({"dump", Dir()});

    ASSERT_EQ(article.Status, 0) << article.Err;
    // The dump has to show the committed record 9 from Article.xml.new and not the old articles,
    // and the list has to count 1 instead of 2. Record 9 has no number, hence the two commas after
    // its id.
    EXPECT_NE(article.Out.find("\r\n9,,Brýle ochranné čiré,"), std::string::npos) << article.Out;
    EXPECT_EQ(article.Out.find("Rukavice"), std::string::npos) << article.Out;
    ASSERT_EQ(list.Status, 0) << list.Err;
    EXPECT_NE(list.Out.find("mdArticle,Article.xml,1\r\n"), std::string::npos) << list.Out;
    // Reading the committed state must not finish the commit on disk: the .new file, the journal's
    // record and the timestamps all have to be the same as before both runs.
    EXPECT_EQ(Snapshot(DataDir()), before);
}

}  // namespace
}  // namespace tulma::testsupport
