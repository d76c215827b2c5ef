/*
 * Prints one table, or the list of tables, from a source loaded read-only into the shared store.
 * The table name is looked up in the schemas first, so a mistyped one is reported without loading
 * a directory or connecting to a database. Both kinds of output go through WriteCsvRecord.
 */
#include "u_admin_Dump.h"

#include <string>

#include "store/u_dmDatabase.h"
#include "u_admin_Csv.h"
#include "u_admin_DataDir.h"
#include "u_admin_DataSource.h"

namespace tulma::admin {

std::string TAdminDump::Summary() const { return "vypíše tabulku dat výdejny jako CSV (nebo seznam tabulek)"; }

std::string TAdminDump::Usage() const {
    return "Použití: tulma-admin dump ADRESÁŘ|DATABÁZE [TABULKA]\n"
           "\n"
           "Načte data výdejny z ADRESÁŘE jen pro čtení (do adresáře nic nezapíše, nedokončený\n"
           "zápis nedokončuje) a vypíše tabulku TABULKA tak, jak je v paměti, jako CSV v kódování\n"
           "UTF-8: první řádek obsahuje názvy polí, každý další jeden záznam s textovými\n"
           "hodnotami polí (prázdná hodnota znamená, že pole není vyplněno).\n"
           "\n"
           "TABULKA je název souboru bez přípony „.xml“ (například Article nebo UOM) nebo název\n"
           "tabulky (například mdArticle); na velikosti písmen nezáleží.\n"
           "Bez TABULKY vypíše seznam všech 23 tabulek s počty záznamů.\n"
           "\n"
           "Místo ADRESÁŘE lze uvést DATABÁZI PostgreSQL (popis připojení začínající postgresql:,\n"
           "postgres: nebo service=): tabulky se čtou z jednoho uceleného stavu databáze, jen pro čtení.\n";
}

void TAdminDump::WriteTableCsv(TMemTable& table, std::ostream& out) {
    // One buffer serves the header and the rows; each pass overwrites every element, so no value
    // carries over from the row before.
    std::vector<std::string> fields(static_cast<size_t>(table.FieldCount()));
    for (int i = 0; i < table.FieldCount(); ++i) fields[static_cast<size_t>(i)] = table.Fields(i).FieldName();
    WriteCsvRecord(out, fields);
    // Walks with the table's own current record and leaves it at the end. An empty table gives
    // just the header.
    for (table.First(); !table.Eof(); table.Next()) {
        for (int i = 0; i < table.FieldCount(); ++i) fields[static_cast<size_t>(i)] = table.Fields(i).AsString();
        WriteCsvRecord(out, fields);
    }
}

int TAdminDump::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) throw EAdminUsageError("Není uveden adresář s daty.");
    if (args.size() > 2) throw EAdminUsageError("Příliš mnoho argumentů.");
    // Stays null when no table is named, which later selects the list.
    const TTableSchema* schema = nullptr;
    if (args.size() == 2) {
        schema = FindTableSchema(args[1]);
        if (schema == nullptr)
            throw Exception("Neznámá tabulka „" + args[1] + "“. Seznam tabulek vypíše „tulma-admin dump " +
                            args[0] + "“.");
    }
    // Must live until the printing is done: for a database its destructor resets the store that
    // the tables belong to.
    TReadOnlySource source(args[0]);
    TdmDatabase& database = source.Database();
    if (schema != nullptr) {
        WriteTableCsv(database.Table(schema->Id), out);
        return 0;
    }
    WriteCsvRecord(out, {"Tabulka", "Soubor", "Počet záznamů"});
    for (const auto& each : TableSchemas())
        WriteCsvRecord(out, {each.TableName, each.FileName, std::to_string(database.Table(each.Id).RecordCount())});
    return 0;
}

}  // namespace tulma::admin
