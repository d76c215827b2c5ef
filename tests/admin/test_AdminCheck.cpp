// tulma-admin check: a damaged data directory is reported line by line and ends with status 1, a sound one
// with "V pořádku" and 0; the check reads only, and only a data directory. The index comparison runs
// in-process, because a fresh load always rebuilds the indexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/u_RunningToken.h"
#include "store/u_ChangeJournal.h"
#include "u_AdminFixture.h"
// The index comparison is compiled into this test as well: the tool's units are not a library.
#include "u_admin_IndexCheck.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Each test writes a small consistent data set, replaces whole tables in it to create the
// condition under test, runs the tool on the directory and compares exit status, standard output
// and error text. The record builders fix the references to id 1 and take as parameters just the
// fields the cases vary, so a case differs from the sound set in what its arguments show.
class AdminCheck : public TAdminFixture {
protected:
    // A tool crib with its place, a unit, an entry subtype, an article with an empty stock card and an entry
    // voucher of it: sound as it stands.
    void WriteSoundData() {
        // The ids written here are the targets of the references fixed in the builders: crib 1,
        // place 1, unit 1 and article 1. A new reference in a builder needs its target added here,
        // or the sound set stops being sound.
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Výdejna"}}});
        WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kusy"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}}});
        // Subtype 2 is not used by the sound voucher. It exists so that a type P voucher can point
        // to a subtype that is found but belongs to type S, which gives a different finding from a
        // missing subtype.
        WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Příjem"}, {"prefix", "1"}},
                                              {{"id", "2"}, {"type", "S"}, {"name", "Výdej"}, {"prefix", "4"}}});
        WriteTable(TTableId::Article, {Article("1", "100001")});
        WriteTable(TTableId::ArticleRecord, {Card("1", "1")});
        WriteTable(TTableId::Voucher, {Voucher("1", "P", "24100000", "1")});
    }
    static TRecordXml Article(const std::string& id, const std::string& number) {
        return {{"id", id}, {"name", "Vrták HSS 8 mm"}, {"number", number}, {"type-code", "0"}, {"uom-id", "1"}};
    }
    // The crib is always 1, so two cards with the same article collide on the pair of crib and
    // article even when their ids differ: Card("1", "1") and Card("2", "1") repeat tocr_id=1,
    // artc_id=1.
    static TRecordXml Card(const std::string& id, const std::string& article) {
        return {{"id", id}, {"avail-am", "0"}, {"cart-am", "0"}, {"total-am", "0"}, {"artc-id", article}, {"tocr-id", "1"}};
    }
    // No worker is set, so a voucher built here has no entry in the worker index; the index test
    // relies on this. The amount is 0 to agree with the zero amounts on the card.
    static TRecordXml Voucher(const std::string& id, const std::string& type, const std::string& number,
                              const std::string& subtype) {
        return {{"id", id},          {"type", type},     {"number", number}, {"date", "15.03.2024"}, {"artc-id", "1"},
                {"tocr-id", "1"},    {"vcst-id", subtype}, {"in-am", "0"},  {"stpl-id", "1"}};
    }
};

TEST_F(AdminCheck, SeveralCribsRepeatedPlaceNamesAndWorkerNumbersAreSound) {
    WriteSoundData();
    // Every crib has its own "Neumístěno"; other names may repeat, within a crib too, as may worker numbers.
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Výdejna"}},
                                    {{"id", "2"}, {"number", "2"}, {"desc", "Sklad"}}});
    // Places 1 and 2 give each crib exactly one "Neumístěno". Places 3 and 4 repeat a name inside
    // crib 1, and place 5 repeats it across cribs.
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}},
                                        {{"id", "2"}, {"name", "Neumístěno"}, {"tocr-id", "2"}},
                                        {{"id", "3"}, {"name", "Regál A"}, {"tocr-id", "1"}},
                                        {{"id", "4"}, {"name", "Regál A"}, {"tocr-id", "1"}},
                                        {{"id", "5"}, {"name", "Regál A"}, {"tocr-id", "2"}}});
    WriteTable(TTableId::Worker, {{{"id", "1"}, {"number", "1001"}, {"lastname", "Novák"}},
                                  {{"id", "2"}, {"number", "1001"}, {"lastname", "Svoboda"}}});
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    // Comparing the whole output also catches a finding or notice printed alongside status 0.
    EXPECT_EQ(run.Out, "V pořádku: žádný problém nebyl nalezen.\n");
}

TEST_F(AdminCheck, ASoundDirectoryPassesAndNothingIsWritten) {
    WriteSoundData();
    // The snapshot has to follow the writing of the data and precede the run, so that a difference
    // can come from the check alone.
    const auto before = DataFiles();
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, "V pořádku: žádný problém nebyl nalezen.\n");
    EXPECT_EQ(DataFiles(), before);
}

TEST_F(AdminCheck, CommitsWaitingInTheJournalAndATornTailAreReportedNotCounted) {
    WriteSoundData();
    // The commits below need a completely loaded store, since a commit before that writes nothing.
    ReloadDatabase();
    TMemTable& cribs = Database().mdToolcrib();
    // Both passes edit the same record, yet each ends in its own commit and so its own journal
    // record, which is why the expected notice counts 2. Two small records stay far below the
    // default checkpoint limits of 1000 records and 4 MiB, so they are still in the journal when
    // the check runs.
    for (const char* name : {"Výdejna A", "Výdejna B"}) {
        cribs.First();
        cribs.Edit();
        cribs.FieldByName("tocr_desc").SetAsString(name);
        // Posting must come before the commit: the post marks the table changed, and a commit
        // takes changed tables only.
        cribs.Post();
        Database().Commit();
    }
    const std::string pending = "Deník změn tulma-journal.bin: 2 potvrzené změny čekají na zápis do souborů tabulek "
                                "(kontrola je započítala, program je zapíše sám).\n";
    // The database is deliberately not closed first, because closing would fold the journal into
    // the table files and delete it, leaving nothing to report.
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    EXPECT_EQ(run.Out, pending + "V pořádku: žádný problém nebyl nalezen.\n");

    // Bytes of an append cut off after the last record.
    const TJournalContents journal = TChangeJournal::Read(DataDir());
    {
        // Opening for both input and output keeps the existing records; output alone would
        // truncate the journal. The enclosing block closes the stream, so the bytes are flushed
        // before the next run.
        std::fstream file(DataDir() / TChangeJournal::FileName, std::ios::in | std::ios::out | std::ios::binary);
        // Writing at the end of the valid records puts the bytes exactly where a reader looks for
        // the next record.
        file.seekp(static_cast<std::streamoff>(journal.ValidEnd));
        // The length is explicit because the text contains zero bytes: 4 + 4 + 8 = 16. The last
        // hex escape ends at the "g"; a following letter from a to f would be absorbed into it and
        // change the bytes.
        file.write("TJR1\x10\x00\x00\x00garbage!", 16);
    }
    run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 0) << run.Out << run.Err;
    // The count in the first notice stays at 2, since the torn tail is no commit, and the status
    // remains 0.
    EXPECT_EQ(run.Out, pending +
                           "Deník změn tulma-journal.bin: končí nedokončeným zápisem přerušeného běhu; ta změna nebyla "
                           "potvrzena a při příštím spuštění programu se zahodí.\n"
                           "V pořádku: žádný problém nebyl nalezen.\n");
}

TEST_F(AdminCheck, EachDamageIsReportedWithItsOwnLine) {
    struct TCase {
        const char* Damage;
        // This table's content is replaced as a whole by Records, so sound rows that must survive
        // are repeated there. The case of a place in missing crib 3 keeps place 1, otherwise crib
        // 1 would lose its system place too.
        TTableId Table;
        std::vector<TRecordXml> Records;
        // Held without the line break, which the comparison adds.
        std::string Line;
    };
    // Article numbers are compared by value as well as by text: "100001" and "00100001" count as a
    // repeat. The duplicate identity case uses two different numbers, so that the identity alone
    // repeats.
    const std::vector<TCase> cases = {
        {"stock card of a missing article", TTableId::ArticleRecord, {Card("1", "1"), Card("2", "7")},
         "Skladová karta 2: odkazuje na neexistující materiál 7 (artc_id)."},
        {"duplicate identity", TTableId::Article, {Article("1", "100001"), Article("1", "100002")},
         "Materiál: identita „1“ se opakuje v záznamech 1, 2 (mdArticle)."},
        {"voucher of a missing subtype", TTableId::Voucher, {Voucher("1", "P", "24100000", "9")},
         "Doklad 1: odkazuje na neexistující podtyp dokladu 9 (vcst_id)."},
        {"voucher of another type's subtype", TTableId::Voucher, {Voucher("1", "P", "24100000", "2")},
         "Doklad 1: podtyp dokladu 2 patří k typu „S“, doklad je typu „P“."},
        {"voucher of an unknown type", TTableId::Voucher, {Voucher("1", "X", "24100000", "1")},
         "Doklad 1: neznámý typ dokladu „X“."},
        {"repeated voucher number", TTableId::Voucher,
         {Voucher("1", "P", "24100000", "1"), Voucher("2", "P", "24100000", "1")},
         "Doklad: číslo dokladu „24100000“ se opakuje v záznamech 1, 2 (mdVoucher)."},
        {"second card of an article in a crib", TTableId::ArticleRecord, {Card("1", "1"), Card("2", "1")},
         "Skladová karta: dvojice výdejna a materiál tocr_id=1, artc_id=1 se opakuje v záznamech 1, 2 "
         "(mdArticleRecord)."},
        {"place of a missing crib", TTableId::StoragePlace,
         {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}, {{"id", "2"}, {"name", "Regál A"}, {"tocr-id", "3"}}},
         "Skladové místo 2: odkazuje na neexistující výdejnu 3 (tocr_id)."},
        {"required reference left empty", TTableId::StoragePlace,
         {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}, {{"id", "2"}, {"name", "Regál A"}}},
         "Skladové místo 2: nemá vyplněný odkaz na výdejnu (tocr_id)."},
        {"cart item of a missing cart", TTableId::CartItem,
         {{{"id", "4"}, {"amount", "0"}, {"artc-id", "1"}, {"stpl-id", "1"}, {"cart-id", "5"}}},
         "Položka košíku 4: odkazuje na neexistující košík 5 (cart_id)."},
        {"record without identity", TTableId::Uom, {{{"name", "kusy"}, {"abbrev", "ks"}}},
         "Měrná jednotka (záznam 1): nemá vyplněnou identitu (uom_id)."},
        {"crib without its system place", TTableId::StoragePlace, {{{"id", "1"}, {"name", "Regál A"}, {"tocr-id", "1"}}},
         "Výdejna 1: nemá skladové místo „Neumístěno“ (mdStoragePlace)."},
        {"crib with two system places", TTableId::StoragePlace,
         {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}, {{"id", "2"}, {"name", "Neumístěno"}, {"tocr-id", "1"}}},
         "Výdejna 1: má více skladových míst „Neumístěno“, v záznamech 1, 2 (mdStoragePlace)."},
        {"article number with a leading zero", TTableId::Article, {Article("1", "0100001")},
         "Materiál 1: číslo materiálu „0100001“ není celé číslo bez úvodních nul, podle čísla ho nelze najít "
         "(artc_no)."},
        {"article number with a plus sign", TTableId::Article, {Article("1", "+100001")},
         "Materiál 1: číslo materiálu „+100001“ není celé číslo bez úvodních nul, podle čísla ho nelze najít "
         "(artc_no)."},
        {"article number that is no number", TTableId::Article, {Article("1", "A-100")},
         "Materiál 1: číslo materiálu „A-100“ není celé číslo bez úvodních nul, podle čísla ho nelze najít "
         "(artc_no)."},
        {"article without a number", TTableId::Article, {Article("1", "")},
         "Materiál 1: nemá vyplněné číslo materiálu (artc_no)."},
        {"article number repeated as text", TTableId::Article, {Article("1", "100001"), Article("2", "100001")},
         "Materiál: číslo materiálu „100001“ se opakuje v záznamech 1, 2 (mdArticle)."},
        {"article number repeated by value", TTableId::Article, {Article("1", "100001"), Article("2", "00100001")},
         "Materiál: číslo materiálu „100001“ se opakuje v záznamech 1, 2 (mdArticle)."},
    };
    for (const auto& each : cases) {
        // Rewriting the full set removes the damage of the previous case before the next one is
        // applied.
        WriteSoundData();
        WriteTable(each.Table, each.Records);
        TAdminRun run = Run({"check", Dir()});
        EXPECT_EQ(run.Status, 1) << each.Damage;
        // A search is used instead of equality because one damage can bring further findings: a
        // unit without identity also leaves the article's reference to unit 1 without a target.
        // The added line break ensures the message ends there.
        EXPECT_NE(run.Out.find(each.Line + "\n"), std::string::npos) << each.Damage << ":\n" << run.Out;
        EXPECT_NE(run.Out.find("Počet nalezených problémů: "), std::string::npos) << each.Damage;
        EXPECT_EQ(run.Err, "") << each.Damage;
    }
}

TEST_F(AdminCheck, ADamagedDirectoryListsEveryFindingAndHoldsNoToken) {
    WriteSoundData();
    WriteTable(TTableId::Article, {Article("1", "100001"), Article("1", "100002")});
    WriteTable(TTableId::ArticleRecord, {Card("1", "1"), Card("2", "7")});
    WriteTable(TTableId::Voucher, {Voucher("1", "P", "24100000", "9")});
    const auto before = DataFiles();
    TAdminRun run = Run({"check", Dir()});
    EXPECT_EQ(run.Status, 1);
    // The order is part of the expectation: broken references come before the repeated identity,
    // although the article table is written first. Card 1 and the voucher's article reference
    // still resolve, because article 1 exists, if twice; that leaves three findings.
    EXPECT_EQ(run.Out,
              "Skladová karta 2: odkazuje na neexistující materiál 7 (artc_id).\n"
              "Doklad 1: odkazuje na neexistující podtyp dokladu 9 (vcst_id).\n"
              "Materiál: identita „1“ se opakuje v záznamech 1, 2 (mdArticle).\n"
              "Počet nalezených problémů: 3.\n");
    EXPECT_EQ(DataFiles(), before);
    EXPECT_FALSE(fs::exists(DataDir() / RunningTokenFileName));
}

TEST_F(AdminCheck, StoreIndexesThatDisagreeWithTheirTablesAreReported) {
    WriteSoundData();
    WriteTable(TTableId::Voucher, {Voucher("1", "P", "24100000", "1")});
    struct TCase {
        const char* Damage;
        // Changes an index of the loaded store while its table stays as it is, so the two
        // disagree.
        std::function<void(TdmDatabase&)> Tamper;
        std::vector<std::string> Lines;
    };
    // Moving record 1 from key "1" to "2" yields two lines, the missing entry and then the surplus
    // one. Adding "999" yields one, because the correct entry of article 1 remains.
    const std::vector<TCase> cases = {
        {"sound", [](TdmDatabase&) {}, {}},
        {"entry of no record", [](TdmDatabase& d) { d.ArticleNoIndex().Add("999", 1); },
         {"Index ArticleNoIndex (mdArticle): přebývá záznam 1 s klíčem „999“."}},
        {"key out of step", [](TdmDatabase& d) { d.ArticleRecordIndex().ChangeKey("1", "2", 1); },
         {"Index ArticleRecordIndex (mdArticleRecord): chybí záznam 1 s klíčem „1“.",
          "Index ArticleRecordIndex (mdArticleRecord): přebývá záznam 1 s klíčem „2“."}},
        {"voucher without worker entered", [](TdmDatabase& d) { d.VoucherWorkerIndex().Add("-1", 1); },
         {"Index VoucherWorkerIndex (mdVoucher): přebývá záznam 1 s klíčem „-1“."}},
        {"entry lost", [](TdmDatabase& d) { d.VoucherArticleIndex().RemoveRecNo(1); },
         {"Index VoucherArticleIndex (mdVoucher): chybí záznam 1 s klíčem „1“."}},
    };
    for (const auto& each : cases) {
        // Reloading rebuilds the indexes and so undoes the previous tampering. Read-only mode
        // keeps the directory unchanged between cases.
        ReloadDatabase(TOpenMode::ReadOnly);
        each.Tamper(Database());
        EXPECT_EQ(admin::FindIndexDisagreements(Database()), each.Lines) << each.Damage;
    }
}

TEST_F(AdminCheck, OnlyADataDirectoryIsReadByCheckAndDump) {
    // This directory exists but holds no table files, unlike the missing one, which is never
    // created; the two must give different messages.
    WriteFile("cizi/poznamky.txt", "nic");
    const std::string missing = (TempDir() / "nic").string();
    const std::string foreign = (TempDir() / "cizi").string();
    const std::string noData = "Adresář " + foreign + " neobsahuje data výdejny; nová data založí příkaz „tulma-admin init“.";
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"check", missing}, "Adresář s daty nebyl nalezen: " + missing},
        {{"dump", missing}, "Adresář s daty nebyl nalezen: " + missing},
        {{"check", foreign}, noData},
        {{"dump", foreign, "Article"}, noData},
        {{"user", "list", foreign}, noData},
    };
    for (const auto& [arguments, message] : cases) {
        TAdminRun run = Run(arguments);
        EXPECT_EQ(run.Status, 1) << arguments[0];
        // A refusal leaves standard output empty, so a caller reading a dump gets no partial data;
        // the message goes to the error output.
        EXPECT_EQ(run.Out, "") << arguments[0];
        EXPECT_EQ(run.Err, "Chyba: " + message + "\n");
    }
}

}  // namespace
}  // namespace tulma::testsupport
