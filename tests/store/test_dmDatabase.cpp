/*
 * Exercises the store end to end: XML table files are put into a data directory, loaded, changed
 * in memory, committed, and compared with the files or with a second load. Commit makes changes
 * durable through a journal, while Checkpoint writes the table files, so tests that read a file
 * back after a commit call Checkpoint or Close first. The Changed flag of a table decides what is
 * stored and what Rollback reloads. The search indexes are built at the end of a load and hold
 * record numbers, so code that alters a table must keep them in step. Error tests compare whole
 * messages, including the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_ProgressBroker.h"
#include "foundation/u_Settings.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Fixture of the store tests. The database, its data directory and the file helpers come from the
// base class; the members here shorten the steps that recur in the tests.
class DataStore : public TTestDatabase {
protected:
    // Appends a record to a table of the store through the usual append, assign, post sequence.
    void AppendRecord(TMemTable& table, const std::vector<std::pair<std::string, std::string>>& values) {
        // Values are given as text and converted by the field they go to, so "2.5" fills a number
        // field and "3.4.2025" a date field. Fields not named in the list stay null.
        table.Append();
        for (const auto& [field, value] : values) table.FieldByName(field).SetAsString(value);
        table.Post();
    }
    // Turns a failed load into text that EXPECT_EQ can compare. A load that succeeds gives "(no
    // error)", so a test expecting a failure shows a readable mismatch. An exception of another
    // type than Exception is not caught here.
    std::string LoadError() {
        try {
            ReloadDatabase();
        } catch (const Exception& error) {
            return error.Message();
        }
        return "(no error)";
    }
    std::string Path(const std::string& fileName) const { return (DataDir() / fileName).string(); }
};

}  // namespace

TEST_F(DataStore, AnEmptyDataDirectoryLoadsEmptyTablesAndWritesOnlyWhatChanges) {
    ReloadDatabase();
    EXPECT_TRUE(Database().IsLoaded());
    for (const auto& schema : TableSchemas()) {
        EXPECT_TRUE(Database().Table(schema.Id).IsEmpty()) << schema.TableName;
        EXPECT_FALSE(Database().Table(schema.Id).Changed) << schema.TableName;
    }
    // With no table changed, Commit leaves the directory empty: not even the state file is
    // created.
    Database().Commit();
    EXPECT_TRUE(std::filesystem::is_empty(DataDir()));

    AppendRecord(Database().mdToolcrib(), {{"tocr_id", "1"}, {"tocr_no", "1"}, {"tocr_desc", "Hlavní výdejna"}});
    EXPECT_TRUE(Database().mdToolcrib().Changed);
    Database().Commit();
    EXPECT_FALSE(Database().mdToolcrib().Changed);
    // Close comes before the listing because the journal file must be gone by then: the expected
    // list names the table file and the state, but no journal.
    Database().Close();
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) files.push_back(entry.path().filename());
    // Directory iteration has no defined order, so the names are sorted before the comparison.
    std::sort(files.begin(), files.end());
    EXPECT_EQ(files, (std::vector<std::string>{"Toolcrib.xml", "tulma-state.xml"}))
        << "the table file of the changed table, and the state naming the data set and the journal record it holds";
    EXPECT_NE(ReadTableFile("Toolcrib.xml").find("<toolcribs>\n\t<toolcrib>\n\t\t<id>1</id>\n\t\t<number>1</number>\n"
                                                 "\t\t<desc>Hlavní výdejna</desc>\n\t</toolcrib>\n</toolcribs>"),
              std::string::npos)
        << ReadTableFile("Toolcrib.xml");
}

TEST_F(DataStore, ReloadAllTakesTheDataDirectoryItIsGiven) {
    const std::filesystem::path other = TempDir() / "other";
    std::filesystem::create_directory(other);
    {
        std::ofstream file(other / "Toolcrib.xml");
        file << "<toolcribs><toolcrib><id>5</id><number>5</number><desc>Jiná</desc></toolcrib></toolcribs>";
    }
    // The explicit directory overrides the configured one for this load alone. The last check
    // makes sure the configured directory has not been replaced by it.
    Database().ReloadAll(other, TOpenMode::ReadOnly);
    EXPECT_TRUE(Database().IsLoaded());
    EXPECT_EQ(Database().DataDir(), std::filesystem::absolute(other));
    EXPECT_EQ(Database().mdToolcrib().RecordCount(), 1);
    EXPECT_TRUE(Database().IsReadOnly());
    EXPECT_EQ(GetSettings().DataDir(), DataDir().string()) << "the settings are left as they are";
}

TEST_F(DataStore, RecordTagsAreCheckedExceptInArticleAndArticleRecord) {
    // Article counts the item element as a record, and ArticleRecord accepts card; the root
    // element x does no harm either. Cart skips basket, so three elements give two records.
    WriteTableFile("Article.xml", "<articles><article><id>1</id></article><item><id>2</id></item></articles>");
    WriteTableFile("ArticleRecord.xml", "<x><card><id>5</id></card></x>");
    WriteTableFile("Cart.xml", "<carts><cart><id>1</id></cart><basket><id>2</id></basket><cart><id>3</id></cart></carts>");
    ReloadDatabase();
    EXPECT_EQ(Database().mdArticle().RecordCount(), 2);
    EXPECT_EQ(Database().mdArticleRecord().RecordCount(), 1);
    EXPECT_EQ(Database().mdCart().RecordCount(), 2);
    // The last record has id 3, which shows that reading goes on after the skipped element instead
    // of stopping there.
    Database().mdCart().Last();
    EXPECT_EQ(Database().mdCart().FieldByName("cart_id").AsInteger(), 3);
}

TEST_F(DataStore, ArticleDefaultsAndTheDerivedSortName) {
    struct Case { TRecordXml record; int sortCode; const char* sortName; int lifespan; };
    // Codes that are not usable numbers, "x" and "99999", fall back to 0 and its name. The 9 is
    // different: it is kept as a number but has no name, so the name is empty. A lifespan that is
    // absent or does not parse becomes 0 rather than ending the load.
    const std::vector<Case> cases = {
        {{{"id", "1"}}, 0, "Bez revize", 0},
        {{{"id", "2"}, {"sort_code", "3"}, {"lifespan", "12"}}, 3, "OOP s expirací", 12},
        {{{"id", "3"}, {"sort_code", "1"}}, 1, "S revizí", 0},
        {{{"id", "4"}, {"sort_code", "x"}, {"lifespan", "dva"}}, 0, "Bez revize", 0},
        {{{"id", "5"}, {"sort_code", "9"}}, 9, "", 0},
        {{{"id", "6"}, {"sort_code", "99999"}}, 0, "Bez revize", 0},
    };
    std::vector<TRecordXml> records;
    for (const auto& c : cases) records.push_back(c.record);
    WriteTable(TTableId::Article, records);
    ReloadDatabase();
    TMemTable& articles = Database().mdArticle();
    ASSERT_EQ(articles.RecordCount(), static_cast<int>(cases.size()));
    for (size_t i = 0; i < cases.size(); ++i) {
        // Record numbers start at 1, the case index at 0.
        articles.SetRecNo(static_cast<int>(i) + 1);
        EXPECT_EQ(articles.FieldByName("artc_sort_cd").AsInteger(), cases[i].sortCode) << i;
        EXPECT_EQ(articles.FieldByName("artc_sort_desc").AsString(), cases[i].sortName) << i;
        EXPECT_EQ(articles.FieldByName("artc_lifespan").AsInteger(), cases[i].lifespan) << i;
    }
    // The derived name is never written.
    articles.Edit();
    // An Edit and Post without an assignment is enough to mark the table changed. That makes
    // Checkpoint rewrite the file, so the search below looks at text the store produced and not at
    // the input of the test.
    articles.Post();
    Database().Commit();
    Database().Checkpoint();
    EXPECT_EQ(ReadTableFile("Article.xml").find("Bez revize"), std::string::npos);
}

TEST_F(DataStore, AmountsAcceptCommaAndBlankButPlainFloatsKeepNull) {
    // Covers the three ways an amount can be present: comma or point as decimal separator, empty,
    // and blanks only. The second record has no cart-am element at all, which is the one case that
    // leaves an amount null.
    WriteTable(TTableId::ArticleRecord, {{{"id", "1"}, {"avail-am", "1,5"}, {"cart-am", "1.5"}, {"total-am", ""}},
                                         {{"id", "2"}, {"avail-am", "  "}}});
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"maxload", ""}, {"volume", "2.25"}}});
    ReloadDatabase();
    TMemTable& cards = Database().mdArticleRecord();
    cards.First();
    EXPECT_EQ(cards.FieldByName("artr_avail_am").AsFloat(), 1.5);
    EXPECT_EQ(cards.FieldByName("artr_cart_am").AsFloat(), 1.5);
    EXPECT_FALSE(cards.FieldByName("artr_total_am").IsNull()) << "an empty amount is 0, not null";
    cards.Next();
    EXPECT_FALSE(cards.FieldByName("artr_avail_am").IsNull());
    EXPECT_TRUE(cards.FieldByName("artr_cart_am").IsNull()) << "an amount that does not occur stays null";
    TMemTable& places = Database().mdStoragePlace();
    // The same empty element that gives an amount of 0 gives null in a plain float field such as
    // maxload.
    EXPECT_TRUE(places.FieldByName("stpl_maxload").IsNull());
    EXPECT_EQ(places.FieldByName("stpl_volume").AsFloat(), 2.25);
}

TEST_F(DataStore, PieceExpiryDefaultsAndIsWrittenBack) {
    WriteTable(TTableId::Piece, {{{"id", "1"}, {"number", "7"}}, {{"id", "2"}, {"exp-date", "3.4.2025"}, {"exp-no", "2"}}});
    ReloadDatabase();
    TMemTable& pieces = Database().mdPiece();
    pieces.First();
    EXPECT_EQ(pieces.FieldByName("pice_exp_dt").AsDateTime(), TDateTime::EncodeDate(2050, 1, 1));
    EXPECT_EQ(pieces.FieldByName("pice_toexp_no").AsInteger(), 0);
    // Touching the first record rewrites the whole table, so the second one is normalised too: it
    // was read as 3.4.2025 and is written as 03.04.2025. The default expiry date of the first
    // record also becomes a stored value this way.
    pieces.Edit();
    pieces.Post();
    Database().Commit();
    Database().Checkpoint();
    std::string file = ReadTableFile("Piece.xml");
    EXPECT_NE(file.find("<exp-date>01.01.2050</exp-date>"), std::string::npos) << file;
    EXPECT_NE(file.find("<exp-date>03.04.2025</exp-date>"), std::string::npos) << file;
}

TEST_F(DataStore, VoucherValidIsNotReadAndZeroDatesAreWrittenEmpty) {
    // Two routes lead to an empty date element: 30.12.1899, the zero day of TDateTime, read from
    // the file for end-date, and a zero value assigned in memory for exp-date. The loaded zero
    // date is not null; it is the writing that leaves it out. The T in valid is not read, so the
    // rewritten file holds an empty element there.
    WriteTable(TTableId::Voucher, {{{"id", "1"}, {"valid", "T"}, {"date", "01.02.2024"}, {"end-date", "30.12.1899"},
                                    {"exp-date", ""}, {"out-am", "2"}, {"wrkr-id", "-1"}}});
    ReloadDatabase();
    TMemTable& vouchers = Database().mdVoucher();
    EXPECT_TRUE(vouchers.FieldByName("vouc_valid").IsNull());
    EXPECT_FALSE(vouchers.FieldByName("vouc_end_dt").IsNull());
    vouchers.Edit();
    vouchers.FieldByName("vouc_exp_dt").SetAsDateTime(TDateTime());
    vouchers.Post();
    Database().Commit();
    Database().Checkpoint();
    std::string file = ReadTableFile("Voucher.xml");
    for (const char* element : {"<valid />", "<end-date />", "<exp-date />", "<date>01.02.2024</date>",
                                "<out-am>2</out-am>", "<wrkr-id>-1</wrkr-id>", "<note />"})
        EXPECT_NE(file.find(element), std::string::npos) << element << "\n" << file;
}

TEST_F(DataStore, FieldElementsInAnyOrderUnknownTagsIgnoredLastRepeatWins) {
    WriteTableFile("Worker.xml",
                   "<?xml version=\"1.0\"?>\n<anything>\n  <worker>\n    <valid>T</valid>\n    <shoe-size>44</shoe-size>\n"
                   "    <number>12</number>\n    <lastname>Novák</lastname>\n    <lastname>Dvořák</lastname>\n"
                   "    <id>3</id>\n  </worker>\n</anything>\n");
    // The name of the root element does not matter here, and id may come last. The repeated
    // lastname ends as Dvořák because a later element overwrites an earlier one, while a first
    // name that does not occur stays null.
    ReloadDatabase();
    TMemTable& workers = Database().mdWorker();
    ASSERT_EQ(workers.RecordCount(), 1);
    EXPECT_EQ(workers.FieldByName("wrkr_id").AsInteger(), 3);
    EXPECT_EQ(workers.FieldByName("wrkr_no").AsInteger(), 12);
    EXPECT_EQ(workers.FieldByName("wrkr_last_nm").AsString(), "Dvořák");
    EXPECT_TRUE(workers.FieldByName("wrkr_first_nm").IsNull());
}

TEST_F(DataStore, SingleByteCodePageFilesLoadAsTheSameTexts) {
    // "Žluťoučký kůň" in windows-1250.
    const std::string cp1250 = "\x8Elu\x9Dou\xE8k\xFD k\xF9\xF2";
    // The bytes are joined in as a separate constant. A hex escape in C++ takes in all hex digits
    // that follow it, so a letter from a to f right after one would change the byte.
    WriteTableFile("Worker.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><workers><worker><id>1</id>"
                                 "<lastname>" + cp1250 + "</lastname></worker></workers>");
    ReloadDatabase();
    EXPECT_EQ(Database().mdWorker().FieldByName("wrkr_last_nm").AsString(), "Žluťoučký kůň");
}

TEST_F(DataStore, TextsAndNumbersSurviveAWriteAndReload) {
    ReloadDatabase();
    // The values are chosen to be lost easily: markup characters, spaces at both ends, a CR LF
    // pair, fifteen decimal digits and a negative key.
    AppendRecord(Database().mdArticle(), {{"artc_id", "1"}, {"artc_no", "123"}, {"artc_nm", "Šroub <M8> & matice"},
                                          {"artc_note", "  dva řádky\r\na mezery  "}, {"artc_price", "0.333333333333333"},
                                          {"artc_sort_cd", "2"}, {"uom_id", "-4"}});
    AppendRecord(Database().mdArticle(), {{"artc_id", "2"}, {"artc_price", "1E20"}});
    Database().Commit();
    // No Checkpoint comes before this reload, so the committed records must be found whether or
    // not the table file has been written.
    ReloadDatabase();
    TMemTable& articles = Database().mdArticle();
    articles.First();
    EXPECT_EQ(articles.FieldByName("artc_nm").AsString(), "Šroub <M8> & matice");
    EXPECT_EQ(articles.FieldByName("artc_note").AsString(), "  dva řádky\r\na mezery  ");
    EXPECT_EQ(articles.FieldByName("artc_price").AsString(), "0.333333333333333");
    // This name was not assigned above; the load derives it again from sort code 2.
    EXPECT_EQ(articles.FieldByName("artc_sort_desc").AsString(), "OOP bez expirace");
    EXPECT_EQ(articles.FieldByName("uom_id").AsInteger(), -4);
    EXPECT_TRUE(articles.FieldByName("artc_model").IsNull());
    articles.Next();
    EXPECT_EQ(articles.FieldByName("artc_price").AsFloat(), 1e20);
}

TEST_F(DataStore, AValueThatDoesNotParseEndsTheLoadNamingFileRecordAndField) {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}}, {{"id", "2"}, {"number", "dvě"}}, {{"id", "3"}}});
    EXPECT_EQ(LoadError(), "Chyba v souboru " + Path("Toolcrib.xml") +
                               ", záznam 2, element „number“: Hodnota 'dvě' není platné celé číslo (pole tocr_no)");
    EXPECT_FALSE(Database().IsLoaded());
    // The first record was complete before the second failed, and the third is not reached, so the
    // count is 1.
    EXPECT_EQ(Database().mdToolcrib().RecordCount(), 1) << "records read before the error stay";

    // Toolcrib is emptied first, because its bad record would still raise an error in the next
    // load.
    WriteTable(TTableId::Toolcrib, {});
    WriteTable(TTableId::Storage, {{{"id", "1"}, {"amount", "1.2.3"}}});
    EXPECT_EQ(LoadError(),
              "Chyba v souboru " + Path("Storage.xml") +
                  ", záznam 1, element „amount“: Hodnota '1.2.3' není platné číslo (pole stor_am)");
}

TEST_F(DataStore, AFileThatDoesNotParseEndsTheLoadAndIsNeverOverwritten) {
    // The text is 36 characters long and leaves workers open, so the expected message puts the end
    // of the document at column 37, one past the last character.
    const std::string damaged = "<workers><worker><id>1</id></worker>";
    WriteTableFile("Worker.xml", damaged);
    EXPECT_EQ(LoadError(),
              "Soubor " + Path("Worker.xml") + " nelze načíst: dokument XML je neúplný, končí na řádku 1, sloupci 37.");
    EXPECT_FALSE(Database().IsLoaded());
    AppendRecord(Database().mdWorker(), {{"wrkr_id", "1"}});
    // The flag is set by hand and StoreChanged called directly, so the only thing left to hold
    // back the write is that no load has completed. Without that rule the single record in memory
    // would replace the damaged file, and its contents could no longer be repaired.
    Database().mdWorker().Changed = true;
    Database().StoreChanged();
    EXPECT_EQ(ReadTableFile("Worker.xml"), damaged) << "nothing is written before a complete load";
}

TEST_F(DataStore, StoringKeepsTheCurrentRecord) {
    std::vector<TRecordXml> records;
    for (int id = 1; id <= 10; ++id) records.push_back({{"id", std::to_string(id)}});
    WriteTable(TTableId::Worker, records);
    ReloadDatabase();
    TMemTable& workers = Database().mdWorker();
    workers.SetRecNo(7);
    workers.Edit();
    workers.FieldByName("wrkr_no").SetAsInteger(70);
    workers.Post();
    Database().Commit();
    // Both the position and the id are checked; here ids equal record numbers, so they must agree
    // on 7.
    EXPECT_EQ(workers.RecNo(), 7);
    EXPECT_EQ(workers.FieldByName("wrkr_id").AsInteger(), 7);
}

TEST_F(DataStore, RollbackReloadsExactlyTheChangedTablesAndRebuildsIndexes) {
    WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "100"}}});
    WriteTable(TTableId::Voucher, {{{"id", "1"}, {"artc-id", "1"}}});
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"desc", "v paměti"}}});
    ReloadDatabase();
    AppendRecord(Database().mdArticle(), {{"artc_id", "2"}, {"artc_no", "200"}});
    // The index is extended by hand to match the appended record. The rollback has to remove this
    // entry along with the record, which is checked by FindFirst giving -1.
    Database().ArticleNoIndex().Add("200", 2);
    Database().mdVoucher().First();
    // The index entry of this voucher is left as it is; after the rollback the record is back and
    // the index must list it exactly once.
    Database().mdVoucher().Delete();
    // A clean table whose file changed behind the store's back keeps what memory holds.
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"desc", "na disku"}}});
    // Appended but never posted, so this record exists as a pending edit when Rollback runs.
    Database().mdVoucherNote().Append();
    Database().mdVoucherNote().FieldByName("vouc_id").SetAsInteger(1);

    Database().Rollback();

    EXPECT_EQ(Database().mdArticle().RecordCount(), 1);
    EXPECT_EQ(Database().mdVoucher().RecordCount(), 1);
    EXPECT_FALSE(Database().mdArticle().Changed);
    EXPECT_EQ(Database().mdToolcrib().FieldByName("tocr_desc").AsString(), "v paměti");
    EXPECT_EQ(Database().mdVoucherNote().State(), TTableState::Browse) << "pending edits are dropped";
    EXPECT_EQ(Database().mdVoucherNote().RecordCount(), 0);
    EXPECT_EQ(Database().ArticleNoIndex().FindFirst("200"), -1);
    EXPECT_EQ(Database().VoucherArticleIndex().FindAll("1"), (std::vector<int>{1}));
}

TEST_F(DataStore, IndexesAreBuiltAfterTheLoad) {
    WriteTable(TTableId::Article, {{{"id", "1"}, {"number", "20"}}, {{"id", "2"}, {"number", "10"}}});
    WriteTable(TTableId::ArticleRecord, {{{"id", "1"}, {"artc-id", "2"}}, {{"id", "2"}, {"artc-id", "1"}},
                                         {{"id", "3"}, {"artc-id", "2"}}});
    WriteTable(TTableId::Voucher, {{{"id", "1"}, {"artc-id", "1"}, {"wrkr-id", "-1"}},
                                   {{"id", "2"}, {"artc-id", "1"}, {"wrkr-id", "5"}},
                                   {{"id", "3"}}});
    ReloadDatabase();
    EXPECT_EQ(Database().ArticleNoIndex().FindFirst("10"), 2);
    // Index entries are record numbers in table order. Article 2 is named by the first and third
    // card, hence {1, 3}.
    EXPECT_EQ(Database().ArticleRecordIndex().FindAll("2"), (std::vector<int>{1, 3}));
    EXPECT_EQ(Database().VoucherArticleIndex().FindAll("1"), (std::vector<int>{1, 2}));
    // A voucher without an article is filed under the empty key, so such vouchers can be looked
    // up.
    EXPECT_EQ(Database().VoucherArticleIndex().FindAll(""), (std::vector<int>{3}));
    // The worker index is stricter: the key -1 and the voucher without a worker are both left out.
    // Of three vouchers one entry remains, the one for worker 5.
    EXPECT_TRUE(Database().VoucherWorkerIndex().FindAll("-1").empty());
    EXPECT_EQ(Database().VoucherWorkerIndex().Count(), 1);
}

TEST_F(DataStore, ReloadAllReportsProgressAndLogsItsSteps) {
    // The expected steps are logged at debug level, so the level must be lowered before the load
    // starts.
    GetLogger().SetLogLevel(TLogLevel::Debug);
    std::vector<std::string> events;
    TdmDatabase& database = Database();
    // The callbacks hold a reference to the local events vector. They are registered under the
    // address of the database and must be unregistered before the vector goes out of scope, or a
    // later report would write into a dead object.
    GetProgressBroker().Register(
        &database, [&](const std::string& text) { events.push_back("text " + text); },
        [&](int position) { events.push_back("pos " + std::to_string(position)); },
        [&](int max) { events.push_back("max " + std::to_string(max)); });
    database.ReloadAll();
    GetProgressBroker().Unregister(&database);

    // Two phases follow each other. Loading announces kTableCount as its maximum and reports
    // positions 1 to kTableCount; the index phase sets a new maximum of 3 and starts again from 0.
    std::vector<std::string> expected = {"max " + std::to_string(kTableCount), "text Načítám data výdejny..."};
    for (int i = 1; i <= kTableCount; ++i) expected.push_back("pos " + std::to_string(i));
    for (const char* tail : {"max 3", "text Vytvářím vyhledávací indexy...", "pos 0", "pos 1", "pos 2", "pos 3"})
        expected.push_back(tail);
    EXPECT_EQ(events, expected);

    std::string log = ReadFile(LogFile());
    std::vector<std::string> lines = {"ReloadAll() ... zacatek"};
    for (const auto& schema : TableSchemas()) lines.push_back(std::string("ReloadAll() ... nacteno ") + schema.LogName);
    for (const char* tail : {"vytvoreny indexy Article", "vytvoreny indexy ArticleRecord", "vytvoreny indexy Voucher", "konec"})
        lines.push_back(std::string("ReloadAll() ... ") + tail);
    // Each search starts where the previous line was found, so the lines must occur in this order
    // and not merely somewhere in the log.
    size_t at = 0;
    for (const auto& line : lines) {
        at = log.find("DEBUG - TdmDatabase." + line + "\r\n", at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
    EXPECT_NE(log.find("nacteno PermDef"), std::string::npos);
    EXPECT_NE(log.find("nacteno UOM"), std::string::npos);

    AppendRecord(database.mdUom(), {{"uom_id", "1"}});
    database.Commit();
    database.Checkpoint();
    log = ReadFile(LogFile());
    // The search goes on from the old offset in the newly read text, which works as long as the
    // log is only appended to. The order shows the division of labour: StoreChanged ends before
    // Checkpoint begins, and the table file is written by Store_Uom inside Checkpoint.
    for (const char* line : {"StoreChanged() ... zacatek", "StoreChanged() ... konec", "Checkpoint() ... zacatek",
                             "Store_Uom() ... zacatek", "Store_Uom() ... konec", "Checkpoint() ... konec"}) {
        at = log.find(std::string("TdmDatabase.") + line, at);
        ASSERT_NE(at, std::string::npos) << line << "\n" << log;
    }
}

TEST_F(DataStore, AFailedSaveRaisesNamingTheFileAndKeepsTheTableChanged) {
    WriteTable(TTableId::Worker, {{{"id", "1"}}});
    ReloadDatabase();
    AppendRecord(Database().mdWorker(), {{"wrkr_id", "2"}});
    // A second changed table is needed to show that a failure leaves nothing half stored: neither
    // flag may be cleared and Department.xml may not appear.
    AppendRecord(Database().mdDepartment(), {{"dept_id", "1"}});
    // The journal's disk fills up as the record is written.
    Database().SetCommitFaultHook([&](const TCommitStep& step) {
        if (step.Kind == TCommitStepKind::JournalRecordWritten) RaiseFileSaveError(DataDir() / "tulma-journal.bin", ENOSPC);
    });
    try {
        Database().Commit();
        FAIL() << "the commit must raise";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("Nelze uložit soubor " + Path("tulma-journal.bin")), std::string::npos)
            << error.Message();
    }
    EXPECT_TRUE(Database().mdWorker().Changed);
    EXPECT_TRUE(Database().mdDepartment().Changed);
    EXPECT_FALSE(TableFileExists("Department.xml")) << "no table of a failed commit is written";
    EXPECT_FALSE(TableFileExists("Department.xml.new"));
    // The flags that stayed set are what lets Rollback find both tables: Worker returns to its one
    // record and Department to none.
    Database().Rollback();
    EXPECT_EQ(Database().mdWorker().RecordCount(), 1);
    EXPECT_TRUE(Database().mdDepartment().IsEmpty());
}

TEST_F(DataStore, AReadOnlyStoreRefusesToStore) {
    WriteTable(TTableId::Worker, {{{"id", "1"}}});
    ReloadDatabase(TOpenMode::ReadOnly);
    EXPECT_TRUE(Database().IsReadOnly());
    Database().Commit();  // nothing changed: nothing to refuse
    // Changing a table in memory is still allowed in read-only mode; it is the commit that
    // refuses, and the file must keep its exact text.
    AppendRecord(Database().mdWorker(), {{"wrkr_id", "2"}});
    EXPECT_THROW(Database().Commit(), Exception);
    EXPECT_EQ(ReadTableFile("Worker.xml"), TableXml("workers", "worker", {{{"id", "1"}}}));
}

TEST_F(DataStore, ADeletedRecordLeavesTheFileAndRemoveRecNoKeepsTheIndexInStep) {
    std::vector<TRecordXml> records;
    // Odd ids get article 1 and even ids article 0, five vouchers each. Neighbouring records
    // therefore have different keys, and an index that is off by one record is noticed at once.
    for (int id = 1; id <= 10; ++id) records.push_back({{"id", std::to_string(id)}, {"artc-id", std::to_string(id % 2)}});
    WriteTable(TTableId::Voucher, records);
    ReloadDatabase();
    TMemTable& vouchers = Database().mdVoucher();
    vouchers.SetRecNo(5);
    vouchers.Delete();
    // Deleting record 5 moves the later ones up by one: voucher 7 goes from record 7 to record 6.
    // RemoveRecNo must drop the entry for 5 and lower the higher numbers in the same way, or the
    // loop below would find records with the other key.
    Database().VoucherArticleIndex().RemoveRecNo(5);
    for (const char* key : {"0", "1"}) {
        for (int recNo : Database().VoucherArticleIndex().FindAll(key)) {
            vouchers.SetRecNo(recNo);
            EXPECT_EQ(vouchers.FieldByName("artc_id").AsString(), key) << "record " << recNo;
        }
    }
    EXPECT_EQ(Database().VoucherArticleIndex().FindAll("1").size(), 4u);
    Database().Commit();
    ReloadDatabase();
    EXPECT_EQ(Database().mdVoucher().RecordCount(), 9);
    EXPECT_FALSE(Database().mdVoucher().Locate("vouc_id", int64_t{5}));
}

TEST_F(DataStore, ATableFileIsWrittenInItsExactTextForm) {
    ReloadDatabase();
    TMemTable& moves = Database().mdStorageMove();
    AppendRecord(moves, {{"stmv_id", "1"}, {"stmv_am", "2.5"}, {"artc_id", "-7"}, {"stmv_mov_dt", "3.4.2025"}});
    AppendRecord(moves, {{"stmv_id", "2"}, {"stmv_mov_dt", "30.12.1899"}});
    Database().Commit();
    Database().Checkpoint();
    // The layout is compared character by character: tabs for indentation, a space before the
    // slash of an empty element, and null fields written as empty elements. The zero date is
    // written in full here, unlike in the voucher table.
    EXPECT_EQ(ReadTableFile("StorageMove.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<storagemoves>\n"
              "\t<move>\n\t\t<id>1</id>\n\t\t<amount>2.5</amount>\n\t\t<artc-id>-7</artc-id>\n\t\t<pice-id />\n"
              "\t\t<source />\n\t\t<dest />\n\t\t<date>03.04.2025</date>\n\t\t<user-id />\n\t</move>\n"
              "\t<move>\n\t\t<id>2</id>\n\t\t<amount />\n\t\t<artc-id />\n\t\t<pice-id />\n"
              "\t\t<source />\n\t\t<dest />\n\t\t<date>30.12.1899</date>\n\t\t<user-id />\n\t</move>\n"
              "</storagemoves>\n");

    // Amounts in every form the number text takes, and texts that need escaping.
    const std::pair<double, const char*> amounts[] = {
        {0.0, "0"}, {-0.0, "0"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {123456.789, "123456.789"}, {1.0 / 3, "0.333333333333333"},
        {1e14, "100000000000000"}, {1e15, "1E15"}, {1e20, "1E20"}, {1.5e-7, "1.5E-7"}, {-1.25e-10, "-1.25E-10"},
        {123456789012345678.0, "1.23456789012346E17"}, {0.000123, "0.000123"}};
    // Numbers are written with at most 15 significant digits, so one third ends after fifteen
    // threes. 1e14 is still written out, while 1e15 becomes 1E15; on the small side 0.000123 stays
    // plain and 1.5e-7 takes an exponent. Negative zero loses its sign.
    moves.EmptyTable();
    for (const auto& [amount, text] : amounts) {
        moves.Append();
        moves.FieldByName("stmv_am").SetAsFloat(amount);
        moves.Post();
    }
    TMemTable& places = Database().mdStoragePlace();
    AppendRecord(places, {{"stpl_id", "1"}, {"stpl_nm", "A & B <C>"}, {"stpl_desc", "řádek\r\ndruhý"}});
    Database().Commit();
    Database().Checkpoint();
    std::string file = ReadTableFile("StorageMove.xml");
    for (const auto& [amount, text] : amounts)
        EXPECT_NE(file.find("<amount>" + std::string(text) + "</amount>"), std::string::npos) << text << "\n" << file;
    file = ReadTableFile("StoragePlace.xml");
    EXPECT_NE(file.find("<name>A &amp; B &lt;C&gt;</name>"), std::string::npos) << file;
    // The carriage return is written as a character reference because an XML parser turns a raw CR
    // LF pair into a single LF, and the text would come back changed.
    EXPECT_NE(file.find("<desc>řádek&#13;\ndruhý</desc>"), std::string::npos) << file;
}

namespace fs = std::filesystem;

TEST_F(DataStore, AnUnreadableTableFileIsRefusedWithItsReason) {
    // Each case carries a function instead of a finished file, since the cases share one file name
    // and some of them need a folder or a link there. It runs inside the loop, after the previous
    // case has been cleared away.
    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::string reason;
    };
    const fs::path worker = DataDir() / "Worker.xml";
    // The returned function keeps its own copy of the text, because it is called long after the
    // argument of this call has ceased to exist.
    auto bytes = [&](const std::string& text) { return [this, text] { WriteTableFile("Worker.xml", text); }; };
    const Case cases[] = {
        {"a folder", [&] { fs::create_directory(worker); }, "nelze načíst: je to adresář, ne soubor."},
        {"a symbolic link",
         [&] {
             WriteTableFile("jinde.xml", "<workers/>");
             fs::create_symlink(DataDir() / "jinde.xml", worker);
         },
         "nelze načíst: je to symbolický odkaz; tabulky se čtou jen z obyčejných souborů."},
        {"malformed XML", bytes("<workers>\n  <worker><id>1</id></wrkr>\n</workers>"),
         "nelze načíst: chybný zápis XML na řádku 2, sloupci 23: koncová značka nepatří k otevřenému elementu."},
        {"cut short", bytes("<workers>\n  <worker><id>1</id>"),
         "nelze načíst: dokument XML je neúplný, končí na řádku 2, sloupci 21."},
        {"an empty file", bytes(""), "nelze načíst: soubor je prázdný."},
        {"an unknown encoding", bytes("<?xml version=\"1.0\" encoding=\"klingon-1\"?><workers/>"),
         "nelze načíst: neznámé kódování „klingon-1“ v deklaraci XML."},
        {"a byte windows-1250 leaves undefined",
         bytes("<?xml version=\"1.0\" encoding=\"windows-1250\"?>\n<workers><worker><lastname>A\x98</lastname></worker></workers>"),
         "nelze načíst: bajt 0x98 na řádku 2, sloupci 29 nemá v kódování windows-1250 žádný znak."},
        {"a UTF-8 mark before a windows-1250 declaration",
         bytes("\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"windows-1250\"?><workers><worker><lastname>Nov\xE1k</lastname>"
               "</worker></workers>"),
         "nelze načíst: soubor začíná značkou kódování UTF-8 (BOM), ale deklaruje kódování windows-1250."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabase();
        // remove_all copes with a file, a folder or nothing at all, and of a symbolic link it
        // removes the link and not its target.
        fs::remove_all(worker);
        c.prepare();
        EXPECT_EQ(LoadError(), "Soubor " + worker.string() + " " + c.reason);
        EXPECT_FALSE(Database().IsLoaded());
    }
    if (::geteuid() != 0) {  // the superuser reads every file
        ResetDatabase();
        fs::remove_all(worker);
        WriteTableFile("Worker.xml", "<workers/>");
        fs::permissions(worker, fs::perms::none);
        EXPECT_EQ(LoadError(), "Soubor " + worker.string() + " nelze načíst: přístup odepřen (chybí oprávnění).");
        // A failed EXPECT_EQ does not leave the test, so the permissions are restored in that case
        // too.
        fs::permissions(worker, fs::perms::owner_all);
    }
}

TEST_F(DataStore, BytesThatAreNoTextInTheFilesEncodingAreAnErrorNamingRecordAndField) {
    // The first three bytes of the name are plain letters, so 0xFF is the fourth. The document's
    // structure is intact, and the error therefore names record and field, whereas the undefined
    // windows-1250 byte in the previous test makes the whole file unreadable.
    WriteTableFile("Worker.xml", "<workers><worker><id>1</id></worker><worker><id>2</id><lastname>Nov\xFF\xFEk</lastname>"
                                 "</worker></workers>");
    EXPECT_EQ(LoadError(), "Chyba v souboru " + Path("Worker.xml") +
                               ", záznam 2, element „lastname“: text obsahuje na 4. bajtu hodnotu 0xFF, která v kódování "
                               "souboru není znakem (pole wrkr_last_nm)");
    // A windows-1250 file whose bytes are all defined loads as UTF-8 text.
    WriteTableFile("Worker.xml", "<?xml version=\"1.0\" encoding=\"windows-1250\"?><workers><worker><id>1</id>"
                                 "<lastname>Nov\xE1k</lastname></worker></workers>");
    ReloadDatabase();
    EXPECT_EQ(Database().mdWorker().FieldByName("wrkr_last_nm").AsString(), "Novák");
}
