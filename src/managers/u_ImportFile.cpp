/*
 * Turns an import file into a TImportTable and writes records in the same CSV form. ReadImportFile
 * picks the reader by suffix; for CSV the raw bytes are decoded to UTF-8, the separator is taken
 * from the header line, and a character loop hands each finished record to AddImportRow, which
 * decides what is header, data or overflow. AppendCsvRecord is the way out and shares no state
 * with the readers.
 */
#include "managers/u_ImportFile.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"

namespace tulma {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The mark is cut off, or it would stick to the first column's name. Windows-1250 comes last
// because UTF-8 bytes would also pass for its letters: a lone byte E8 before an ASCII letter is no
// UTF-8, so it is read as "č".
std::string DecodedText(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) return std::string(bytes.substr(kByteOrderMark.size()));
    if (IsValidUtf8(bytes)) return std::string(bytes);
    return Cp1250ToUtf8(bytes);
}

// The separator the header line uses: the one of ";", "," and tab it holds most often outside quotes (";"
// on a tie, and for a single column).
char DetectSeparator(std::string_view text) {
    size_t semicolons = 0, commas = 0, tabs = 0;
    bool quoted = false;
    for (char c : text) {
        // Separators inside quotes don't count; a doubled quote flips the flag twice and changes
        // nothing.
        if (c == '"') quoted = !quoted;
        if (quoted) continue;
        if (c == '\n' || c == '\r') break;
        if (c == ';') ++semicolons;
        if (c == ',') ++commas;
        if (c == '\t') ++tabs;
    }
    if (commas > semicolons && commas >= tabs) return ',';
    if (tabs > semicolons && tabs > commas) return '\t';
    return ';';
}

bool ReadFileBytes(const std::filesystem::path& path, std::string& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool AllBlank(const std::vector<std::string>& row) {
    return std::all_of(row.begin(), row.end(), [](const std::string& cell) { return IsBlank(cell); });
}

}  // namespace

void AddImportRow(TImportTable& table, std::vector<std::string> row, int rowNumber) {
    // A blank row is left out here, while ParseCsvText still counts it, so later rows keep their
    // numbers in the file.
    if (AllBlank(row)) return;
    for (auto& cell : row) cell = Trim(cell);
    if (table.Columns.empty() && table.RowNumbers.empty() && table.Rows.empty()) {
        while (!row.empty() && row.back().empty()) row.pop_back();
        table.Columns = std::move(row);
        return;
    }
    const size_t width = table.Columns.size();
    bool overflow = false;
    // With three columns, a fifth cell "x" puts the row number into Overflow before the resize
    // drops the cell.
    for (size_t i = width; i < row.size(); ++i) overflow = overflow || !row[i].empty();
    if (overflow) table.Overflow.push_back(rowNumber);
    row.resize(width);
    table.Rows.push_back(std::move(row));
    table.RowNumbers.push_back(rowNumber);
}

TImportTable ParseCsvText(std::string_view bytes) {
    const std::string text = DecodedText(bytes);
    const char separator = DetectSeparator(text);
    TImportTable table;
    std::vector<std::string> row;
    std::string cell;
    int rowNumber = 1;
    // cellStarted is set by the first character or opening quote of a cell; from then on a quote
    // no longer opens a quoted part.
    bool quoted = false, cellStarted = false;
    size_t i = 0;
    auto endCell = [&] {
        row.push_back(std::move(cell));
        cell.clear();
        cellStarted = false;
    };
    auto endRow = [&] {
        endCell();
        AddImportRow(table, std::move(row), rowNumber);
        row.clear();
        ++rowNumber;
    };
    while (i < text.size()) {
        const char c = text[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < text.size() && text[i + 1] == '"') {
                    cell.push_back('"');
                    i += 2;
                    continue;
                }
                quoted = false;
            } else {
                cell.push_back(c);
            }
            ++i;
            continue;
        }
        if (c == '"' && !cellStarted) {
            quoted = true;
            cellStarted = true;
        } else if (c == separator) {
            endCell();
        } else if (c == '\r' || c == '\n') {
            // CR LF is one line end; without the skip, LF would end a second, blank record and
            // shift the row numbers.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            endRow();
        } else {
            // A quote inside an unquoted field is kept as a character, as spreadsheet programs read it.
            cell.push_back(c);
            cellStarted = true;
        }
        ++i;
    }
    if (quoted) throw Exception("Soubor končí uvnitř uvozovek (řádek " + std::to_string(rowNumber) + ").");
    // Takes the last record of a file without a final line end; after one, nothing is pending and
    // no row is added.
    if (cellStarted || !cell.empty() || !row.empty()) endRow();
    if (table.Columns.empty()) throw Exception("Soubor neobsahuje řádek s názvy sloupců.");
    return table;
}

TImportTable ReadImportFile(const std::filesystem::path& path, const std::string& sheetName) {
    std::string suffix = path.extension().string();
    std::transform(suffix.begin(), suffix.end(), suffix.begin(), [](unsigned char c) { return std::tolower(c); });
    if (suffix == ".xlsx") return ReadXlsxTable(path, sheetName);
    if (suffix != ".csv")
        throw Exception("Soubor " + path.string() + " nelze načíst: umím číst jen soubory .csv a .xlsx.");
    std::string bytes;
    if (!ReadFileBytes(path, bytes)) throw Exception("Soubor " + path.string() + " nelze přečíst.");
    try {
        return ParseCsvText(bytes);
    } catch (const Exception& error) {
        // The parser sees only bytes, so the file's name is added here.
        throw Exception("Soubor " + path.string() + ": " + error.Message());
    }
}

void AppendCsvRecord(std::string& out, const std::vector<std::string>& fields) {
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) out.push_back(';');
        const std::string& field = fields[i];
        // A comma needs no quotes since the separator written is fixed; a"b becomes "a""b".
        if (field.find_first_of(";\"\r\n") == std::string::npos) {
            out += field;
            continue;
        }
        out.push_back('"');
        for (char c : field) {
            if (c == '"') out.push_back('"');
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += "\r\n";
}

}  // namespace tulma
