// TmgrImport: bringing a plant's lists in from a spreadsheet file (articles, workers, departments, the
// storage places of a crib, the opening stock as receipts). The steps are separate calls, so a screen or the
// command line shows each: read the file, propose a mapping of its columns to fields, check the mapping,
// preview what would be stored and what is refused, import in one commit, write the refused rows out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "managers/u_ImportFile.h"
#include "managers/u_mgr_Parent.h"

namespace tulma {

enum class TImportKind { Articles, Workers, Departments, StoragePlaces, OpeningStock };

// A field a kind of import fills: its name (the table's field name; what a mapping and "--map" name), its
// Czech caption (as the screens label it), whether a row needs it, and the other column names known for it.
struct TImportField {
    std::string Name;
    std::string Caption;
    bool Required = false;
    std::vector<std::string> Aliases;
};

// Every kind, in the order the screens offer them.
const std::vector<TImportKind>& ImportKinds();
// "Materiál", "Pracovníci", "Organizační jednotky", "Skladová místa", "Počáteční stav".
std::string ImportKindName(TImportKind kind);
// The word of the command line: "articles", "workers", "departments", "places", "stock"; none for another.
std::string ImportKindWord(TImportKind kind);
std::optional<TImportKind> ImportKindOfWord(std::string_view word);
// The kind's fields in the order of the preview's columns.
const std::vector<TImportField>& ImportFields(TImportKind kind);

// Which field each column of the file fills, by column: the field's name, or empty for a column not
// imported.
using TImportMapping = std::vector<std::string>;

struct TImportOptions {
    TImportKind Kind = TImportKind::Articles;
    // A record whose number (abbreviation, place name) is stored already: true updates it with the mapped
    // columns, false skips the row.
    bool UpdateExisting = false;
    // The crib of storage places and of the opening stock when the file has no crib column (or leaves it
    // empty); -1: the only crib, when there is exactly one.
    int32_t ToolCribId = -1;
    // false: any refused row stops the import and nothing is written; true: the refused rows are left out
    // and the others imported (the clerk has saved the refused rows to fix them).
    bool ImportAcceptedRows = false;
    // How many rows the preview shows as they would be stored.
    int PreviewRowCount = 20;
};

// A row that cannot be stored: its row number in the file, the caption of the column at fault (empty when
// the row as a whole is at fault) and the Czech reason.
struct TImportRefusal {
    int Row = 0;
    std::string Column;
    std::string Reason;
};

enum class TImportAction { Insert, Update, Skip };
// "nový", "změní se", "přeskočí se".
std::string ImportActionName(TImportAction action);

struct TImportPreview {
    // The captions of the kind's fields (ImportFields), then of the action.
    std::vector<std::string> Captions;
    // The first rows that would be stored (or skipped), the texts as they would be stored (numbers
    // assigned, units found, defaults filled in), each ending in its action's name.
    std::vector<std::vector<std::string>> Rows;
    std::vector<int> RowNumbers;
    // Every refused row, in file order.
    std::vector<TImportRefusal> Refusals;
    int Inserted = 0;
    int Updated = 0;
    int Skipped = 0;
};

struct TImportResult {
    int Inserted = 0;
    int Updated = 0;
    int Skipped = 0;
    int Refused = 0;
};

class TmgrImport : public TmgrParent {
public:
    static TmgrImport& Instance() { return SingleInstance<TmgrImport>(); }

    // The file's rows (ReadImportFile): .csv, or the sheet sheetName (the first one when empty) of an .xlsx.
    TImportTable ReadFile(const std::filesystem::path& path, const std::string& sheetName = {}) const;

    // The mapping the program proposes for the columns: each column whose name (blanks, a trailing ":",
    // letter case and accents aside) is a field's caption, name or known alias gets that field, unless an
    // earlier column took it; the others stay unmapped.
    TImportMapping ProposeMapping(TImportKind kind, const std::vector<std::string>& columns) const;
    // Raises EVELDException before anything is read when the mapping cannot be used: a field that the kind
    // does not know, a field given to two columns, a required field given to none, or a mapping whose
    // length is not the number of columns.
    void CheckMapping(TImportKind kind, const TImportMapping& mapping, size_t columnCount) const;

    // Checks every row as the import would and answers what it would do; changes nothing. Raises as
    // CheckMapping. Progress goes to the progress broker with this manager as the source.
    TImportPreview Preview(const TImportTable& table, const TImportMapping& mapping, const TImportOptions& options);
    // Checks every row and stores the accepted ones in one commit; nothing is written when a row is refused
    // (unless options.ImportAcceptedRows), when the mapping is refused, or when anything fails on the way
    // (the data store is rolled back). A refused row raises EVELDException "Import nelze provést: ..." naming
    // how many rows were refused and the first of them. Progress as Preview.
    TImportResult Import(const TImportTable& table, const TImportMapping& mapping, const TImportOptions& options);

    // Writes the refused rows of table (refusals as Preview gives them) to path as a CSV file the import
    // reads again (UTF-8 with its byte order mark, ";" between fields): the file's columns, then a last
    // column "Důvod odmítnutí" (which no field maps) with the column and reason of each row.
    void WriteRefusedRows(const TImportTable& table, const std::vector<TImportRefusal>& refusals,
                          const std::filesystem::path& path) const;

private:
    friend TmgrImport& SingleInstance<TmgrImport>();
    TmgrImport() = default;
};

}  // namespace tulma
