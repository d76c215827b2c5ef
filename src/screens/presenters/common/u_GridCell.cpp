/*
 * Reads one grid cell as an integer, date, number or text, according to the type of its field.
 * Each reader first asks PresentField for the column, so an unknown field, a row outside the table
 * and a null value all give an empty result. The readers differ in which field types they accept
 * and convert.
 */
#include "screens/presenters/common/u_GridCell.h"

#include <limits>

#include "foundation/u_TextUtils.h"

namespace tulma {

namespace {

// The field's index when row and field exist and the value is not null.
std::optional<int> PresentField(const TMemTable& table, int row, std::string_view field) {
    const TField* found = table.FindField(field);
    // Rows count from 0, so the last valid one is RecordCount() - 1. The range is checked before
    // the cell is touched.
    if (found == nullptr || row < 0 || row >= table.RecordCount()) return std::nullopt;
    if (table.CellIsNull(row, found->Index())) return std::nullopt;
    return found->Index();
}

}  // namespace

bool TGridCell::IsColumn(std::string_view name) const {
    if (name.size() != FieldName.size()) return false;
    for (size_t i = 0; i < name.size(); ++i) {
        // Only A to Z are folded. Other bytes, such as those of accented letters, must match
        // exactly.
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(name[i]) != lower(FieldName[i])) return false;
    }
    return true;
}

std::optional<int64_t> TGridCell::Integer(std::string_view field) const {
    const auto index = PresentField(Table, Row, field);
    if (!index) return std::nullopt;
    const TFieldType type = Table.Fields(*index).DataType();
    if (type == TFieldType::Integer || type == TFieldType::Smallint) return Table.CellInteger(Row, *index);
    if (type == TFieldType::String) {
        // The lowest int marks text that is no number, so that "0" and "-5" still come back as
        // values.
        constexpr int kNotANumber = std::numeric_limits<int>::min();
        const int value = TrimStrToIntDefault(Table.CellText(Row, *index), kNotANumber);
        if (value == kNotANumber) return std::nullopt;
        return value;
    }
    // Other types are read as a float and cut toward zero: 7.9 gives 7 and -7.9 gives -7.
    return static_cast<int64_t>(Table.CellFloat(Row, *index));
}

std::optional<TDateTime> TGridCell::Date(std::string_view field) const {
    const auto index = PresentField(Table, Row, field);
    if (!index) return std::nullopt;
    const TFieldType type = Table.Fields(*index).DataType();
    // A date is held as a floating-point value, so a Float field is accepted as a date too.
    if (type == TFieldType::Date || type == TFieldType::Float) return TDateTime(Table.CellFloat(Row, *index));
    return std::nullopt;
}

std::optional<double> TGridCell::Number(std::string_view field) const {
    const auto index = PresentField(Table, Row, field);
    if (!index) return std::nullopt;
    const TFieldType type = Table.Fields(*index).DataType();
    if (type == TFieldType::Float) return Table.CellFloat(Row, *index);
    if (type == TFieldType::Integer || type == TFieldType::Smallint) return static_cast<double>(Table.CellInteger(Row, *index));
    // Text is not parsed here, unlike in Integer: a string field holding "12" gives no number.
    return std::nullopt;
}

std::optional<std::string> TGridCell::Text(std::string_view field) const {
    const auto index = PresentField(Table, Row, field);
    if (!index) return std::nullopt;
    if (Table.Fields(*index).DataType() == TFieldType::String) return std::string(Table.CellText(Row, *index));
    // DisplayTextAt counts rows from 1 while the Cell methods count from 0, so row 0 is passed as
    // 1.
    return Table.DisplayTextAt(Row + 1, *index);
}

}  // namespace tulma
