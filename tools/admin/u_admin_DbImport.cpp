/*
 * Copies a data directory into a database by way of the shared store: the directory is loaded
 * read-only and WriteDataSet takes its rows from the tables in memory. The database is connected
 * to and checked first, so an unusable one costs no loading. The report is printed only after the
 * write has returned, so a failed import prints no counts.
 */
#include "u_admin_DbImport.h"

#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_DbAddress.h"
#include "u_admin_NewDatabase.h"

namespace tulma::admin {

// Picks the Czech plural from the last digits: 22 ends in 2 and gives "22 řádky", while 112 also
// ends in 2 but its last two digits are 12, so it gives "112 řádků". Only exactly 1 takes the
// singular, so 21 and 0 both give "řádků".
std::string RowCountText(int rows) {
    const int lastTwo = rows % 100;
    const int last = rows % 10;
    const char* word = "řádků";
    if (rows == 1) word = "řádek";
    else if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) word = "řádky";
    return std::to_string(rows) + " " + word;
}

std::string TAdminDbImport::Summary() const { return "zkopíruje adresář s daty do prázdné databáze PostgreSQL"; }

std::string TAdminDbImport::Usage() const {
    return "Použití: tulma-admin db-import ADRESÁŘ DATABÁZE\n"
           "\n"
           "Načte data výdejny z ADRESÁŘE jen pro čtení (adresář se nemění) a zapíše je do prázdné\n"
           "DATABÁZE PostgreSQL: založí v ní tabulky a zkopíruje do nich všechny záznamy, vše v jedné\n"
           "transakci – při jakékoli chybě nezůstane v databázi nic. Databázi, která už něco obsahuje,\n"
           "odmítne. Nakonec vypíše počty zapsaných řádků po tabulkách.\n"
           "\n"
           "DATABÁZE je popis připojení knihovny libpq začínající postgresql:, postgres: nebo service=\n"
           "(například postgresql:///tulma nebo service=tulma). Heslo do něj nepatří: libpq ho čte ze\n"
           "souboru ~/.pgpass nebo ze souboru služeb (PGSERVICEFILE).\n";
}

int TAdminDbImport::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.size() < 2) throw EAdminUsageError("Je třeba uvést adresář s daty a databázi.");
    if (args.size() > 2) throw EAdminUsageError("Příliš mnoho argumentů.");
    // Both arguments are tested before connecting, so swapping them is reported as a usage error.
    RequireDirectoryArgument(args[0]);
    RequireDatabaseArgument(args[1]);
    TPgConnection connection(args[1]);
    // A full database is refused before the directory is read (the write checks again in its transaction).
    RequireEmptyDatabase(connection);
    TdmDatabase& database = OpenDataDirReadOnly(args[0]);
    const auto written = WriteDataSet(connection, [&](TTableId id) -> TMemTable& { return database.Table(id); });
    out << "Data výdejny z adresáře " << args[0] << " byla zapsána do databáze " << connection.Name() << ":\n";
    int total = 0;
    for (const auto& schema : TableSchemas()) {
        // The counts are indexed by table id, not by the position in this loop.
        const int rows = written[static_cast<size_t>(schema.Id)];
        total += rows;
        out << "  " << schema.TableName << ": " << RowCountText(rows) << "\n";
    }
    out << "Celkem " << RowCountText(total) << ".\n";
    return 0;
}

}  // namespace tulma::admin
