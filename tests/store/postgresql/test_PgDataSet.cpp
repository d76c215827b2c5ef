// The database back-end's groundwork on a real server: connecting (and what a failure says), the schema
// from the table descriptions with its keys, and whole data sets written and loaded through COPY.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "store/postgresql/u_PgSchema.h"
#include "support/u_PostgresTest.h"

namespace tulma::testsupport {
namespace {

// Twenty-three empty tables defined as the data store defines them, outside the data store.
struct TLooseTables {
    std::array<std::unique_ptr<TMemTable>, kTableCount> Tables;
    TLooseTables() {
        for (const auto& schema : TableSchemas()) {
            Tables[static_cast<size_t>(schema.Id)] = std::make_unique<TMemTable>(schema.TableName);
            DefineTable(schema, *Tables[static_cast<size_t>(schema.Id)]);
        }
    }
    TTableAccess Access() {
        return [this](TTableId id) -> TMemTable& { return *Tables[static_cast<size_t>(id)]; };
    }
};

// Every row of a table as its fields' texts ("|"-separated, "∅" for null), in table order.
std::vector<std::string> Rows(const TMemTable& table) {
    std::vector<std::string> rows;
    for (int recNo = 1; recNo <= table.RecordCount(); ++recNo) {
        std::string row;
        for (int field = 0; field < table.FieldCount(); ++field)
            row += (table.IsNullAt(recNo, field) ? "∅" : table.AsStringAt(recNo, field)) + "|";
        rows.push_back(row);
    }
    return rows;
}

class PgDataSet : public TPostgresTest {
protected:
    TTableAccess Store() {
        return [this](TTableId id) -> TMemTable& { return Database().Table(id); };
    }
    // Writes the data folder's tables into the test's database and loads them back into loose tables.
    TLooseTables RoundTrip() {
        ReloadDatabase(TOpenMode::ReadOnly);
        TPgConnection connection(Conninfo());
        WriteDataSet(connection, Store());
        TLooseTables loaded;
        TPgConnection reader(Conninfo());
        LoadDataSet(reader, loaded.Access());
        return loaded;
    }
    int CountRows(const std::string& sql) {
        TPgConnection connection(Conninfo());
        return std::stoi(std::string(connection.Execute(sql).Text(0, 0)));
    }
};

TEST_F(PgDataSet, AFailedConnectionNamesServerAndDatabaseButNeverTheConnectionString) {
    const std::string conninfo = Server().ConninfoFor("no_such_db") + " application_name=secret_marker";
    try {
        TPgConnection connection(conninfo);
        FAIL() << "connected to a missing database";
    } catch (const EDatabaseError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Nelze se připojit k databázi „no_such_db“ na serveru "), std::string::npos) << message;
        EXPECT_EQ(message.find("secret_marker"), std::string::npos) << message;
    }
}

TEST_F(PgDataSet, AConnectionStringCarryingAPasswordIsRefusedBeforeConnecting) {
    for (const std::string& conninfo :
         {Conninfo() + " password=Tajne123", std::string("postgresql://clerk:Tajne123@localhost/tulma")}) {
        try {
            TPgConnection connection(conninfo);
            FAIL() << "accepted a password";
        } catch (const EDatabaseError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("obsahuje heslo"), std::string::npos) << message;
            EXPECT_EQ(message.find("Tajne123"), std::string::npos) << message;
        }
    }
}

TEST_F(PgDataSet, AStatementOnALostConnectionFailsSayingSoAndNamingTheServer) {
    TPgConnection desk(Conninfo());
    const std::string pid(desk.Execute("SELECT pg_backend_pid()").Text(0, 0));
    TPgConnection other(Conninfo());
    // Waits until the desk's server process has ended, as after a server restart.
    ASSERT_EQ(other.Execute("SELECT pg_terminate_backend(" + pid + ", 30000)").Text(0, 0), "t");
    try {
        desk.Execute("SELECT 1");
        FAIL() << "a statement ran on a lost connection";
    } catch (const EDatabaseError& error) {
        const std::string message = error.what();
        EXPECT_EQ(message.rfind("Spojení s databází „t", 0), 0u) << message;
        EXPECT_NE(message.find("na serveru "), std::string::npos) << message;
        EXPECT_NE(message.find("bylo přerušeno"), std::string::npos) << message;
    }
}

TEST(PgAddress, DatabaseArgumentsAreToldApartFromDataDirectories) {
    EXPECT_TRUE(IsDatabaseAddress("postgresql://host/db"));
    EXPECT_TRUE(IsDatabaseAddress("postgres:///tulma"));
    EXPECT_TRUE(IsDatabaseAddress("service=tulma"));
    EXPECT_FALSE(IsDatabaseAddress("data"));
    EXPECT_FALSE(IsDatabaseAddress("./postgresql:/x"));
    EXPECT_FALSE(IsDatabaseAddress("dbname=tulma"));
}

TEST_F(PgDataSet, ValuesComeBackExactlyAsATableFileLoadWouldGiveThem) {
    WriteTable(TTableId::Article,
               {{{"id", "5"}, {"name", "Kleště \\ \"štípací\"\ttab"}, {"number", "100005"}, {"note", "řádek 1\nřádek 2\r"},
                 {"uom-id", "-1"}, {"price", "0,1"}, {"sort_code", "3"}, {"lifespan", "x"}},
                // Rows out of identity order keep their table order.
                {{"id", "2"}, {"name", "Vrták"}, {"number", "100002"}, {"price", ""}, {"uom-id", ""}}});
    WriteTable(TTableId::Piece, {{{"id", "1"}, {"number", "1"}, {"artc-id", "5"}},
                                 {{"id", "2"}, {"number", "2"}, {"artc-id", "5"}, {"exp-date", ""}}});
    ReloadDatabase(TOpenMode::ReadOnly);
    const std::vector<std::string> articles = Rows(Database().mdArticle());
    const std::vector<std::string> pieces = Rows(Database().mdPiece());
    TLooseTables loaded = RoundTrip();
    EXPECT_EQ(Rows(*loaded.Tables[static_cast<size_t>(TTableId::Article)]), articles);
    EXPECT_EQ(Rows(*loaded.Tables[static_cast<size_t>(TTableId::Piece)]), pieces);
    EXPECT_EQ(loaded.Tables[static_cast<size_t>(TTableId::Article)]->AsStringAt(1, 11), "OOP s expirací");
}

TEST_F(PgDataSet, FloatsKeepEveryBitAndNullAmountsAndZeroDatesStoreAsTheirFileLoadGivesThem) {
    ReloadDatabase();
    TMemTable& vouchers = Database().mdVoucher();
    vouchers.Append();
    vouchers.FieldByName("vouc_id").SetAsInteger(1);
    vouchers.FieldByName("vouc_in_am").SetAsFloat(0.1 + 0.2);
    vouchers.FieldByName("vouc_end_dt").SetAsDateTime(TDateTime());
    vouchers.FieldByName("vouc_eff_dt").SetAsDateTime(TDateTime::EncodeDate(2024, 2, 29));
    vouchers.FieldByName("vouc_note").SetAsString("a\\tb");
    vouchers.Post();
    TPgConnection connection(Conninfo());
    WriteDataSet(connection, Store());
    TLooseTables loaded;
    LoadDataSet(connection, loaded.Access());
    const TMemTable& back = *loaded.Tables[static_cast<size_t>(TTableId::Voucher)];
    ASSERT_EQ(back.RecordCount(), 1);
    EXPECT_EQ(back.AsFloatAt(1, back.FieldByName("vouc_in_am").Index()), 0.1 + 0.2);
    EXPECT_TRUE(back.IsNullAt(1, back.FieldByName("vouc_end_dt").Index()));
    EXPECT_EQ(back.AsStringAt(1, back.FieldByName("vouc_eff_dt").Index()), "29.02.2024");
    EXPECT_EQ(back.AsFloatAt(1, back.FieldByName("vouc_out_am").Index()), 0.0);
    EXPECT_FALSE(back.IsNullAt(1, back.FieldByName("vouc_out_am").Index()));
    EXPECT_EQ(back.AsStringAt(1, back.FieldByName("vouc_note").Index()), "a\\tb");
}

TEST_F(PgDataSet, RowsTheKeysRefuseLeaveTheDatabaseEmpty) {
    struct TCase {
        const char* Name;
        std::vector<TRecordXml> Pieces;
    };
    const std::vector<TCase> cases = {
        {"repeated identity", {{{"id", "1"}, {"artc-id", "5"}}, {{"id", "1"}, {"artc-id", "5"}}}},
        {"reference to no row", {{{"id", "1"}, {"artc-id", "99"}}}},
        {"missing identity", {{{"number", "1"}, {"artc-id", "5"}}}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Name);
        WriteTable(TTableId::Article, {{{"id", "5"}, {"name", "Vrták"}}});
        WriteTable(TTableId::Piece, each.Pieces);
        ReloadDatabase(TOpenMode::ReadOnly);
        const std::string conninfo = CreateOtherDatabase();
        TPgConnection connection(conninfo);
        EXPECT_THROW(WriteDataSet(connection, Store()), EDatabaseError);
        EXPECT_TRUE(DatabaseIsEmpty(connection));
    }
}

TEST_F(PgDataSet, AnOptionalReferenceMayNameNoRowByMinusOne) {
    WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Novák"}, {"dept-id", "-1"}}});
    ReloadDatabase(TOpenMode::ReadOnly);
    TPgConnection connection(Conninfo());
    WriteDataSet(connection, Store());
    EXPECT_EQ(CountRows("SELECT count(*) FROM mdworker WHERE dept_id = -1"), 1);
    // The key is in force afterwards: a worker of a department that does not exist is refused.
    EXPECT_THROW(connection.Execute("INSERT INTO mdworker (wrkr_id, dept_id) VALUES (2, 7)"), EDatabaseError);
}

TEST_F(PgDataSet, ADatabaseThatHoldsAnythingIsRefusedAndKept) {
    {
        TPgConnection connection(Conninfo());
        connection.Execute("CREATE TABLE notes (x integer); INSERT INTO notes VALUES (1)");
    }
    ReloadDatabase(TOpenMode::ReadOnly);
    TPgConnection connection(Conninfo());
    try {
        WriteDataSet(connection, Store());
        FAIL() << "wrote into a database that was not empty";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("není prázdná"), std::string::npos) << error.what();
    }
    EXPECT_EQ(CountRows("SELECT count(*) FROM notes"), 1);
    EXPECT_EQ(ReadSchemaVersion(connection), 0);
}

TEST_F(PgDataSet, LoadingADatabaseWithoutDataOrOfANewerSchemaIsRefused) {
    TPgConnection connection(Conninfo());
    TLooseTables loaded;
    EXPECT_THROW(LoadDataSet(connection, loaded.Access()), Exception);
    ReloadDatabase(TOpenMode::ReadOnly);
    WriteDataSet(connection, Store());
    connection.Execute("INSERT INTO tulma_schema (version) VALUES (" + std::to_string(kPgSchemaVersion + 1) + ")");
    try {
        LoadDataSet(connection, loaded.Access());
        FAIL() << "loaded a schema of a later version";
    } catch (const Exception& error) {
        EXPECT_NE(std::string(error.what()).find("verzi schématu"), std::string::npos) << error.what();
    }
}

// A load on several connections against the fixture's tables and a voucher table several times a piece's
// size, with gaps in its row order and rows rewritten (so the server's own order is not the table's).
class PgDataSetInPieces : public PgDataSet {
protected:
    void SetUp() override {
        PgDataSet::SetUp();
        if (IsSkipped() || HasFailure()) return;
        WriteTable(TTableId::Article, {{{"id", "5"}, {"name", "Kleště"}, {"number", "100005"}},
                                       {{"id", "2"}, {"name", "Vrták\t„8“"}, {"number", "100002"}}});
        WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Novák"}, {"dept-id", "-1"}}});
        ReloadDatabase();
        TMemTable& vouchers = Database().mdVoucher();
        vouchers.Append();
        vouchers.FieldByName("vouc_id").SetAsInteger(1);
        vouchers.FieldByName("vouc_in_am").SetAsFloat(0.1 + 0.2);
        vouchers.FieldByName("vouc_eff_dt").SetAsDateTime(TDateTime::EncodeDate(2024, 2, 29));
        vouchers.Post();
        TPgConnection connection(Conninfo());
        WriteDataSet(connection, Store());
        std::string columns = PgTableOf(TTableId::Voucher).ColumnList;
        std::string values = columns;
        values.replace(values.find("vouc_id"), 7, "vouc_id + g");
        values.replace(values.find("vouc_note"), 9, "'řádek ' || g || E'\\t\\\\'");
        connection.Execute("INSERT INTO mdvoucher (" + columns + ") SELECT " + values +
                           " FROM mdvoucher CROSS JOIN generate_series(1, 150000) g");
        connection.Execute("DELETE FROM mdvoucher WHERE vouc_id % 7 = 3; "
                           "UPDATE mdvoucher SET vouc_in_am = vouc_in_am + 1 WHERE vouc_id % 5 = 0");
        ASSERT_GT(std::stoll(std::string(connection.Execute("SELECT pg_relation_size('mdvoucher')").Text(0, 0))),
                  int64_t{12} << 20);
    }
    // Every table of a load as its rows.
    static std::vector<std::vector<std::string>> AllRows(const TLooseTables& loaded) {
        std::vector<std::vector<std::string>> rows;
        for (const auto& table : loaded.Tables) rows.push_back(Rows(*table));
        return rows;
    }
    std::vector<std::vector<std::string>> Load(unsigned connections, const std::string& conninfo = {}) {
        TPgConnection connection(conninfo.empty() ? Conninfo() : conninfo);
        TLooseTables loaded;
        LoadDataSet(connection, loaded.Access(), {connections, {}});
        return AllRows(loaded);
    }
};

TEST_F(PgDataSetInPieces, OneConnectionAndSeveralLoadTheSameRowsInTheSameOrder) {
    const auto single = Load(1);
    ASSERT_EQ(static_cast<int>(single[static_cast<size_t>(TTableId::Voucher)].size()),
              CountRows("SELECT count(*) FROM mdvoucher"));
    EXPECT_EQ(single[static_cast<size_t>(TTableId::Article)].size(), 2u);
    for (unsigned connections : {0u, 2u, 3u, 8u}) {
        SCOPED_TRACE(connections);
        EXPECT_TRUE(Load(connections) == single);
    }
}

TEST_F(PgDataSetInPieces, ARefusedValueInALaterPieceNamesItsRowInTheWholeTable) {
    TPgConnection connection(Conninfo());
    connection.Execute("UPDATE mdvoucher SET vouc_eff_dt = '10000-01-01' WHERE vouc_id = 120001");
    const std::string row(connection.Execute(
        "SELECT count(*) FROM mdvoucher WHERE tulma_row <= (SELECT tulma_row FROM mdvoucher WHERE vouc_id = 120001)")
                              .Text(0, 0));
    std::vector<std::string> messages;
    for (unsigned connections : {1u, 4u}) {
        TLooseTables loaded;
        try {
            LoadDataSet(connection, loaded.Access(), {connections, {}});
            ADD_FAILURE() << "loaded a date no field takes";
        } catch (const Exception& error) {
            messages.push_back(error.what());
        }
    }
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], messages[1]);
    EXPECT_EQ(messages[1].rfind("Tabulka " + std::string(PgTableOf(TTableId::Voucher).Schema->TableName) +
                                    ", řádek " + row + ", sloupec vouc_eff_dt: ",
                                0),
              0u)
        << messages[1];
}

TEST_F(PgDataSetInPieces, ACommitAfterTheSnapshotIsHandedOutIsSeenByNoneOfTheConnections) {
    TPgConnection writer(Conninfo());
    TPgDesk desk(writer);
    TPgChangeLog log(writer);
    const int64_t before = log.LastSequence();
    int64_t committed = 0;
    // One commit touching a small table, the large one at both ends and the change log.
    auto commit = [&] {
        TPgConnection::TTransaction transaction(writer);
        writer.Execute("INSERT INTO mdworker (wrkr_id, wrkr_last_nm) VALUES (2, 'Dvořák'); "
                       "UPDATE mdvoucher SET vouc_note = 'změněno' WHERE vouc_id IN (1, 150001); "
                       "DELETE FROM mdvoucher WHERE vouc_id = 75002");
        committed = log.Append(desk.Id(), "desk-b-1", "změna");
        transaction.Commit();
    };
    const auto unchanged = Load(1);
    TPgConnection reader(Conninfo());
    TLooseTables loaded;
    const int64_t position = LoadDataSet(reader, loaded.Access(), {4, commit});
    ASSERT_GT(committed, before);
    EXPECT_EQ(position, before);
    EXPECT_TRUE(AllRows(loaded) == unchanged);
    // All of it for the next load.
    TLooseTables after;
    EXPECT_EQ(LoadDataSet(reader, after.Access()), committed);
    EXPECT_EQ(after.Tables[static_cast<size_t>(TTableId::Worker)]->RecordCount(), 2);
    const TMemTable& vouchers = *after.Tables[static_cast<size_t>(TTableId::Voucher)];
    EXPECT_EQ(vouchers.RecordCount(), loaded.Tables[static_cast<size_t>(TTableId::Voucher)]->RecordCount() - 1);
    const int note = vouchers.FieldByName("vouc_note").Index();
    EXPECT_EQ(vouchers.AsStringAt(1, note), "změněno");
    EXPECT_EQ(vouchers.AsStringAt(vouchers.RecordCount(), note), "změněno");
}

TEST_F(PgDataSetInPieces, AServerWithoutFreeConnectionSlotsIsReadOnTheOneConnection) {
    {
        TPgConnection admin(Conninfo());
        admin.Execute("CREATE ROLE tulma_one_slot LOGIN CONNECTION LIMIT 1; "
                      "GRANT SELECT ON ALL TABLES IN SCHEMA public TO tulma_one_slot");
    }
    const std::string limited = Conninfo() + " user=tulma_one_slot";
    bool refused = false;
    TPgConnection connection(limited);
    TLooseTables loaded;
    LoadDataSet(connection, loaded.Access(), {4, [&] {
                    try {
                        TPgConnection another(limited);
                    } catch (const EDatabaseError&) {
                        refused = true;
                    }
                }});
    EXPECT_TRUE(refused);
    EXPECT_TRUE(AllRows(loaded) == Load(1));
}

}  // namespace
}  // namespace tulma::testsupport
