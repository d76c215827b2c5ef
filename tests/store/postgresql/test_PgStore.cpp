// The data store on a shared database, with real desks (two stores in one process) on a real server: the
// load, commits that reach the other desk, concurrent changes refused whole, and lost connections.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/postgresql/u_PgSchema.h"
#include "foundation/u_Settings.h"
#include "support/u_ForkedChild.h"
#include "support/u_PostgresTest.h"

namespace tulma::testsupport {
namespace {

using TDesk = std::unique_ptr<TdmDatabase>;

// Every row of every table as its fields' texts, in table order.
using TTablesText = std::vector<std::vector<std::string>>;

TTablesText TablesOf(const TdmDatabase& db, bool sorted = false) {
    TTablesText tables;
    for (const auto& schema : TableSchemas()) {
        const TMemTable& table = db.Table(schema.Id);
        std::vector<std::string> rows;
        for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
            std::string row;
            for (int field = 0; field < table.FieldCount(); ++field)
                row += (table.IsNullAt(recNo, field) ? "∅" : table.AsStringAt(recNo, field)) + "|";
            rows.push_back(row);
        }
        // Desks take up each other's rows at the end of their tables, so their orders may differ.
        if (sorted) std::sort(rows.begin(), rows.end());
        tables.push_back(std::move(rows));
    }
    return tables;
}

// The first row that differs, for a readable failure.
std::string FirstDifference(const TTablesText& a, const TTablesText& b) {
    for (size_t t = 0; t < a.size() && t < b.size(); ++t) {
        for (size_t r = 0; r < std::max(a[t].size(), b[t].size()); ++r) {
            const std::string left = r < a[t].size() ? a[t][r] : "(none)";
            const std::string right = r < b[t].size() ? b[t][r] : "(none)";
            if (left != right) return std::string(TableSchemas()[t].TableName) + ": " + left + " <> " + right;
        }
    }
    return "";
}

#define EXPECT_TABLES_EQ(a, b)                         \
    do {                                               \
        const TTablesText left_ = (a), right_ = (b);   \
        EXPECT_TRUE(left_ == right_) << FirstDifference(left_, right_); \
    } while (false)

// Every entry of the four indexes, in index order.
std::vector<std::vector<std::pair<std::string, int>>> IndexEntries(TdmDatabase& db) {
    std::vector<std::vector<std::pair<std::string, int>>> all;
    for (TDatabaseIndex* index : {&db.ArticleNoIndex(), &db.ArticleRecordIndex(), &db.VoucherArticleIndex(),
                                  &db.VoucherWorkerIndex()}) {
        index->Search("");  // sorts an index still being built
        std::vector<std::pair<std::string, int>> entries;
        for (int i = 0; i < index->Count(); ++i) entries.emplace_back(index->KeyAt(i), index->RecNoAt(i));
        all.push_back(std::move(entries));
    }
    return all;
}

bool AnyChanged(const TdmDatabase& db) {
    for (const auto& schema : TableSchemas())
        if (db.Table(schema.Id).Changed) return true;
    return false;
}

// Row changes the way managers make them.
void SetValue(TdmDatabase& db, TTableId id, int64_t rowId, const char* field, const std::string& value) {
    TMemTable& table = db.Table(id);
    ASSERT_GT(db.RecordOfId(id, rowId), 0) << field;
    table.SetRecNo(db.RecordOfId(id, rowId));
    table.Edit();
    table.FieldByName(field).SetAsString(value);
    table.Post();
}

void DeleteRow(TdmDatabase& db, TTableId id, int64_t rowId) {
    ASSERT_GT(db.RecordOfId(id, rowId), 0);
    db.Table(id).SetRecNo(db.RecordOfId(id, rowId));
    db.Table(id).Delete();
}

// A new row as managers make it: every amount and count filled (0 unless given).
void AppendRow(TdmDatabase& db, TTableId id, const std::vector<std::pair<const char*, std::string>>& values) {
    TMemTable& table = db.Table(id);
    table.Append();
    for (const TPgColumn& column : PgTableOf(id).Columns)
        if (column.NullAsZero) table.Fields(column.Field).SetAsString("0");
    if (id == TTableId::Article) table.FieldByName("artc_sort_desc").SetAsString(ArticleSortName(0));
    for (const auto& [field, value] : values) table.FieldByName(field).SetAsString(value);
    table.Post();
}

// The voucher note of a voucher and kind: its text replaced, or the note deleted.
void ChangeNote(TdmDatabase& db, int voucherId, const std::string& kind, const std::string* text) {
    TMemTable& notes = db.mdVoucherNote();
    for (int recNo = 1; recNo <= notes.RecordCount(); ++recNo) {
        notes.SetRecNo(recNo);
        if (notes.FieldByName("vouc_id").AsInteger() != voucherId || notes.FieldByName("vcnt_type").AsString() != kind)
            continue;
        if (text == nullptr) {
            notes.Delete();
        } else {
            notes.Edit();
            notes.FieldByName("vcnt_text").SetAsString(*text);
            notes.Post();
        }
        return;
    }
    FAIL() << "no note " << voucherId << kind;
}

// The entries a manager adds to the four indexes for the row it has just appended to table.
void IndexLastRow(TdmDatabase& db, TTableId id) {
    TMemTable& table = db.Table(id);
    const int recNo = table.RecordCount();
    auto text = [&](const char* field) { return table.AsStringAt(recNo, table.FieldByName(field).Index()); };
    if (id == TTableId::Article) db.ArticleNoIndex().Add(text("artc_no"), recNo);
    if (id == TTableId::ArticleRecord) db.ArticleRecordIndex().Add(text("artc_id"), recNo);
    if (id == TTableId::Voucher) {
        db.VoucherArticleIndex().Add(text("artc_id"), recNo);
        if (!table.IsNullAt(recNo, table.FieldByName("wrkr_id").Index()) && text("wrkr_id") != "-1")
            db.VoucherWorkerIndex().Add(text("wrkr_id"), recNo);
    }
}

// A row deleted as managers delete it: its entries leave the indexes of its table.
void DeleteIndexed(TdmDatabase& db, TTableId id, int64_t rowId) {
    const int recNo = db.RecordOfId(id, rowId);
    DeleteRow(db, id, rowId);
    if (id == TTableId::Article) db.ArticleNoIndex().RemoveRecNo(recNo);
    if (id == TTableId::ArticleRecord) db.ArticleRecordIndex().RemoveRecNo(recNo);
    if (id == TTableId::Voucher) {
        db.VoucherArticleIndex().RemoveRecNo(recNo);
        db.VoucherWorkerIndex().RemoveRecNo(recNo);
    }
}

// Every entry of the four indexes as its key and the identity of the row it names, sorted: what two desks
// holding the same rows in different orders share.
std::vector<std::vector<std::string>> IndexedRows(TdmDatabase& db) {
    const std::pair<TDatabaseIndex*, TTableId> indexes[] = {{&db.ArticleNoIndex(), TTableId::Article},
                                                            {&db.ArticleRecordIndex(), TTableId::ArticleRecord},
                                                            {&db.VoucherArticleIndex(), TTableId::Voucher},
                                                            {&db.VoucherWorkerIndex(), TTableId::Voucher}};
    std::vector<std::vector<std::string>> all;
    for (const auto& [index, id] : indexes) {
        index->Search("");
        std::vector<std::string> entries;
        for (int i = 0; i < index->Count(); ++i) {
            const int recNo = index->RecNoAt(i);
            const TMemTable& table = db.Table(id);
            entries.push_back(index->KeyAt(i) + " → " +
                              (recNo >= 1 && recNo <= table.RecordCount() ? table.AsStringAt(recNo, 0) : "(none)"));
        }
        std::sort(entries.begin(), entries.end());
        all.push_back(std::move(entries));
    }
    return all;
}

class PgStore : public TPostgresTest {
protected:
    void SetUp() override {
        TPostgresTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}}});
        WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}}});
        WriteTable(TTableId::Article, {{{"id", "1"}, {"name", "Vrták 8"}, {"number", "100001"}, {"uom-id", "1"}, {"price", "12.5"}},
                                       {{"id", "2"}, {"name", "Kleště"}, {"number", "100002"}, {"uom-id", "1"}, {"price", "3"}}});
        WriteTable(TTableId::ArticleRecord,
                   {{{"id", "1"}, {"avail-am", "10"}, {"cart-am", "1"}, {"total-am", "11"}, {"artc-id", "1"}, {"tocr-id", "1"}},
                    {{"id", "2"}, {"avail-am", "4"}, {"cart-am", "0"}, {"total-am", "4"}, {"artc-id", "2"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::UserHist, {{{"id", "1"}, {"uid", "demo"}, {"name", "Demo"}, {"valid", "T"}}});
        WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "A1"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::Cart, {{{"id", "1"}, {"user-id", "1"}, {"tocr-id", "1"}}});
        WriteTable(TTableId::CartItem,
                   {{{"id", "1"}, {"amount", "1"}, {"artc-id", "1"}, {"stpl-id", "1"}, {"cart-id", "1"}},
                    {{"id", "2"}, {"amount", "2"}, {"artc-id", "2"}, {"stpl-id", "1"}, {"cart-id", "1"}}});
        WriteTable(TTableId::VoucherSubtype, {{{"id", "1"}, {"type", "P"}, {"name", "Příjem"}, {"prefix", "1"}}});
        WriteTable(TTableId::Voucher, {{{"id", "1"}, {"type", "P"}, {"number", "24100000"}, {"date", "15.03.2024"},
                                        {"in-am", "11"}, {"out-am", "0"}, {"ret-am", "0"}, {"disc-am", "0"}, {"user-id", "1"}, {"artc-id", "1"}, {"tocr-id", "1"}, {"vcst-id", "1"}}});
        WriteTable(TTableId::VoucherNote, {{{"vouc-id", "1"}, {"type", "L"}, {"text", "poškozeno"}},
                                           {{"vouc-id", "1"}, {"type", "X"}, {"text", "druhá\tpoznámka"}}});
        ReloadDatabase(TOpenMode::ReadOnly);
        database_ = Conninfo();
        Fill();
    }
    // Another database holding the same data, for the next case of a table.
    void FreshDatabase() {
        database_ = CreateOtherDatabase();
        Fill();
    }

    TDesk OpenDesk(TOpenMode mode = TOpenMode::ReadWrite) {
        auto desk = std::make_unique<TdmDatabase>();
        desk->OpenDatabase(database_, mode);
        return desk;
    }
    const std::string& DeskDatabase() const { return database_; }
    // The tables as the database holds them now, through a desk that has just loaded them.
    TTablesText InDatabase(bool sorted = false) { return TablesOf(*OpenDesk(TOpenMode::ReadOnly), sorted); }

private:
    void Fill() {
        TPgConnection connection(database_);
        WriteDataSet(connection, [this](TTableId id) -> TMemTable& { return Database().Table(id); });
    }
    std::string database_;
};

TEST_F(PgStore, ADeskLoadsFromTheDatabaseWhatALoadOfTheSameDataFromFilesGives) {
    TDesk desk = OpenDesk();
    EXPECT_TRUE(desk->IsLoaded());
    EXPECT_TRUE(desk->UsesDatabase());
    EXPECT_NE(desk->DatabaseName().find("na serveru"), std::string::npos) << desk->DatabaseName();
    EXPECT_TABLES_EQ(TablesOf(*desk), TablesOf(Database()));
    EXPECT_EQ(desk->ArticleNoIndex().FindFirst("100002"), 2);
    EXPECT_EQ(desk->VoucherArticleIndex().FindAll("1"), std::vector<int>{1});
    EXPECT_EQ(desk->NextId(TTableId::Article), 3);
    EXPECT_EQ(desk->HighestVoucherNumberIn(24100000, 24199999), 24100000);

    // A writing desk is in the list of working desks, with its clerk once named, until it closes.
    TPgConnection connection(DeskDatabase());
    desk->SetDeskLogin("demo");
    std::vector<TPgDeskRow> desks = TPgDesk::WorkingDesks(connection);
    ASSERT_EQ(desks.size(), 1u);
    EXPECT_EQ(desks[0].Login, "demo");
    EXPECT_TRUE(desks[0].Connected);
    TDesk reader = OpenDesk(TOpenMode::ReadOnly);
    EXPECT_EQ(TPgDesk::WorkingDesks(connection).size(), 1u) << "a reading desk takes no row";
    desk->Close();
    EXPECT_FALSE(desk->IsLoaded());
    EXPECT_TRUE(TPgDesk::WorkingDesks(connection).empty());
}

TEST_F(PgStore, SettingsNamingADatabaseMakeTheLoadOpenIt) {
    GetSettings().SetDatabaseAddress(DeskDatabase());
    Database().ReloadAll();
    EXPECT_TRUE(Database().UsesDatabase());
    EXPECT_TRUE(Database().DataDir().empty());
    EXPECT_TABLES_EQ(TablesOf(Database()), InDatabase());
    GetSettings().SetDatabaseAddress("");
    Database().ReloadAll();
    EXPECT_FALSE(Database().UsesDatabase());
    EXPECT_TRUE(Database().DatabaseName().empty());
}

TEST_F(PgStore, ACommitReachesTheDatabaseAndTheOtherDeskTakesItUpWithItsLookUps) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    EXPECT_FALSE(b->WaitForOtherDesksChanges(0));
    EXPECT_TRUE(b->ApplyOtherDesksChanges().empty());

    AppendRow(*a, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}, {"artc_nm", "Pilník"}, {"uom_id", "1"}});
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "9");
    DeleteRow(*a, TTableId::CartItem, 1);
    AppendRow(*a, TTableId::Voucher, {{"vouc_id", "2"}, {"vouc_type", "K"}, {"vouc_no", "24100001"}, {"artc_id", "3"},
                                      {"tocr_id", "1"}, {"vcst_id", "1"}, {"wrkr_id", "-1"}});
    const std::string text = "nový text";
    ChangeNote(*a, 1, "L", &text);
    ChangeNote(*a, 1, "X", nullptr);
    SetValue(*a, TTableId::Article, 1, "artc_no", "100009");
    DeleteRow(*a, TTableId::ArticleRecord, 1);
    AppendRow(*a, TTableId::ArticleRecord, {{"artr_id", "3"}, {"artc_id", "3"}, {"tocr_id", "1"}});
    a->Commit();
    EXPECT_FALSE(AnyChanged(*a));
    EXPECT_TABLES_EQ(InDatabase(), TablesOf(*a));

    ASSERT_TRUE(b->WaitForOtherDesksChanges(30000));
    const std::vector<TTableId> touched = b->ApplyOtherDesksChanges();
    EXPECT_EQ(touched, (std::vector<TTableId>{TTableId::Article, TTableId::ArticleRecord, TTableId::CartItem,
                                               TTableId::Voucher, TTableId::VoucherNote}));
    EXPECT_TABLES_EQ(TablesOf(*b), TablesOf(*a));
    EXPECT_FALSE(AnyChanged(*b));
    EXPECT_EQ(b->ArticleNoIndex().FindFirst("100003"), b->RecordOfId(TTableId::Article, 3));
    EXPECT_EQ(b->VoucherArticleIndex().FindAll("3"), std::vector<int>{2});
    EXPECT_TRUE(b->VoucherWorkerIndex().FindAll("-1").empty());
    EXPECT_EQ(b->NextId(TTableId::Article), 4);
    EXPECT_EQ(b->HighestVoucherNumberIn(24100000, 24199999), 24100001);
    EXPECT_EQ(b->RecordOfId(TTableId::CartItem, 1), 0);
    EXPECT_EQ(b->ArticleNoIndex().FindFirst("100001"), -1);
    EXPECT_EQ(IndexEntries(*b), IndexEntries(*OpenDesk(TOpenMode::ReadOnly))) << "the indexes as a load builds them";
    // Taken up once: nothing further comes.
    EXPECT_TRUE(b->ApplyOtherDesksChanges().empty());
}

TEST_F(PgStore, AChangeAnotherDeskCommittedFirstRefusesTheWholeCommitAndLeavesNothingOfIt) {
    struct TCase {
        const char* Name;
        std::function<void(TdmDatabase&)> First;   // committed by desk A
        std::function<void(TdmDatabase&)> Second;  // then refused at desk B
    };
    const std::string textA = "A";
    const std::string textB = "B";
    const std::vector<TCase> cases = {
        {"both change one stock card", [](TdmDatabase& a) { SetValue(a, TTableId::ArticleRecord, 1, "artr_avail_am", "7"); },
         [](TdmDatabase& b) { SetValue(b, TTableId::ArticleRecord, 1, "artr_avail_am", "8"); }},
        {"a change of a row the other deleted", [](TdmDatabase& a) { DeleteRow(a, TTableId::CartItem, 1); },
         [](TdmDatabase& b) { SetValue(b, TTableId::CartItem, 1, "citm_am", "5"); }},
        {"a deletion of a row the other changed", [](TdmDatabase& a) { SetValue(a, TTableId::CartItem, 1, "citm_am", "5"); },
         [](TdmDatabase& b) { DeleteRow(b, TTableId::CartItem, 1); }},
        {"the same identity taken by both",
         [](TdmDatabase& a) { AppendRow(a, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}}); },
         [](TdmDatabase& b) { AppendRow(b, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100004"}}); }},
        {"the same voucher number taken by both",
         [](TdmDatabase& a) {
             AppendRow(a, TTableId::Voucher, {{"vouc_id", "2"}, {"vouc_no", "24100001"}, {"artc_id", "1"}, {"tocr_id", "1"}, {"vcst_id", "1"}});
         },
         [](TdmDatabase& b) {
             AppendRow(b, TTableId::Voucher, {{"vouc_id", "3"}, {"vouc_no", "24100001"}, {"artc_id", "1"}, {"tocr_id", "1"}, {"vcst_id", "1"}});
         }},
        {"an item put into a cart the other deleted",
         [](TdmDatabase& a) {
             DeleteRow(a, TTableId::CartItem, 1);
             DeleteRow(a, TTableId::CartItem, 2);
             DeleteRow(a, TTableId::Cart, 1);
         },
         [](TdmDatabase& b) {
             AppendRow(b, TTableId::CartItem, {{"citm_id", "3"}, {"citm_am", "1"}, {"artc_id", "2"}, {"stpl_id", "1"}, {"cart_id", "1"}});
         }},
        {"a voucher note changed by both", [&](TdmDatabase& a) { ChangeNote(a, 1, "L", &textA); },
         [&](TdmDatabase& b) { ChangeNote(b, 1, "L", &textB); }},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        FreshDatabase();
        TDesk a = OpenDesk();
        TDesk b = OpenDesk();
        const TTablesText before = TablesOf(*b);
        each.First(*a);
        a->Commit();
        const TTablesText committed = InDatabase();
        // Desk B changes one unrelated row too: nothing of its commit may remain.
        SetValue(*b, TTableId::ArticleRecord, 2, "artr_total_am", "40");
        each.Second(*b);
        EXPECT_THROW(b->Commit(), EConcurrentChange);
        EXPECT_TABLES_EQ(InDatabase(), committed);
        EXPECT_FALSE(AnyChanged(*b));
        EXPECT_TABLES_EQ(TablesOf(*b, true), TablesOf(*a, true));  // desk B took up desk A's commit
        EXPECT_NE(TablesOf(*b), before);
        // Afterwards desk B commits again as usual.
        SetValue(*b, TTableId::ArticleRecord, 2, "artr_total_am", "41");
        b->Commit();
        EXPECT_TABLES_EQ(TablesOf(*b, true), InDatabase(true));
    }
}

TEST_F(PgStore, CommitsOfDifferentRowsByTwoDesksBothStandAndBothDesksEndAsTheDatabase) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    AppendRow(*a, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}, {"artc_nm", "Pilník"}});
    a->Commit();
    SetValue(*b, TTableId::ArticleRecord, 2, "artr_avail_am", "3");
    const std::string text = "jiná";
    ChangeNote(*b, 1, "X", &text);
    AppendRow(*b, TTableId::VoucherNote, {{"vouc_id", "1"}, {"vcnt_type", "Y"}, {"vcnt_text", "třetí"}});
    b->Commit();
    // Desk B's commit took up desk A's, committed before it.
    EXPECT_EQ(b->ArticleNoIndex().FindFirst("100003"), b->RecordOfId(TTableId::Article, 3));
    EXPECT_EQ(b->NextId(TTableId::Article), 4);
    // The tables it changed so are reported by the next look for other desks' changes, once.
    EXPECT_EQ(b->ApplyOtherDesksChanges(), (std::vector<TTableId>{TTableId::Article, TTableId::ArticleRecord}));
    EXPECT_TRUE(b->ApplyOtherDesksChanges().empty());
    ASSERT_TRUE(a->WaitForOtherDesksChanges(30000));
    EXPECT_EQ(a->ApplyOtherDesksChanges(), (std::vector<TTableId>{TTableId::ArticleRecord, TTableId::VoucherNote}));
    const TTablesText database = InDatabase(true);
    EXPECT_TABLES_EQ(TablesOf(*a, true), database);
    EXPECT_TABLES_EQ(TablesOf(*b, true), database);
}

TEST_F(PgStore, ACommitAfterOtherDesksCommitsHoldsTheirChangesAndThenItsOwnAsTheDatabaseTookThem) {
    // Desk B commits each of Others in turn; desk A, which has heard of none of them, makes Own, and its
    // commit stands: A must then hold B's changes and its own as the database applied them, in that order.
    using TChange = std::function<void(TdmDatabase&)>;
    struct TCase {
        const char* Name;
        std::vector<TChange> Others;
        TChange Own;
        std::vector<TTableId> Reported;  // by desk A's next look for other desks' changes
    };
    const std::string originalNote = "poškozeno";
    const std::string otherNote = "jiná";
    const std::string ownNote = "vlastní";
    auto cartItem = [](const char* amount, const char* article) {
        return [=](TdmDatabase& db) {
            AppendRow(db, TTableId::CartItem, {{"citm_id", "3"}, {"citm_am", amount}, {"artc_id", article}, {"stpl_id", "1"}, {"cart_id", "1"}});
        };
    };
    auto article = [](const char* number) {
        return [=](TdmDatabase& db) {
            AppendRow(db, TTableId::Article, {{"artc_id", "3"}, {"artc_no", number}, {"uom_id", "1"}});
            IndexLastRow(db, TTableId::Article);
        };
    };
    auto voucher = [](const char* article) {
        return [=](TdmDatabase& db) {
            AppendRow(db, TTableId::Voucher, {{"vouc_id", "2"}, {"vouc_type", "P"}, {"vouc_no", "24100001"}, {"artc_id", article},
                                              {"tocr_id", "1"}, {"vcst_id", "1"}, {"wrkr_id", "-1"}});
            IndexLastRow(db, TTableId::Voucher);
        };
    };
    auto note = [](const char* text) {
        return [=](TdmDatabase& db) {
            AppendRow(db, TTableId::VoucherNote, {{"vouc_id", "1"}, {"vcnt_type", "Y"}, {"vcnt_text", text}});
        };
    };
    const std::vector<TCase> cases = {
        {"an identity another desk took and freed again, taken here",
         {cartItem("1", "1"), [](TdmDatabase& b) { DeleteRow(b, TTableId::CartItem, 3); }}, cartItem("7", "2"),
         {TTableId::CartItem}},
        {"the same for an article, whose number is indexed",
         {article("100003"), [](TdmDatabase& b) { DeleteIndexed(b, TTableId::Article, 3); }}, article("100004"),
         {TTableId::Article}},
        {"a voucher of a freed identity and number, appended and changed in one commit",
         {voucher("1"), [](TdmDatabase& b) { DeleteIndexed(b, TTableId::Voucher, 2); }},
         [&](TdmDatabase& a) {
             voucher("2")(a);
             SetValue(a, TTableId::Voucher, 2, "vouc_in_am", "3");
         },
         {TTableId::Voucher}},
        {"a stock card another desk changed and changed back, changed here",
         {[](TdmDatabase& b) { SetValue(b, TTableId::ArticleRecord, 1, "artr_avail_am", "9"); },
          [](TdmDatabase& b) { SetValue(b, TTableId::ArticleRecord, 1, "artr_avail_am", "10"); }},
         [](TdmDatabase& a) { SetValue(a, TTableId::ArticleRecord, 1, "artr_avail_am", "11"); },
         {TTableId::ArticleRecord}},
        {"a cart item another desk changed and changed back, deleted here beside a change of the next",
         {[](TdmDatabase& b) { SetValue(b, TTableId::CartItem, 1, "citm_am", "5"); },
          [](TdmDatabase& b) { SetValue(b, TTableId::CartItem, 1, "citm_am", "1"); }},
         [](TdmDatabase& a) {
             DeleteRow(a, TTableId::CartItem, 1);
             SetValue(a, TTableId::CartItem, 2, "citm_am", "9");
         },
         {TTableId::CartItem}},
        {"an indexed row deleted here while another desk changed another row of its table",
         {[](TdmDatabase& b) { SetValue(b, TTableId::ArticleRecord, 2, "artr_avail_am", "3"); }},
         [](TdmDatabase& a) { DeleteIndexed(a, TTableId::ArticleRecord, 1); },
         {TTableId::ArticleRecord}},
        {"a voucher note another desk changed and changed back, changed here",
         {[&](TdmDatabase& b) { ChangeNote(b, 1, "L", &otherNote); }, [&](TdmDatabase& b) { ChangeNote(b, 1, "L", &originalNote); }},
         [&](TdmDatabase& a) { ChangeNote(a, 1, "L", &ownNote); }, {TTableId::VoucherNote}},
        {"a voucher note another desk added and removed, one of the same voucher and kind added here",
         {note("jiná"), [](TdmDatabase& b) { ChangeNote(b, 1, "Y", nullptr); }}, note("vlastní"),
         {TTableId::VoucherNote}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        FreshDatabase();
        TDesk a = OpenDesk();
        TDesk b = OpenDesk();
        for (const TChange& change : each.Others) {
            change(*b);
            b->Commit();
        }
        each.Own(*a);
        ASSERT_NO_THROW(a->Commit());
        EXPECT_FALSE(AnyChanged(*a));
        TDesk loaded = OpenDesk(TOpenMode::ReadOnly);
        EXPECT_TABLES_EQ(TablesOf(*a, true), TablesOf(*loaded, true));
        EXPECT_EQ(IndexedRows(*a), IndexedRows(*loaded)) << "the indexes as a load builds them";
        for (const auto& schema : TableSchemas())
            EXPECT_EQ(a->NextId(schema.Id), loaded->NextId(schema.Id)) << schema.FileName;
        EXPECT_EQ(a->HighestVoucherNumberIn(24100000, 24199999), loaded->HighestVoucherNumberIn(24100000, 24199999));
        // Desk B's tables are reported once, as taken up; nothing was loaded again.
        EXPECT_EQ(a->ApplyOtherDesksChanges(), each.Reported);
        EXPECT_TRUE(a->ApplyOtherDesksChanges().empty());
        // Both desks go on from the database's rows.
        SetValue(*a, TTableId::ArticleRecord, 2, "artr_total_am", "41");
        EXPECT_NO_THROW(a->Commit());
        ASSERT_TRUE(b->WaitForOtherDesksChanges(30000));
        b->ApplyOtherDesksChanges();
        EXPECT_TABLES_EQ(TablesOf(*b, true), InDatabase(true));
        EXPECT_TABLES_EQ(TablesOf(*a, true), InDatabase(true));
    }
}

TEST_F(PgStore, ALargeCommitGoesInPartsAndIsStillAllOrNothing) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    a->Commit();
    const TTablesText committed = InDatabase();
    auto appendMany = [](TdmDatabase& desk) {
        for (int id = 3; id < 2503; ++id)
            AppendRow(desk, TTableId::Article, {{"artc_id", std::to_string(id)}, {"artc_no", std::to_string(200000 + id)}});
    };
    // Refused by its last row, well after the first parts were sent.
    appendMany(*b);
    SetValue(*b, TTableId::ArticleRecord, 1, "artr_avail_am", "8");
    EXPECT_THROW(b->Commit(), EConcurrentChange);
    EXPECT_TABLES_EQ(InDatabase(), committed);
    EXPECT_EQ(b->mdArticle().RecordCount(), 2);
    appendMany(*b);
    b->Commit();
    EXPECT_EQ(InDatabase()[static_cast<size_t>(TTableId::Article)].size(), 2502u);
    ASSERT_TRUE(a->WaitForOtherDesksChanges(30000));
    a->ApplyOtherDesksChanges();
    EXPECT_TABLES_EQ(TablesOf(*a), InDatabase());
}

TEST_F(PgStore, AnAmountTakenUpFromAnotherDesksChangeSetStillNamesItsRow) {
    // The change set carries amounts as the table files write them, the database holds every bit.
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    TMemTable& cards = a->mdArticleRecord();
    cards.SetRecNo(a->RecordOfId(TTableId::ArticleRecord, 1));
    cards.Edit();
    cards.FieldByName("artr_avail_am").SetAsFloat(0.1 + 0.2);
    cards.Post();
    a->Commit();
    ASSERT_TRUE(b->WaitForOtherDesksChanges(30000));
    b->ApplyOtherDesksChanges();
    SetValue(*b, TTableId::ArticleRecord, 1, "artr_cart_am", "2");
    EXPECT_NO_THROW(b->Commit());
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_total_am", "12");
    EXPECT_THROW(a->Commit(), EConcurrentChange) << "desk B changed the row since desk A read it";
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_total_am", "12");
    EXPECT_NO_THROW(a->Commit());
}

TEST_F(PgStore, ADeskWhoseTablesLostStepWithTheDatabaseLoadsThemAgain) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    // Desk B loses a row behind its bookkeeping's back, as a fault would.
    TMemTable& items = b->mdCartItem();
    TRowObserver* observer = items.RowObserver;
    items.RowObserver = nullptr;
    items.SetRecNo(1);
    items.Delete();
    items.RowObserver = observer;
    items.Changed = false;
    SetValue(*a, TTableId::CartItem, 1, "citm_am", "5");
    a->Commit();
    ASSERT_TRUE(b->WaitForOtherDesksChanges(30000));
    EXPECT_EQ(b->ApplyOtherDesksChanges().size(), size_t{kTableCount});
    EXPECT_TABLES_EQ(TablesOf(*b), InDatabase());
    EXPECT_EQ(b->RecordOfId(TTableId::CartItem, 1), 1);
    SetValue(*b, TTableId::CartItem, 1, "citm_am", "6");
    EXPECT_NO_THROW(b->Commit());
}

TEST_F(PgStore, ARollbackTakesTheUncommittedChangesBackInPlaceWithoutTheDatabase) {
    TDesk desk = OpenDesk();
    TMemTable& cards = desk->mdArticleRecord();
    const int amount = cards.FieldByName("artr_avail_am").Index();
    cards.SetRecNo(2);
    cards.Edit();
    cards.FieldByName("artr_avail_am").SetAsFloat(0.1 + 0.2);
    cards.Post();
    desk->Commit();
    const TTablesText before = TablesOf(*desk);
    SetValue(*desk, TTableId::ArticleRecord, 2, "artr_avail_am", "5");
    DeleteRow(*desk, TTableId::CartItem, 1);
    SetValue(*desk, TTableId::CartItem, 2, "citm_am", "9");
    AppendRow(*desk, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}});
    ChangeNote(*desk, 1, "L", nullptr);
    desk->mdArticleRecord().SetRecNo(1);
    desk->mdArticleRecord().Edit();
    desk->mdArticleRecord().FieldByName("artr_avail_am").SetAsFloat(1);
    desk->Rollback();
    EXPECT_TABLES_EQ(TablesOf(*desk), before);
    EXPECT_EQ(cards.AsFloatAt(2, amount), 0.1 + 0.2) << "every bit as before";
    EXPECT_FALSE(AnyChanged(*desk));
    EXPECT_EQ(desk->RecordOfId(TTableId::CartItem, 1), 1);
    EXPECT_EQ(desk->ArticleNoIndex().FindFirst("100003"), -1);
    EXPECT_EQ(desk->NextId(TTableId::Article), 3);
    EXPECT_TABLES_EQ(InDatabase(), before);
}

TEST_F(PgStore, AReadingDeskRefusesToCommit) {
    TDesk desk = OpenDesk(TOpenMode::ReadOnly);
    SetValue(*desk, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    try {
        desk->Commit();
        FAIL() << "a reading desk committed";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("jen pro čtení"), std::string::npos) << error.what();
    }
}

TEST_F(PgStore, AfterAServerRestartTheNextCommitFailsClearlyAndTheOneAfterWorks) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    const TTablesText before = TablesOf(*a);
    Server().Restart();
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    try {
        a->Commit();
        FAIL() << "a commit on a lost connection succeeded";
    } catch (const EDatabaseError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Spojení s databází „t", 0), 0u) << message;
        EXPECT_NE(message.find("na serveru"), std::string::npos) << message;
        EXPECT_NE(message.find("změny nebyly uloženy"), std::string::npos) << message;
        EXPECT_EQ(message.find("dbname"), std::string::npos) << message;
    }
    EXPECT_FALSE(a->ConnectionFailure().empty());
    EXPECT_TABLES_EQ(TablesOf(*a), before);
    EXPECT_TABLES_EQ(InDatabase(), before);

    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    a->Commit();
    EXPECT_TRUE(a->ConnectionFailure().empty());
    EXPECT_TABLES_EQ(InDatabase(), TablesOf(*a));
    // The other desk reconnects by itself and catches up on what it missed (its connection shows lost at
    // the latest when read from a second time).
    std::vector<TTableId> touched;
    for (int call = 0; call < 2 && touched.empty(); ++call) touched = b->ApplyOtherDesksChanges();
    EXPECT_EQ(touched, std::vector<TTableId>{TTableId::ArticleRecord});
    EXPECT_TRUE(b->ConnectionFailure().empty()) << b->ConnectionFailure();
    EXPECT_TABLES_EQ(TablesOf(*b), TablesOf(*a));
    TPgConnection connection(DeskDatabase());
    EXPECT_EQ(TPgDesk::WorkingDesks(connection).size(), 2u) << "both desks are back in the list";
}

TEST_F(PgStore, AConnectionCutAroundTheCommitIsResolvedByTheChangeLog) {
    struct TCase {
        const char* Name;
        TPgCommitStep Step;
        bool Stands;
    };
    const std::vector<TCase> cases = {
        {"cut before COMMIT was sent", TPgCommitStep::BeforeCommit, false},
        {"COMMIT done, its answer lost", TPgCommitStep::CommitSent, true},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        FreshDatabase();
        TDesk a = OpenDesk();
        TDesk b = OpenDesk();
        const TTablesText before = TablesOf(*a);
        TPgConnection other(DeskDatabase());
        a->SetDatabaseCommitHook([&](TPgCommitStep step, int backendPid) {
            if (step != each.Step) return;
            // The change log's lock is free once the commit has ended on the server.
            if (step == TPgCommitStep::CommitSent) other.Execute(TPgChangeLog::LockStatement());
            other.Execute("SELECT pg_terminate_backend(" + std::to_string(backendPid) + ", 30000)");
            if (step == TPgCommitStep::CommitSent) throw EDatabaseError("spojení ztraceno", "");
        });
        SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
        AppendRow(*a, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}});
        if (each.Stands) {
            a->Commit();
            EXPECT_NE(InDatabase(), before);
        } else {
            try {
                a->Commit();
                FAIL() << "the commit stood";
            } catch (const EDatabaseError& error) {
                EXPECT_NE(std::string(error.what()).find("změny nebyly uloženy"), std::string::npos) << error.what();
            }
            EXPECT_TABLES_EQ(InDatabase(), before);
        }
        EXPECT_FALSE(AnyChanged(*a));
        EXPECT_TABLES_EQ(TablesOf(*a), InDatabase());
        // The other desk takes the commit up exactly once, when it stood.
        b->WaitForOtherDesksChanges(each.Stands ? 30000 : 0);
        b->ApplyOtherDesksChanges();
        EXPECT_TABLES_EQ(TablesOf(*b), InDatabase());
        a->SetDatabaseCommitHook({});
        SetValue(*a, TTableId::ArticleRecord, 2, "artr_avail_am", "1");
        a->Commit();
        EXPECT_TABLES_EQ(TablesOf(*a, true), InDatabase(true));
    }
}

TEST_F(PgStore, ACommitWhoseFateIsUnknownIsTakenBackAndTakenUpAgainWhenItStood) {
    TDesk a = OpenDesk();
    TPgConnection other(DeskDatabase());
    const std::string name(other.Execute("SELECT current_database()").Text(0, 0));
    TPgConnection admin(Server().ConninfoFor("postgres"));
    // The COMMIT takes effect, its answer is lost, and the server then takes no connection for a while.
    a->SetDatabaseCommitHook([&](TPgCommitStep step, int backendPid) {
        if (step != TPgCommitStep::CommitSent) return;
        other.Execute(TPgChangeLog::LockStatement());
        admin.Execute("ALTER DATABASE " + name + " ALLOW_CONNECTIONS false");
        other.Execute("SELECT pg_terminate_backend(" + std::to_string(backendPid) + ", 30000)");
        throw EDatabaseError("spojení ztraceno", "");
    });
    SetValue(*a, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
    try {
        a->Commit();
        FAIL() << "a commit of unknown fate was taken as done";
    } catch (const EDatabaseError& error) {
        EXPECT_NE(std::string(error.what()).find("zda se změny uložily"), std::string::npos) << error.what();
    }
    EXPECT_FALSE(AnyChanged(*a));
    EXPECT_FALSE(a->ConnectionFailure().empty());
    EXPECT_EQ(a->mdArticleRecord().AsStringAt(1, a->mdArticleRecord().FieldByName("artr_avail_am").Index()), "10");
    admin.Execute("ALTER DATABASE " + name + " ALLOW_CONNECTIONS true");
    a->SetDatabaseCommitHook({});
    // Back in touch, the desk finds its commit in the change log and takes it up like another desk's.
    EXPECT_EQ(a->ApplyOtherDesksChanges(), std::vector<TTableId>{TTableId::ArticleRecord});
    EXPECT_TRUE(a->ConnectionFailure().empty());
    EXPECT_TABLES_EQ(TablesOf(*a), InDatabase());
    EXPECT_EQ(a->mdArticleRecord().AsStringAt(1, a->mdArticleRecord().FieldByName("artr_avail_am").Index()), "7");
}

TEST_F(PgStore, ACommitFoundStandingAfterAReconnectionTakesItsPlaceAmongTheOtherDesksCommits) {
    TDesk a = OpenDesk();
    TDesk b = OpenDesk();
    auto item = [](TdmDatabase& desk, const char* amount) {
        AppendRow(desk, TTableId::CartItem, {{"citm_id", "3"}, {"citm_am", amount}, {"artc_id", "2"}, {"stpl_id", "1"}, {"cart_id", "1"}});
    };
    // Before desk A's commit, desk B takes identity 3 and frees it again; after it, B changes A's new row.
    item(*b, "1");
    b->Commit();
    DeleteRow(*b, TTableId::CartItem, 3);
    b->Commit();
    TPgConnection other(DeskDatabase());
    a->SetDatabaseCommitHook([&](TPgCommitStep step, int backendPid) {
        if (step != TPgCommitStep::CommitSent) return;
        other.Execute(TPgChangeLog::LockStatement());
        ASSERT_TRUE(b->WaitForOtherDesksChanges(30000));
        b->ApplyOtherDesksChanges();
        SetValue(*b, TTableId::CartItem, 3, "citm_am", "8");
        b->Commit();
        other.Execute("SELECT pg_terminate_backend(" + std::to_string(backendPid) + ", 30000)");
        throw EDatabaseError("spojení ztraceno", "");
    });
    item(*a, "7");
    a->Commit();
    a->SetDatabaseCommitHook({});
    EXPECT_FALSE(AnyChanged(*a));
    EXPECT_TABLES_EQ(TablesOf(*a, true), InDatabase(true));
    EXPECT_EQ(a->mdCartItem().AsStringAt(a->RecordOfId(TTableId::CartItem, 3), a->mdCartItem().FieldByName("citm_am").Index()), "8");
    EXPECT_EQ(a->ApplyOtherDesksChanges(), std::vector<TTableId>{TTableId::CartItem}) << "taken up, not loaded again";
}

TEST_F(PgStore, TwoDesksRacingOnTheSameStockLoseNoUpdateAndTakeNoNumberTwice) {
    TDesk desks[2] = {OpenDesk(), OpenDesk()};
    std::mt19937 random(20240315);
    int committed = 0;
    int refused = 0;
    for (int round = 0; round < 200; ++round) {
        TdmDatabase& desk = *desks[random() % 2];
        if (random() % 3 == 0) desk.ApplyOtherDesksChanges();
        // A receipt of one unit as read at this desk: the card's amount raised, a voucher with the next
        // identity and number.
        const int64_t card = 1 + static_cast<int64_t>(random() % 2);
        TMemTable& cards = desk.mdArticleRecord();
        cards.SetRecNo(desk.RecordOfId(TTableId::ArticleRecord, card));
        const double amount = cards.FieldByName("artr_avail_am").AsFloat();
        SetValue(desk, TTableId::ArticleRecord, card, "artr_avail_am", std::to_string(static_cast<int>(amount) + 1));
        const int64_t number = desk.HighestVoucherNumberIn(24100000, 24199999) + 1;
        AppendRow(desk, TTableId::Voucher, {{"vouc_id", std::to_string(desk.NextId(TTableId::Voucher))},
                                            {"vouc_no", std::to_string(number)}, {"vouc_in_am", "1"},
                                            {"artc_id", std::to_string(card)}, {"tocr_id", "1"}, {"vcst_id", "1"}});
        try {
            desk.Commit();
            ++committed;
        } catch (const EConcurrentChange&) {
            ++refused;
        }
        ASSERT_FALSE(AnyChanged(desk));
    }
    EXPECT_GT(refused, 0) << "the desks never raced";
    const TTablesText database = InDatabase(true);
    const auto& cards = database[static_cast<size_t>(TTableId::ArticleRecord)];
    int total = 0;
    for (const std::string& row : cards) total += std::stoi(row.substr(row.find('|') + 1));
    EXPECT_EQ(total, 10 + 4 + committed);
    EXPECT_EQ(database[static_cast<size_t>(TTableId::Voucher)].size(), size_t(1 + committed));
    // Whatever a desk has not heard of yet it takes up by its next look; afterwards both hold the database.
    for (TDesk& desk : desks) {
        TdmDatabase fresh;
        fresh.OpenDatabase(DeskDatabase(), TOpenMode::ReadOnly);
        for (int look = 0; look < 100 && TablesOf(*desk, true) != TablesOf(fresh, true); ++look)
            if (desk->WaitForOtherDesksChanges(1000)) desk->ApplyOtherDesksChanges();
        EXPECT_TABLES_EQ(TablesOf(*desk, true), TablesOf(fresh, true));
    }
}

TEST_F(PgStore, ADeskKilledInTheMiddleOfItsCommitLeavesTheOldStateOrTheNewOne) {
    struct TCase {
        const char* Name;
        TPgCommitStep Step;
    };
    const std::vector<TCase> cases = {
        {"killed before COMMIT", TPgCommitStep::BeforeCommit},
        {"killed with COMMIT sent", TPgCommitStep::CommitSent},
    };
    auto change = [](TdmDatabase& desk) {
        SetValue(desk, TTableId::ArticleRecord, 1, "artr_avail_am", "7");
        AppendRow(desk, TTableId::Article, {{"artc_id", "3"}, {"artc_no", "100003"}});
        DeleteRow(desk, TTableId::CartItem, 1);
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        FreshDatabase();
        const TTablesText before = InDatabase();
        TTablesText changed;
        {
            TDesk model = OpenDesk(TOpenMode::ReadOnly);
            change(*model);
            changed = TablesOf(*model);
        }
        TForkedChild child([&](int report) {
            TDesk desk = OpenDesk();
            change(*desk);
            desk->SetDatabaseCommitHook([&](TPgCommitStep step, int) {
                if (step == each.Step) ::raise(SIGKILL);
            });
            desk->Commit();
            ReportByte(report, 'x');
        });
        EXPECT_EQ(child.Read(), -1) << "the desk outlived its commit";
        child.Wait();
        const TTablesText after = InDatabase();
        if (each.Step == TPgCommitStep::BeforeCommit) EXPECT_TABLES_EQ(after, before);
        else EXPECT_TRUE(after == before || after == changed) << FirstDifference(after, changed);
        // The next desk works on as usual.
        TDesk next = OpenDesk();
        SetValue(*next, TTableId::ArticleRecord, 2, "artr_avail_am", "1");
        EXPECT_NO_THROW(next->Commit());
    }
}

}  // namespace
}  // namespace tulma::testsupport
