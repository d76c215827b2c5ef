// The column storage behind TMemTable, shared by the units that implement the table and by none other:
// typed columns with their null markers, the pending record, and the one conversion of a value to a field.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

inline bool IsIntegerType(TFieldType type) { return type == TFieldType::Integer || type == TFieldType::Smallint; }
inline bool IsRealType(TFieldType type) { return type == TFieldType::Float || type == TFieldType::Date; }

// Float and Date cells mark null with one particular NaN; a NaN assigned by a caller never reaches a cell
// (finite values only), so nothing else reads back as null.
constexpr uint64_t kNullRealBits = 0x7ff4'6e75'6c6c'0000ULL;
// Text cells mark null with this length.
constexpr uint32_t kNullLength = std::numeric_limits<uint32_t>::max();

inline double NullReal() {
    double value;
    std::memcpy(&value, &kNullRealBits, sizeof value);
    return value;
}

inline bool IsNullReal(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == kNullRealBits;
}

// A value of the pending record (Append/Edit) before it is posted into the columns.
struct TPendingCell {
    bool null = true;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

// A value as a field holds it, read in place: its type, whether it is null, and the member of its type
// (integer for Integer and Smallint, real for Float and Date as a day number, text for String). The text
// is valid until the table it was read from changes.
struct TCellView {
    TFieldType type = TFieldType::String;
    bool null = true;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

// One column: integers with a null bitmap, reals with a NaN null marker, or texts in an arena.
struct TColumn {
    TFieldType type;
    std::vector<int32_t> integers;
    std::vector<uint8_t> integerNulls;  // 1 = null
    std::vector<double> reals;
    std::vector<uint32_t> offsets;
    std::vector<uint32_t> lengths;
    std::string arena;
    size_t garbage = 0;

    bool IsNull(size_t row) const {
        if (IsIntegerType(type)) return integerNulls[row] != 0;
        if (IsRealType(type)) return IsNullReal(reals[row]);
        return lengths[row] == kNullLength;
    }

    std::string_view Text(size_t row) const {
        uint32_t length = lengths[row];
        if (length == kNullLength) return {};
        return std::string_view(arena.data() + offsets[row], length);
    }

    TCellView View(size_t row) const {
        TCellView view;
        view.type = type;
        view.null = IsNull(row);
        if (view.null) return view;
        if (IsIntegerType(type)) view.integer = integers[row];
        else if (IsRealType(type)) view.real = reals[row];
        else view.text = Text(row);
        return view;
    }

    void PushBack(const TPendingCell& cell) {
        if (IsIntegerType(type)) {
            integers.push_back(cell.null ? 0 : static_cast<int32_t>(cell.integer));
            integerNulls.push_back(cell.null ? 1 : 0);
        } else if (IsRealType(type)) {
            reals.push_back(cell.null ? NullReal() : cell.real);
        } else {
            offsets.push_back(static_cast<uint32_t>(arena.size()));
            if (cell.null) {
                lengths.push_back(kNullLength);
            } else {
                arena.append(cell.text);
                lengths.push_back(static_cast<uint32_t>(cell.text.size()));
            }
        }
    }

    void Store(size_t row, const TPendingCell& cell) {
        if (IsIntegerType(type)) {
            integers[row] = cell.null ? 0 : static_cast<int32_t>(cell.integer);
            integerNulls[row] = cell.null ? 1 : 0;
        } else if (IsRealType(type)) {
            reals[row] = cell.null ? NullReal() : cell.real;
        } else {
            StoreText(row, cell.null, cell.text);
        }
    }

    void Load(size_t row, TPendingCell& cell) const {
        cell.null = IsNull(row);
        if (IsIntegerType(type)) cell.integer = integers[row];
        else if (IsRealType(type)) cell.real = cell.null ? 0.0 : reals[row];
        else cell.text.assign(Text(row));
    }

    void StoreText(size_t row, bool null, std::string_view text);
    void Erase(size_t row);
    // Drops the rows from row on (the last ones appended).
    void Truncate(size_t rows);
    void Clear();
    void Reserve(size_t rows);
    void AppendNulls(size_t rows);
    // Reorders the rows so that row i takes the former row order[i].
    void Permute(const std::vector<size_t>& order);

private:
    // Calls apply with every vector that holds one entry per row in a column of this type.
    template <typename Apply>
    void ForEachRowVector(Apply apply) {
        if (IsIntegerType(type)) {
            apply(integers);
            apply(integerNulls);
        } else if (IsRealType(type)) {
            apply(reals);
        } else {
            apply(offsets);
            apply(lengths);
        }
    }
    // Texts overwritten by longer ones leave their old bytes behind; once those are most of the arena
    // the live texts are copied into a fresh one.
    void CompactIfWasteful();
};

struct TMemTable::Storage {
    std::vector<TColumn> columns;
    std::vector<TPendingCell> pending;
    size_t rows = 0;
};

// What field index reads on a table's visible record: the pending record in Edit/Insert state, else the
// posted record current (0-based, -1 for none), else null.
inline TCellView VisibleCell(const TMemTable::Storage& storage, TTableState state, int current, int index) {
    const TColumn& column = storage.columns[static_cast<size_t>(index)];
    if (state == TTableState::Edit || state == TTableState::Insert) {
        const TPendingCell& cell = storage.pending[static_cast<size_t>(index)];
        TCellView view;
        view.type = column.type;
        view.null = cell.null;
        view.integer = cell.integer;
        view.real = cell.real;
        view.text = cell.text;
        return view;
    }
    if (current < 0 || static_cast<size_t>(current) >= storage.rows) {
        TCellView none;
        none.type = column.type;
        return none;
    }
    return column.View(static_cast<size_t>(current));
}

// Stores value into cell, the pending cell of target, converted to target's type. This is every
// assignment of the table (the typed setters, field-to-field assignment and every record copy):
// - a whole number goes into an Integer or Smallint field within its range, into a Float or Date field as
//   that number, into a String field as its decimal text;
// - a Float or Date number must be finite; an Integer field takes it rounded (a Float) or truncated (a
//   date) within its range, a Date field its whole days, a String field its text (FloatToText or
//   "dd.MM.yyyy");
// - a text goes into a String field without the control characters a table file cannot carry and cut to
//   the field's size (empty gives null); any other field takes the trimmed text parsed as its type
//   (TryParseInteger, TryParseDecimal, TDateTime::TryParseShortDate), a blank text giving null;
// - null gives null.
// A value target cannot hold raises Exception naming the value and the field, and leaves cell unchanged.
void StoreValue(TPendingCell& cell, const TField& target, const TCellView& value);

// The pending cell of a field, or Exception when its table is not being edited.
TPendingCell& WritableCell(TMemTable::Storage& storage, TTableState state, const TMemTable& table,
                           const TField& field);

// The fields named in a ";"-separated list, each trimmed; empty names are skipped.
std::vector<std::string_view> SplitFieldNames(std::string_view names);

}  // namespace tulma
