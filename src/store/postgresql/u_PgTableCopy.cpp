/*
 * Turns rows of an in-memory table into PostgreSQL's COPY text and back, driven by the column list
 * of the table's database form. Going out, CopyIn gathers the lines AppendRow makes and sends them
 * in chunks; RowValues gives the same values singly. Coming in, both CopyOut forms run one ordered
 * query and hand each line to ReadRow, which splits, unescapes and parses it and posts a record.
 * Both directions depend on the same column order, and a failure during the transfer abandons the
 * running COPY before the exception goes on.
 */
#include "store/postgresql/u_PgTableCopy.h"

#include <charconv>
#include <cstdio>

#include "foundation/u_DateTime.h"
#include "foundation/u_Exceptions.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

// CopyIn sends its buffer once it reaches this size, 1 MiB, so memory stays bounded however many
// rows the table has.
constexpr size_t kCopyChunk = size_t{1} << 20;

// std::to_chars ignores the locale, so the decimal separator is a point, and it writes a double in
// the shortest form that reads back to the same value. The longest double takes 24 characters, so
// 32 are enough.
template <typename Number>
void AppendNumber(std::string& out, Number value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    out.append(text, result.ptr);
}

void AppendDate(std::string& out, double days) {
    const TCalendarDate date = TDateTime(days).Date();
    // Beyond these years the text would not be the four-digit form that ParseDate reads back.
    if (date.Year < 1 || date.Year > 9999)
        throw Exception("Datum s pořadovým číslem dne " + std::to_string(days) + " nelze uložit do databáze.");
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    out += text;
}

// The characters COPY's text form gives a meaning: the separators and the escape itself.
void AppendEscaped(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
            case '\\': out += "\\\\"; break;
            case '\t': out += "\\t"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            default: out += c;
        }
    }
}

// The value of a hexadecimal digit in either case, or -1 for another character, which is how
// Unescaped finds the end of a \x escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A value of COPY's text form with its escapes resolved.
std::string Unescaped(std::string_view value) {
    std::string text;
    text.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        char c = value[i];
        // A backslash that ends the value has nothing to escape and is kept as it is.
        if (c != '\\' || i + 1 == value.size()) {
            text += c;
            continue;
        }
        c = value[++i];
        switch (c) {
            case 'b': text += '\b'; break;
            case 'f': text += '\f'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            case 'v': text += '\v'; break;
            // Takes one or two hexadecimal digits: \x41 gives 4 * 16 + 1 = 65, "A". With no digit
            // after it, the x stands for itself.
            case 'x': {
                int code = 0;
                int digits = 0;
                while (digits < 2 && i + 1 < value.size() && HexDigit(value[i + 1]) >= 0) {
                    code = code * 16 + HexDigit(value[++i]);
                    ++digits;
                }
                text += digits > 0 ? static_cast<char>(code) : 'x';
                break;
            }
            default:
                // One to three octal digits name a byte: \101 gives (1 * 8 + 0) * 8 + 1 = 65, "A".
                // Another escaped character, the backslash included, stands for itself.
                if (c >= '0' && c <= '7') {
                    int code = c - '0';
                    for (int digits = 1; digits < 3 && i + 1 < value.size() && value[i + 1] >= '0' && value[i + 1] <= '7';
                         ++digits)
                        code = code * 8 + (value[++i] - '0');
                    text += static_cast<char>(code);
                } else {
                    text += c;
                }
        }
    }
    return text;
}

// The whole text must be one number in the range of the type; empty text, "12a" or an overflowing
// value raises rather than giving a partial result.
template <typename Number>
Number ParseNumber(std::string_view text) {
    Number value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        throw Exception("Hodnota '" + std::string(text) + "' není platné číslo");
    return value;
}

TDateTime ParseDate(std::string_view text) {
    // ISO dates as the connection asks for them: "2024-03-15".
    if (text.size() == 10 && text[4] == '-' && text[7] == '-') {
        const int year = ParseNumber<int>(text.substr(0, 4));
        const int month = ParseNumber<int>(text.substr(5, 2));
        const int day = ParseNumber<int>(text.substr(8, 2));
        if (auto date = TDateTime::TryEncodeDate(year, month, day)) return *date;
    }
    throw Exception("Hodnota '" + std::string(text) + "' není platné datum");
}

}  // namespace

// The base class is initialised first, so the message is built from table and rest before they are
// moved into the members. Renumbered rebuilds the message from those parts.
EPgRowRefused::EPgRowRefused(std::string table, int row, std::string rest)
    : Exception("Tabulka " + table + ", řádek " + std::to_string(row) + rest),
      table_(std::move(table)),
      row_(row),
      rest_(std::move(rest)) {}

// Copies as the derived type, so whoever holds the clone can still renumber the row.
std::shared_ptr<Exception> EPgRowRefused::CloneShared() const { return std::make_shared<EPgRowRefused>(*this); }

// Keeps pointers only, so form and table must outlive this object. The index of the derived field
// is looked up once here instead of for every row.
TPgTableCopy::TPgTableCopy(const TPgTable& form, TMemTable& table) : form_(&form), table_(&table) {
    for (const TPgColumn& column : form.Columns)
        if (column.Rule == TReadRule::ArticleSortCode) sortDescription_ = table.FieldByName("artc_sort_desc").Index();
}

namespace {

// One stored value in COPY's text form (escaped when escape is set); false for null.
bool AppendValue(std::string& out, const TPgColumn& column, const TColumn& cells, size_t r, bool escape) {
    switch (column.Type) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            if (cells.integerNulls[r] == 0) AppendNumber(out, cells.integers[r]);
            else if (column.NullAsZero) out += '0';
            else return false;
            return true;
        case TFieldType::Float:
            if (!IsNullReal(cells.reals[r])) AppendNumber(out, cells.reals[r]);
            else if (column.NullAsZero) out += '0';
            else return false;
            return true;
        case TFieldType::Date:
            if (IsNullReal(cells.reals[r]) || (column.ZeroDateAsNull && cells.reals[r] == 0.0)) return false;
            AppendDate(out, cells.reals[r]);
            return true;
        case TFieldType::String:
            // Only the null length counts as null; an empty text adds nothing and returns true, so
            // the two stay distinct in the database.
            if (cells.lengths[r] == kNullLength) return false;
            if (escape) AppendEscaped(out, cells.Text(r));
            else out += cells.Text(r);
            return true;
    }
    return false;
}

}  // namespace

void TPgTableCopy::AppendRow(std::string& out, int row) const {
    const auto& columns = table_->ColumnStorage().columns;
    const size_t r = static_cast<size_t>(row);
    bool first = true;
    for (const TPgColumn& column : form_->Columns) {
        if (!first) out += '\t';
        first = false;
        // AppendValue adds nothing when it returns false, so the null mark stands alone between
        // the tabs. A text that really reads \N leaves as \\N, since its backslash is doubled.
        if (!AppendValue(out, column, columns[static_cast<size_t>(column.Field)], r, true)) out += "\\N";
    }
    out += '\n';
}

TPgRowValues TPgTableCopy::RowValues(int row) const {
    const auto& columns = table_->ColumnStorage().columns;
    TPgRowValues values;
    values.reserve(form_->Columns.size());
    for (const TPgColumn& column : form_->Columns) {
        std::string text;
        if (AppendValue(text, column, columns[static_cast<size_t>(column.Field)], static_cast<size_t>(row), false))
            values.emplace_back(std::move(text));
        else
            values.emplace_back(std::nullopt);
    }
    return values;
}

void TPgTableCopy::ReadRow(std::string_view line, int row) const {
    if (row >= 0) {
        // Record numbers start at 1, row at 0.
        table_->SetRecNo(row + 1);
        table_->Edit();
    } else {
        table_->Append();
    }
    const TPgColumn* current = nullptr;
    try {
        if (row >= 0)
            for (int i = 0; i < table_->FieldCount(); ++i) table_->Fields(i).Clear();
        // Defaults go in before the columns, so a stored value replaces its default and a stored
        // null clears it.
        for (const TLoadDefault& preset : form_->Schema->Defaults) table_->FieldByName(preset.Field).SetAsString(preset.Text);
        size_t start = 0;
        for (const TPgColumn& column : form_->Columns) {
            current = &column;
            // After the last value start is one past the line's size. For "a", tab, "b" (size 3)
            // it goes 0, 2, 4: a third column finds 4 > 3 and raises, while a table of one column
            // ends at 2 and is refused below for too many. An empty last value leaves start equal
            // to the size and is accepted.
            if (start > line.size()) throw Exception("řádek má méně sloupců, než tabulka ukládá");
            size_t end = line.find('\t', start);
            if (end == std::string_view::npos) end = line.size();
            const std::string_view value = line.substr(start, end - start);
            start = end + 1;
            TField& field = table_->Fields(column.Field);
            // Compared before unescaping, while a null still differs from a text holding a
            // backslash and N.
            if (value == "\\N") {
                field.Clear();
                continue;
            }
            switch (column.Type) {
                case TFieldType::Integer:
                case TFieldType::Smallint: field.SetAsInteger(ParseNumber<int64_t>(value)); break;
                case TFieldType::Float: field.SetAsFloat(ParseNumber<double>(value)); break;
                case TFieldType::Date: field.SetAsDateTime(ParseDate(value)); break;
                case TFieldType::String: field.SetAsString(Unescaped(value)); break;
            }
            // Runs after the code itself is set; a null code has already gone on to the next
            // column and derives nothing.
            if (column.Rule == TReadRule::ArticleSortCode && sortDescription_ >= 0)
                table_->Fields(sortDescription_).SetAsString(ArticleSortName(field.AsInteger()));
        }
        // From here a failure belongs to the whole row, so the message names no column.
        current = nullptr;
        if (start <= line.size()) throw Exception("řádek má více sloupců, než tabulka ukládá");
        table_->Post();
    } catch (const std::exception& error) {
        // Cancelled before counting, so for a new record the count covers the rows already read:
        // after 41 of them the refused one is 42.
        table_->Cancel();
        std::string rest = current != nullptr ? ", sloupec " + std::string(current->Name) : std::string();
        throw EPgRowRefused(std::string(form_->Schema->TableName), row >= 0 ? row + 1 : table_->RecordCount() + 1,
                            rest + ": " + error.what());
    }
}

void TPgTableCopy::CopyIn(TPgConnection& connection) const {
    // tulma_row is not in the column list, so the server fills it in itself.
    connection.BeginCopyIn("COPY " + form_->Name + " (" + form_->ColumnList + ") FROM STDIN");
    std::string buffer;
    buffer.reserve(kCopyChunk + 4096);
    try {
        for (int row = 0, rows = table_->RecordCount(); row < rows; ++row) {
            AppendRow(buffer, row);
            if (buffer.size() >= kCopyChunk) {
                connection.PutCopyData(buffer);
                buffer.clear();
            }
        }
        if (!buffer.empty()) connection.PutCopyData(buffer);
    } catch (...) {
        // Ends the COPY so the connection does not stay in copy mode; the original exception then
        // continues to the caller.
        connection.AbandonCopy();
        throw;
    }
    connection.EndCopyIn();
}

void TPgTableCopy::CopyOut(TPgConnection& connection) const { CopyRowsOut(connection, ""); }

// Both ends are included, so neighbouring ranges must not share a number: 1 to 1000, then 1001 to
// 2000.
void TPgTableCopy::CopyOut(TPgConnection& connection, int64_t first, int64_t last) const {
    CopyRowsOut(connection, " WHERE tulma_row BETWEEN " + std::to_string(first) + " AND " + std::to_string(last));
}

void TPgTableCopy::CopyRowsOut(TPgConnection& connection, const std::string& where) const {
    // COPY of a bare table takes neither a condition nor an order, hence the query; without ORDER
    // BY the server promises no row order.
    connection.BeginCopyOut("COPY (SELECT " + form_->ColumnList + " FROM " + form_->Name + where +
                            " ORDER BY tulma_row) TO STDOUT");
    std::string_view line;
    try {
        while (connection.NextCopyRow(line)) {
            // Left in place, the newline would become part of the last column's value.
            if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
            ReadRow(line);
        }
    } catch (...) {
        // Rows appended before the failure stay in the table; only the refused one is cancelled,
        // by ReadRow.
        connection.AbandonCopy();
        throw;
    }
}

}  // namespace tulma
