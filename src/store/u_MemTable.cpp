#include "store/u_MemTable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

constexpr uint32_t kNullLength = std::numeric_limits<uint32_t>::max();

// Float and Date cells mark null with one particular NaN; a NaN assigned by a caller is stored as the
// ordinary quiet NaN, so it never reads back as null.
constexpr uint64_t kNullRealBits = 0x7ff4'6e75'6c6c'0000ULL;

double NullReal() {
    double value;
    std::memcpy(&value, &kNullRealBits, sizeof value);
    return value;
}

bool IsNullReal(double value) {
    uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits == kNullRealBits;
}

bool IsIntegerType(TFieldType type) { return type == TFieldType::Integer || type == TFieldType::Smallint; }
bool IsRealType(TFieldType type) { return type == TFieldType::Float || type == TFieldType::Date; }

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerAsciiText(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = LowerAscii(c);
    return out;
}

// Compares a query with an already lower-cased name, ignoring the query's ASCII letter case.
int CompareLowered(std::string_view query, std::string_view lowered) {
    size_t n = std::min(query.size(), lowered.size());
    for (size_t i = 0; i < n; ++i) {
        char a = LowerAscii(query[i]);
        if (a != lowered[i]) return static_cast<unsigned char>(a) < static_cast<unsigned char>(lowered[i]) ? -1 : 1;
    }
    if (query.size() == lowered.size()) return 0;
    return query.size() < lowered.size() ? -1 : 1;
}

std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

[[noreturn]] void RaiseBadValue(std::string_view value, const char* what, const std::string& field) {
    throw Exception("Hodnota " + Quoted(value) + " není " + what + " (pole " + field + ")");
}

[[noreturn]] void RaiseOutOfRange(std::string_view value, const std::string& field) {
    throw Exception("Hodnota " + Quoted(value) + " je mimo rozsah celého čísla (pole " + field + ")");
}

std::vector<std::string_view> SplitNames(std::string_view names) {
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string_view name = TrimView(names.substr(start, end - start));
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}

}  // namespace

// A value of the pending record (Append/Edit) before it is posted into the columns.
struct TPendingCell {
    bool null = true;
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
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

    size_t Count() const {
        return IsIntegerType(type) ? integers.size() : IsRealType(type) ? reals.size() : lengths.size();
    }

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

    void StoreText(size_t row, bool null, std::string_view text) {
        uint32_t old = lengths[row];
        uint32_t oldLength = old == kNullLength ? 0 : old;
        if (null) {
            garbage += oldLength;
            lengths[row] = kNullLength;
            return;
        }
        if (text.size() <= oldLength) {
            std::memcpy(arena.data() + offsets[row], text.data(), text.size());
            garbage += oldLength - text.size();
        } else {
            garbage += oldLength;
            offsets[row] = static_cast<uint32_t>(arena.size());
            arena.append(text);
        }
        lengths[row] = static_cast<uint32_t>(text.size());
        CompactIfWasteful();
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

    void Erase(size_t row) {
        if (IsIntegerType(type)) {
            integers.erase(integers.begin() + static_cast<ptrdiff_t>(row));
            integerNulls.erase(integerNulls.begin() + static_cast<ptrdiff_t>(row));
        } else if (IsRealType(type)) {
            reals.erase(reals.begin() + static_cast<ptrdiff_t>(row));
        } else {
            if (lengths[row] != kNullLength) garbage += lengths[row];
            offsets.erase(offsets.begin() + static_cast<ptrdiff_t>(row));
            lengths.erase(lengths.begin() + static_cast<ptrdiff_t>(row));
            CompactIfWasteful();
        }
    }

    void Clear() {
        integers.clear();
        integerNulls.clear();
        reals.clear();
        offsets.clear();
        lengths.clear();
        arena.clear();
        garbage = 0;
    }

    void Reserve(size_t rows) {
        if (IsIntegerType(type)) {
            integers.reserve(rows);
            integerNulls.reserve(rows);
        } else if (IsRealType(type)) {
            reals.reserve(rows);
        } else {
            offsets.reserve(rows);
            lengths.reserve(rows);
        }
    }

    void AppendNulls(size_t rows) {
        TPendingCell null;
        for (size_t i = 0; i < rows; ++i) PushBack(null);
    }

    // Reorders the rows so that row i takes the former row order[i].
    void Permute(const std::vector<size_t>& order) {
        if (IsIntegerType(type)) {
            std::vector<int32_t> values(order.size());
            std::vector<uint8_t> nulls(order.size());
            for (size_t i = 0; i < order.size(); ++i) {
                values[i] = integers[order[i]];
                nulls[i] = integerNulls[order[i]];
            }
            integers.swap(values);
            integerNulls.swap(nulls);
        } else if (IsRealType(type)) {
            std::vector<double> values(order.size());
            for (size_t i = 0; i < order.size(); ++i) values[i] = reals[order[i]];
            reals.swap(values);
        } else {
            std::vector<uint32_t> newOffsets(order.size());
            std::vector<uint32_t> newLengths(order.size());
            for (size_t i = 0; i < order.size(); ++i) {
                newOffsets[i] = offsets[order[i]];
                newLengths[i] = lengths[order[i]];
            }
            offsets.swap(newOffsets);
            lengths.swap(newLengths);
        }
    }

private:
    // Texts overwritten by longer ones leave their old bytes behind; once those are most of the arena
    // the live texts are copied into a fresh one.
    void CompactIfWasteful() {
        if (garbage < 65536 || garbage * 2 < arena.size()) return;
        std::string fresh;
        fresh.reserve(arena.size() - garbage);
        for (size_t row = 0; row < lengths.size(); ++row) {
            if (lengths[row] == kNullLength) continue;
            uint32_t offset = static_cast<uint32_t>(fresh.size());
            fresh.append(arena, offsets[row], lengths[row]);
            offsets[row] = offset;
        }
        arena.swap(fresh);
        garbage = 0;
    }
};

struct TMemTable::Storage {
    std::vector<TColumn> columns;
    std::vector<TPendingCell> pending;
    size_t rows = 0;
};

// ---------------------------------------------------------------------------------------------------------
// TField

namespace {

// What a field reads on its table's visible record: the pending record in Edit/Insert state, else the
// current posted record, else null.
struct TCellView {
    bool null = true;
    int64_t integer = 0;
    double real = 0.0;
    std::string_view text;
};

}  // namespace

static TCellView ReadCell(const TMemTable::Storage& storage, TTableState state, int current, int index) {
    TCellView view;
    const auto& column = storage.columns[static_cast<size_t>(index)];
    if (state == TTableState::Edit || state == TTableState::Insert) {
        const auto& cell = storage.pending[static_cast<size_t>(index)];
        view.null = cell.null;
        view.integer = cell.integer;
        view.real = cell.real;
        view.text = cell.text;
        return view;
    }
    if (current < 0 || static_cast<size_t>(current) >= storage.rows) return view;
    size_t row = static_cast<size_t>(current);
    view.null = column.IsNull(row);
    if (view.null) return view;
    if (IsIntegerType(column.type)) view.integer = column.integers[row];
    else if (IsRealType(column.type)) view.real = column.reals[row];
    else view.text = column.Text(row);
    return view;
}

bool TField::IsNull() const { return ReadCell(*table_->storage_, table_->state_, table_->current_, index_).null; }

std::string TField::AsString() const {
    TCellView cell = ReadCell(*table_->storage_, table_->state_, table_->current_, index_);
    if (cell.null) return {};
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return std::to_string(cell.integer);
        case TFieldType::Float: return FloatToText(cell.real);
        case TFieldType::Date: return TDateTime(cell.real).ShortDateText();
        case TFieldType::String: return std::string(cell.text);
    }
    return {};
}

int64_t TField::AsInt64() const {
    TCellView cell = ReadCell(*table_->storage_, table_->state_, table_->current_, index_);
    if (cell.null) return 0;
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return cell.integer;
        case TFieldType::Float:
        case TFieldType::Date: return static_cast<int64_t>(std::llround(cell.real));
        case TFieldType::String: {
            if (TrimView(cell.text).empty()) return 0;
            int64_t value = 0;
            if (!TryParseInteger(TrimView(cell.text), value)) RaiseBadValue(cell.text, "platné celé číslo", name_);
            return value;
        }
    }
    return 0;
}

int32_t TField::AsInteger() const {
    int64_t value = AsInt64();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max())
        RaiseOutOfRange(std::to_string(value), name_);
    return static_cast<int32_t>(value);
}

double TField::AsFloat() const {
    TCellView cell = ReadCell(*table_->storage_, table_->state_, table_->current_, index_);
    if (cell.null) return 0.0;
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return static_cast<double>(cell.integer);
        case TFieldType::Float:
        case TFieldType::Date: return cell.real;
        case TFieldType::String: {
            if (TrimView(cell.text).empty()) return 0.0;
            double value = 0.0;
            if (!TryParseDecimal(TrimView(cell.text), value)) RaiseBadValue(cell.text, "platné číslo", name_);
            return value;
        }
    }
    return 0.0;
}

TDateTime TField::AsDateTime() const {
    TCellView cell = ReadCell(*table_->storage_, table_->state_, table_->current_, index_);
    if (cell.null) return TDateTime();
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return TDateTime(static_cast<double>(cell.integer));
        case TFieldType::Float:
        case TFieldType::Date: return TDateTime(cell.real);
        case TFieldType::String: {
            if (TrimView(cell.text).empty()) return TDateTime();
            auto date = TDateTime::TryParseShortDate(cell.text);
            if (!date) RaiseBadValue(cell.text, "platné datum", name_);
            return *date;
        }
    }
    return TDateTime();
}

bool TField::AsBoolean() const {
    TCellView cell = ReadCell(*table_->storage_, table_->state_, table_->current_, index_);
    if (cell.null) return false;
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return cell.integer != 0;
        case TFieldType::Float:
        case TFieldType::Date: return cell.real != 0.0;
        case TFieldType::String: {
            if (cell.text.empty()) return false;
            char c = cell.text.front();
            return c == 'T' || c == 't' || c == 'Y' || c == 'y';
        }
    }
    return false;
}

namespace {

[[noreturn]] void RaiseNotEditing(const TMemTable& table, const TField& field) {
    std::string tableName = table.TableName().empty() ? std::string() : " " + table.TableName();
    throw Exception("Tabulka" + tableName + " není v režimu úprav, pole " + field.FieldName() + " nelze nastavit");
}

// The pending cell of a field, or Exception when its table is not being edited.
TPendingCell& WritableCell(TMemTable::Storage& storage, TTableState state, const TMemTable& table,
                           const TField& field) {
    if (state != TTableState::Edit && state != TTableState::Insert) RaiseNotEditing(table, field);
    return storage.pending[static_cast<size_t>(field.Index())];
}

void StoreInteger(TPendingCell& cell, TFieldType type, int64_t value, const std::string& field) {
    int64_t low = type == TFieldType::Smallint ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    int64_t high = type == TFieldType::Smallint ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    if (value < low || value > high) RaiseOutOfRange(std::to_string(value), field);
    cell.null = false;
    cell.integer = value;
}

// Whether the text holds a control character that XML 1.0 cannot carry (all below U+0020 except tab, line
// feed and carriage return); a table file holding one would no longer load.
bool HasUnstorableControl(std::string_view value) {
    // Bit c of the mask is set for the control characters c below 0x20 that cannot be stored; the loop has
    // no early exit so that it compiles to a vector scan.
    constexpr uint32_t kUnstorable = ~((1u << '\t') | (1u << '\n') | (1u << '\r'));
    bool found = false;
    for (unsigned char c : value) found |= c < 0x20 && ((kUnstorable >> (c & 0x1F)) & 1u) != 0;
    return found;
}

std::string WithoutUnstorableControls(std::string_view value) {
    std::string kept;
    kept.reserve(value.size());
    for (unsigned char c : value)
        if (c >= 0x20 || c == '\t' || c == '\n' || c == '\r') kept += static_cast<char>(c);
    return kept;
}

void StoreText(TPendingCell& cell, std::string_view value, int size) {
    if (HasUnstorableControl(value)) {
        // Invisible control characters (pasted or typed by accident) are dropped rather than kept in memory
        // and written into a file that then fails to load.
        const std::string kept = WithoutUnstorableControls(value);
        if (kept.empty()) {
            cell.null = true;
            cell.text.clear();
            return;
        }
        StoreText(cell, kept, size);
        return;
    }
    cell.null = false;
    // A text of at most size bytes has at most size characters, so only longer ones need counting.
    if (value.size() <= static_cast<size_t>(size)) cell.text.assign(value);
    else cell.text = Utf8Left(value, size);
}

// A finite number, as every stored value must be: an infinity or NaN would be written into its table file
// as a text the next load refuses, so the data directory could no longer be opened.
double CheckedReal(double value, const std::string& field) {
    if (!std::isfinite(value)) RaiseBadValue(FloatToText(value), "platné číslo", field);
    return value;
}

}  // namespace

void TField::SetAsString(std::string_view value) {
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    if (type_ == TFieldType::String) {
        // An empty text is null, as an empty element in a table file reads, so a value looks the same
        // before and after its table was stored and loaded again.
        if (value.empty()) {
            cell.null = true;
            cell.text.clear();
        } else {
            StoreText(cell, value, size_);
        }
        return;
    }
    std::string_view trimmed = TrimView(value);
    if (trimmed.empty()) {
        cell.null = true;
        return;
    }
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: {
            int64_t number = 0;
            if (!TryParseInteger(TrimView(trimmed), number)) RaiseBadValue(value, "platné celé číslo", name_);
            StoreInteger(cell, type_, number, name_);
            return;
        }
        case TFieldType::Float: {
            double number = 0.0;
            if (!TryParseDecimal(TrimView(trimmed), number)) RaiseBadValue(value, "platné číslo", name_);
            cell.null = false;
            cell.real = number;
            return;
        }
        case TFieldType::Date: {
            auto date = TDateTime::TryParseShortDate(trimmed);
            if (!date) RaiseBadValue(value, "platné datum", name_);
            cell.null = false;
            cell.real = date->Value();
            return;
        }
        case TFieldType::String: break;
    }
}

void TField::SetAsInteger(int64_t value) {
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: StoreInteger(cell, type_, value, name_); return;
        case TFieldType::Float:
        case TFieldType::Date:
            cell.null = false;
            cell.real = static_cast<double>(value);
            return;
        case TFieldType::String: StoreText(cell, std::to_string(value), size_); return;
    }
}

void TField::SetAsFloat(double value) {
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: {
            if (!std::isfinite(value) || std::fabs(value) > 9.2e18) RaiseOutOfRange(FloatToText(value), name_);
            StoreInteger(cell, type_, std::llround(value), name_);
            return;
        }
        case TFieldType::Float:
            cell.real = CheckedReal(value, name_);
            cell.null = false;
            return;
        case TFieldType::Date:
            cell.real = std::trunc(CheckedReal(value, name_));
            cell.null = false;
            return;
        case TFieldType::String: StoreText(cell, FloatToText(value), size_); return;
    }
}

void TField::SetAsDateTime(TDateTime value) {
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            StoreInteger(cell, type_, static_cast<int64_t>(std::trunc(CheckedReal(value.Value(), name_))), name_);
            return;
        case TFieldType::Float:
            cell.real = CheckedReal(value.Value(), name_);
            cell.null = false;
            return;
        case TFieldType::Date:
            cell.real = CheckedReal(value.DatePart().Value(), name_);
            cell.null = false;
            return;
        case TFieldType::String: StoreText(cell, value.ShortDateText(), size_); return;
    }
}

void TField::SetAsBoolean(bool value) {
    if (type_ == TFieldType::String) SetAsString(value ? "T" : "F");
    else SetAsInteger(value ? 1 : 0);
}

void TField::Clear() {
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    cell.null = true;
    cell.text.clear();
}

bool TField::AssignFrom(const TField& source) {
    if (source.type_ != type_ && !(IsIntegerType(source.type_) && IsIntegerType(type_))) return false;
    const TMemTable& from = *source.table_;
    const TCellView value = ReadCell(*from.storage_, from.state_, from.current_, source.index_);
    if (value.null) return true;
    TPendingCell& cell = WritableCell(*table_->storage_, table_->state_, *table_, *this);
    switch (type_) {
        case TFieldType::Integer:
        case TFieldType::Smallint: StoreInteger(cell, type_, value.integer, name_); break;
        case TFieldType::Float:
            cell.real = CheckedReal(value.real, name_);
            cell.null = false;
            break;
        case TFieldType::Date:
            cell.real = CheckedReal(TDateTime(value.real).DatePart().Value(), name_);
            cell.null = false;
            break;
        case TFieldType::String:
            if (value.text.empty()) {
                cell.null = true;
                cell.text.clear();
            } else if (&cell.text == &source.table_->storage_->pending[static_cast<size_t>(source.index_)].text) {
                const std::string copy(value.text);
                StoreText(cell, copy, size_);
            } else {
                StoreText(cell, value.text, size_);
            }
            break;
    }
    return true;
}

// The text a grid shows for one cell of this field: the plain text of the value, formatted with the
// field's display format or edit mask; null shows as an empty text.
static std::string CellDisplayText(const TField& field, const TCellView& cell) {
    if (cell.null) return {};
    switch (field.DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            return field.DisplayFormat.empty() ? std::to_string(cell.integer)
                                               : FormatFloat(field.DisplayFormat, static_cast<double>(cell.integer));
        case TFieldType::Float:
            return field.DisplayFormat.empty() ? FloatToText(cell.real) : FormatFloat(field.DisplayFormat, cell.real);
        case TFieldType::Date:
            return field.DisplayFormat.empty() ? TDateTime(cell.real).ShortDateText()
                                               : FormatDateTime(field.DisplayFormat, TDateTime(cell.real));
        case TFieldType::String:
            return field.EditMask.empty() ? std::string(cell.text) : FormatWithEditMask(cell.text, field.EditMask);
    }
    return {};
}

std::string TField::DisplayText() const {
    return CellDisplayText(*this, ReadCell(*table_->storage_, table_->state_, table_->current_, index_));
}

// ---------------------------------------------------------------------------------------------------------
// TMemTable

TMemTable::TMemTable(std::string tableName) : tableName_(std::move(tableName)), storage_(std::make_unique<Storage>()) {}

TMemTable::~TMemTable() = default;

TField& TMemTable::AddField(std::string name, TFieldType type, int size) {
    if (FieldIndexOf(name) >= 0)
        throw Exception("Pole " + name + " je v tabulce " + tableName_ + " definováno dvakrát");
    PostPending();
    int index = static_cast<int>(fields_.size());
    fields_.push_back(std::unique_ptr<TField>(new TField(*this, std::move(name), type, type == TFieldType::String ? size : 0, index)));
    TColumn column{};
    column.type = type;
    column.AppendNulls(storage_->rows);
    storage_->columns.push_back(std::move(column));
    storage_->pending.emplace_back();
    RebuildNameIndex();
    return *fields_.back();
}

void TMemTable::Open() {
    if (state_ != TTableState::Inactive) return;
    state_ = TTableState::Browse;
    First();
}

void TMemTable::Close() {
    if (state_ == TTableState::Inactive) return;
    EmptyTable();
    state_ = TTableState::Inactive;
}

bool TMemTable::Active() const { return state_ != TTableState::Inactive; }

void TMemTable::Reserve(int records) {
    if (records > 0)
        for (auto& column : storage_->columns) column.Reserve(static_cast<size_t>(records));
}

void TMemTable::EmptyTable() {
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) state_ = TTableState::Browse;
    for (auto& column : storage_->columns) column.Clear();
    storage_->rows = 0;
    current_ = -1;
    eof_ = bof_ = true;
}

int TMemTable::RecordCount() const { return static_cast<int>(storage_->rows); }

void TMemTable::CheckActive() const {
    if (state_ == TTableState::Inactive) {
        std::string name = tableName_.empty() ? std::string() : " " + tableName_;
        throw Exception("Tabulka" + name + " není otevřena");
    }
}

void TMemTable::CheckBrowsable() const { CheckActive(); }

void TMemTable::PostPending() {
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) Post();
}

void TMemTable::First() {
    CheckBrowsable();
    PostPending();
    current_ = storage_->rows > 0 ? 0 : -1;
    bof_ = true;
    eof_ = storage_->rows == 0;
}

void TMemTable::Next() {
    CheckBrowsable();
    PostPending();
    if (current_ >= 0 && static_cast<size_t>(current_) + 1 < storage_->rows) {
        ++current_;
        bof_ = false;
        eof_ = false;
    } else {
        eof_ = true;
    }
}

void TMemTable::Prior() {
    CheckBrowsable();
    PostPending();
    if (current_ > 0) {
        --current_;
        bof_ = false;
        eof_ = false;
    } else {
        bof_ = true;
    }
}

void TMemTable::Last() {
    CheckBrowsable();
    PostPending();
    current_ = static_cast<int>(storage_->rows) - 1;
    eof_ = storage_->rows == 0;
    bof_ = storage_->rows == 0;
}

bool TMemTable::Eof() const { return eof_ || storage_->rows == 0; }

bool TMemTable::Bof() const { return bof_ || storage_->rows == 0; }

int TMemTable::RecNo() const {
    if (state_ == TTableState::Insert) return static_cast<int>(storage_->rows) + 1;
    return current_ + 1;
}

void TMemTable::SetRecNo(int recNo) {
    CheckBrowsable();
    PostPending();
    if (recNo < 1 || static_cast<size_t>(recNo) > storage_->rows)
        throw Exception("Záznam číslo " + std::to_string(recNo) + " v tabulce " + tableName_ + " neexistuje");
    current_ = recNo - 1;
    eof_ = bof_ = false;
}

void TMemTable::Append() {
    CheckActive();
    PostPending();
    for (auto& cell : storage_->pending) {
        cell.null = true;
        cell.integer = 0;
        cell.real = 0.0;
        cell.text.clear();
    }
    insertReturn_ = current_;
    state_ = TTableState::Insert;
}

void TMemTable::Edit() {
    CheckActive();
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) return;
    if (current_ < 0 || static_cast<size_t>(current_) >= storage_->rows)
        throw Exception("Tabulka " + tableName_ + " nemá aktuální záznam k úpravě");
    for (size_t i = 0; i < storage_->columns.size(); ++i)
        storage_->columns[i].Load(static_cast<size_t>(current_), storage_->pending[i]);
    state_ = TTableState::Edit;
}

void TMemTable::Post() {
    if (state_ == TTableState::Insert) {
        for (size_t i = 0; i < storage_->columns.size(); ++i) storage_->columns[i].PushBack(storage_->pending[i]);
        ++storage_->rows;
        current_ = static_cast<int>(storage_->rows) - 1;
    } else if (state_ == TTableState::Edit) {
        for (size_t i = 0; i < storage_->columns.size(); ++i)
            storage_->columns[i].Store(static_cast<size_t>(current_), storage_->pending[i]);
    } else {
        CheckActive();
        throw Exception("Tabulka " + tableName_ + " není v režimu úprav");
    }
    state_ = TTableState::Browse;
    eof_ = bof_ = false;
    if (AfterPost) AfterPost(*this);
}

void TMemTable::Cancel() {
    if (state_ == TTableState::Insert) {
        current_ = insertReturn_;
        if (current_ >= static_cast<int>(storage_->rows)) current_ = static_cast<int>(storage_->rows) - 1;
    }
    if (state_ == TTableState::Edit || state_ == TTableState::Insert) state_ = TTableState::Browse;
}

void TMemTable::Delete() {
    CheckActive();
    if (state_ == TTableState::Insert) {
        Cancel();
        return;
    }
    if (state_ == TTableState::Edit) state_ = TTableState::Browse;
    if (current_ < 0 || static_cast<size_t>(current_) >= storage_->rows)
        throw Exception("Tabulka " + tableName_ + " nemá aktuální záznam ke smazání");
    for (auto& column : storage_->columns) column.Erase(static_cast<size_t>(current_));
    --storage_->rows;
    if (static_cast<size_t>(current_) >= storage_->rows) {
        // No following record: the new last one becomes current and the table stands at its end, so a
        // loop "while not Eof: Delete" stops after the last record.
        current_ = static_cast<int>(storage_->rows) - 1;
        eof_ = true;
    } else {
        eof_ = false;
    }
    bof_ = storage_->rows == 0;
    if (AfterDelete) AfterDelete(*this);
}

void TMemTable::RebuildNameIndex() {
    nameIndex_.clear();
    for (const auto& field : fields_) nameIndex_.emplace_back(LowerAsciiText(field->FieldName()), field->Index());
    std::sort(nameIndex_.begin(), nameIndex_.end());
}

int TMemTable::FieldIndexOf(std::string_view name) const {
    size_t low = 0;
    size_t high = nameIndex_.size();
    while (low < high) {
        size_t mid = (low + high) / 2;
        int cmp = CompareLowered(name, nameIndex_[mid].first);
        if (cmp == 0) return nameIndex_[mid].second;
        if (cmp < 0) high = mid;
        else low = mid + 1;
    }
    return -1;
}

TField* TMemTable::FindField(std::string_view name) {
    int index = FieldIndexOf(name);
    return index < 0 ? nullptr : fields_[static_cast<size_t>(index)].get();
}

const TField* TMemTable::FindField(std::string_view name) const {
    int index = FieldIndexOf(name);
    return index < 0 ? nullptr : fields_[static_cast<size_t>(index)].get();
}

TField& TMemTable::FieldByName(std::string_view name) {
    if (TField* field = FindField(name)) return *field;
    std::string where = tableName_.empty() ? std::string() : " v tabulce " + tableName_;
    throw Exception("Pole " + std::string(name) + where + " neexistuje");
}

const TField& TMemTable::FieldByName(std::string_view name) const {
    return const_cast<TMemTable*>(this)->FieldByName(name);
}

// ---------------------------------------------------------------------------------------------------------
// Locate

namespace {

// Turns a text value into the field's type once, so each record compares numbers, not texts.
struct TLocateKey {
    int field = 0;
    TFieldType type = TFieldType::String;
    bool null = false;     // the value asks for a null field
    bool never = false;    // the value cannot occur in this field
    bool prefix = false;   // case-insensitive prefix on a text field
    int64_t integer = 0;
    double real = 0.0;
    std::string text;
};

TLocateKey MakeLocateKey(const TField& field, const TLocateValue& value, TLocateOptions options) {
    TLocateKey key;
    key.field = field.Index();
    key.type = field.DataType();
    if (std::holds_alternative<std::monostate>(value)) {
        key.null = true;
        return key;
    }
    if (key.type == TFieldType::String) {
        if (auto* s = std::get_if<std::string>(&value)) key.text = *s;
        else if (auto* i = std::get_if<int64_t>(&value)) key.text = std::to_string(*i);
        else if (auto* d = std::get_if<double>(&value)) key.text = FloatToText(*d);
        else key.text = std::get<TDateTime>(value).ShortDateText();
        key.prefix = options == TLocateOptions::CaseInsensitivePrefix;
        return key;
    }
    if (auto* s = std::get_if<std::string>(&value)) {
        if (TrimView(*s).empty()) {
            key.null = true;
        } else if (IsIntegerType(key.type)) {
            if (!TryParseInteger(TrimView(*s), key.integer)) key.never = true;
        } else if (key.type == TFieldType::Float) {
            if (!TryParseDecimal(TrimView(*s), key.real)) key.never = true;
        } else {
            auto date = TDateTime::TryParseShortDate(*s);
            if (date) key.real = date->Value();
            else key.never = true;
        }
        return key;
    }
    if (auto* i = std::get_if<int64_t>(&value)) {
        key.integer = *i;
        key.real = static_cast<double>(*i);
        return key;
    }
    key.real = std::holds_alternative<double>(value) ? std::get<double>(value) : std::get<TDateTime>(value).Value();
    if (IsIntegerType(key.type)) {
        if (!std::isfinite(key.real) || std::trunc(key.real) != key.real || std::fabs(key.real) > 9.2e18) key.never = true;
        else key.integer = static_cast<int64_t>(key.real);
    }
    return key;
}

bool KeyMatches(const TLocateKey& key, const TColumn& column, size_t row) {
    if (key.never) return false;
    bool null = column.IsNull(row);
    if (key.null) return null;
    if (key.type == TFieldType::String) {
        std::string_view text = column.Text(row);
        return key.prefix ? StartsWithIgnoringCase(text, key.text) : text == key.text;
    }
    if (null) return false;
    if (IsIntegerType(key.type)) return column.integers[row] == key.integer;
    return column.reals[row] == key.real;
}

}  // namespace

bool TMemTable::Locate(std::string_view fieldNames, const std::vector<TLocateValue>& values, TLocateOptions options) {
    CheckBrowsable();
    PostPending();
    std::vector<std::string_view> names = SplitNames(fieldNames);
    if (names.size() != values.size())
        throw Exception("Hledání v tabulce " + tableName_ + ": počet polí a hodnot se liší");
    std::vector<TLocateKey> keys;
    keys.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) keys.push_back(MakeLocateKey(FieldByName(names[i]), values[i], options));
    for (size_t row = 0; row < storage_->rows; ++row) {
        bool all = true;
        for (const auto& key : keys) {
            if (!KeyMatches(key, storage_->columns[static_cast<size_t>(key.field)], row)) {
                all = false;
                break;
            }
        }
        if (all) {
            current_ = static_cast<int>(row);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------------------
// Result tables

void TMemTable::CopyStructure(const TMemTable& source) {
    if (&source == this) return;
    fields_.clear();
    nameIndex_.clear();
    storage_ = std::make_unique<Storage>();
    state_ = TTableState::Inactive;
    current_ = -1;
    eof_ = bof_ = true;
    for (const auto& field : source.fields_) {
        TField& copy = AddField(field->FieldName(), field->DataType(), field->Size());
        copy.DisplayFormat = field->DisplayFormat;
        copy.EditMask = field->EditMask;
        copy.DisplayLabel = field->DisplayLabel;
        copy.DisplayWidth = field->DisplayWidth;
        copy.AlignRight = field->AlignRight;
        copy.Visible = field->Visible;
    }
    Open();
}

namespace {

// The source value converted to the target field's type, as assigning it through the typed setters would.
void ConvertCell(const TColumn& source, size_t row, const TField& target, TPendingCell& cell) {
    cell.null = source.IsNull(row);
    cell.text.clear();
    if (cell.null) return;
    TFieldType to = target.DataType();
    if (source.type == to || (IsIntegerType(source.type) && IsIntegerType(to))) {
        source.Load(row, cell);
        if (to == TFieldType::String && static_cast<int>(cell.text.size()) > target.Size())
            cell.text = Utf8Left(cell.text, target.Size());
        return;
    }
    std::string text;
    double real = 0.0;
    if (IsIntegerType(source.type)) real = source.integers[row], text = std::to_string(source.integers[row]);
    else if (source.type == TFieldType::Float) real = source.reals[row], text = FloatToText(source.reals[row]);
    else if (source.type == TFieldType::Date) real = source.reals[row], text = TDateTime(source.reals[row]).ShortDateText();
    else text.assign(source.Text(row));
    if (to == TFieldType::String) {
        StoreText(cell, text, target.Size());
    } else if (source.type == TFieldType::String) {
        if (IsIntegerType(to)) cell.null = !TryParseInteger(TrimView(text), cell.integer);
        else if (to == TFieldType::Float) cell.null = !TryParseDecimal(TrimView(text), cell.real);
        else {
            auto date = TDateTime::TryParseShortDate(text);
            cell.null = !date;
            if (date) cell.real = date->Value();
        }
    } else if (IsIntegerType(to)) {
        cell.integer = std::llround(real);
    } else {
        cell.real = to == TFieldType::Date ? std::trunc(real) : real;
    }
}

}  // namespace

void TMemTable::CopyRecords(const TMemTable& source) {
    CheckActive();
    PostPending();
    if (&source == this) {
        std::vector<TPendingCell> row(fields_.size());
        size_t count = storage_->rows;
        for (size_t r = 0; r < count; ++r) {
            for (size_t i = 0; i < fields_.size(); ++i) storage_->columns[i].Load(r, row[i]);
            for (size_t i = 0; i < fields_.size(); ++i) storage_->columns[i].PushBack(row[i]);
            ++storage_->rows;
        }
    } else {
        std::vector<int> map(fields_.size(), -1);
        for (size_t i = 0; i < fields_.size(); ++i) map[i] = source.FieldIndexOf(fields_[i]->FieldName());
        for (auto& column : storage_->columns) column.Reserve(storage_->rows + source.storage_->rows);
        TPendingCell cell;
        TPendingCell null;
        for (size_t r = 0; r < source.storage_->rows; ++r) {
            for (size_t i = 0; i < fields_.size(); ++i) {
                if (map[i] < 0) {
                    storage_->columns[i].PushBack(null);
                    continue;
                }
                ConvertCell(source.storage_->columns[static_cast<size_t>(map[i])], r, *fields_[i], cell);
                storage_->columns[i].PushBack(cell);
            }
            ++storage_->rows;
        }
    }
    if (storage_->rows > 0) {
        current_ = static_cast<int>(storage_->rows) - 1;
        eof_ = bof_ = false;
    }
    if (source.storage_->rows > 0 && AfterPost) AfterPost(*this);
}

void TMemTable::CopyCurrentRecord(const TMemTable& source) {
    CheckActive();
    PostPending();
    if (source.RecordCount() == 0 && source.state_ != TTableState::Insert) return;
    // Read through the source's fields so a source being edited gives its visible values.
    Append();
    for (const auto& field : fields_) {
        const TField* from = source.FindField(field->FieldName());
        if (from == nullptr || from->IsNull()) continue;
        switch (from->DataType()) {
            case TFieldType::Integer:
            case TFieldType::Smallint:
                if (field->DataType() == TFieldType::String) field->SetAsString(from->AsString());
                else field->SetAsInteger(from->AsInt64());
                break;
            case TFieldType::Float:
                if (field->DataType() == TFieldType::String) field->SetAsString(from->AsString());
                else field->SetAsFloat(from->AsFloat());
                break;
            case TFieldType::Date:
                if (field->DataType() == TFieldType::String) field->SetAsString(from->AsString());
                else field->SetAsDateTime(from->AsDateTime());
                break;
            case TFieldType::String:
                try {
                    field->SetAsString(from->AsString());
                } catch (const Exception&) {
                    field->Clear();
                }
                break;
        }
    }
    Post();
}

void TMemTable::AssignPendingFrom(const TMemTable& source, int row) {
    const size_t count = source.fields_.size();
    if (static_cast<size_t>(row) >= source.storage_->rows)
        throw Exception("Tabulka " + source.TableName() + ": záznam " + std::to_string(row + 1) + " neexistuje");
    if (count > fields_.size()) Fields(static_cast<int>(count) - 1);  // raises for the missing field
    const size_t r = static_cast<size_t>(row);
    for (size_t i = 0; i < count; ++i) {
        const TColumn& column = source.storage_->columns[i];
        if (column.IsNull(r)) continue;
        TField& target = *fields_[i];
        const TFieldType to = target.DataType();
        switch (column.type) {
            case TFieldType::Integer:
            case TFieldType::Smallint:
                if (IsIntegerType(to)) {
                    StoreInteger(WritableCell(*storage_, state_, *this, target), to, column.integers[r], target.FieldName());
                } else {
                    target.SetAsInteger(column.integers[r]);
                }
                break;
            case TFieldType::Float:
                if (to == TFieldType::Float) {
                    TPendingCell& cell = WritableCell(*storage_, state_, *this, target);
                    cell.real = CheckedReal(column.reals[r], target.FieldName());
                    cell.null = false;
                } else {
                    target.SetAsFloat(column.reals[r]);
                }
                break;
            case TFieldType::Date:
                if (to == TFieldType::Date) {
                    TPendingCell& cell = WritableCell(*storage_, state_, *this, target);
                    cell.real = CheckedReal(TDateTime(column.reals[r]).DatePart().Value(), target.FieldName());
                    cell.null = false;
                } else {
                    target.SetAsDateTime(TDateTime(column.reals[r]));
                }
                break;
            case TFieldType::String: {
                const std::string_view text = column.Text(r);
                if (to == TFieldType::String) {
                    TPendingCell& cell = WritableCell(*storage_, state_, *this, target);
                    if (text.empty()) {
                        cell.null = true;
                        cell.text.clear();
                    } else {
                        StoreText(cell, text, target.Size());
                    }
                } else {
                    target.SetAsString(text);
                }
                break;
            }
        }
    }
}

void TMemTable::SortOn(std::string_view fieldNames, bool caseInsensitive) {
    CheckBrowsable();
    PostPending();
    std::vector<int> keys;
    for (std::string_view name : SplitNames(fieldNames)) keys.push_back(FieldByName(name).Index());
    size_t count = storage_->rows;
    // Folded texts are computed once per record, not once per comparison.
    std::vector<std::vector<std::string>> folded(keys.size());
    if (caseInsensitive) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const TColumn& column = storage_->columns[static_cast<size_t>(keys[k])];
            if (column.type != TFieldType::String) continue;
            folded[k].resize(count);
            for (size_t r = 0; r < count; ++r) folded[k][r] = SearchForm(column.Text(r));
        }
    }
    auto compare = [&](size_t a, size_t b) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const TColumn& column = storage_->columns[static_cast<size_t>(keys[k])];
            bool nullA = column.IsNull(a);
            bool nullB = column.IsNull(b);
            if (nullA || nullB) {
                if (nullA == nullB) continue;
                return nullA ? -1 : 1;
            }
            int cmp = 0;
            if (IsIntegerType(column.type)) {
                cmp = column.integers[a] < column.integers[b] ? -1 : column.integers[a] > column.integers[b] ? 1 : 0;
            } else if (IsRealType(column.type)) {
                cmp = column.reals[a] < column.reals[b] ? -1 : column.reals[a] > column.reals[b] ? 1 : 0;
            } else {
                if (!folded[k].empty()) cmp = folded[k][a].compare(folded[k][b]);
                if (cmp == 0) cmp = column.Text(a).compare(column.Text(b));
                cmp = cmp < 0 ? -1 : cmp > 0 ? 1 : 0;
            }
            if (cmp != 0) return cmp;
        }
        return 0;
    };
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
    for (auto& column : storage_->columns) column.Permute(order);
    First();
}

void TMemTable::SetFieldFormat(std::string_view fieldName, std::string format, int width, bool numeric) {
    TField& field = FieldByName(fieldName);
    if (numeric) {
        field.DisplayFormat = std::move(format);
        field.AlignRight = true;
    } else {
        field.EditMask = std::move(format);
    }
    if (width != 0) field.DisplayWidth = width;
}

// ---------------------------------------------------------------------------------------------------------
// Bulk reads

namespace {

[[noreturn]] void RaiseNoCell(const TMemTable& table, int row, int field) {
    throw Exception("Tabulka " + table.TableName() + ": záznam " + std::to_string(row + 1) + " nebo pole " +
                    std::to_string(field) + " neexistuje");
}

// Negative numbers become huge unsigned ones, so one comparison per bound refuses them too.
const TColumn& CheckedColumn(const TMemTable::Storage& storage, const TMemTable& table, int row, int field) {
    if (static_cast<size_t>(field) >= storage.columns.size() || static_cast<size_t>(row) >= storage.rows)
        RaiseNoCell(table, row, field);
    return storage.columns[static_cast<size_t>(field)];
}

}  // namespace

bool TMemTable::CellIsNull(int row, int field) const {
    return CheckedColumn(*storage_, *this, row, field).IsNull(static_cast<size_t>(row));
}

int64_t TMemTable::CellInteger(int row, int field) const {
    const TColumn& column = CheckedColumn(*storage_, *this, row, field);
    size_t r = static_cast<size_t>(row);
    if (column.IsNull(r)) return 0;
    if (IsIntegerType(column.type)) return column.integers[r];
    if (IsRealType(column.type)) return std::llround(column.reals[r]);
    return StrToInt64Default(TrimView(column.Text(r)), 0);
}

double TMemTable::CellFloat(int row, int field) const {
    const TColumn& column = CheckedColumn(*storage_, *this, row, field);
    size_t r = static_cast<size_t>(row);
    if (column.IsNull(r)) return 0.0;
    if (IsIntegerType(column.type)) return column.integers[r];
    if (IsRealType(column.type)) return column.reals[r];
    double value = 0.0;
    return TryParseDecimal(TrimView(column.Text(r)), value) ? value : 0.0;
}

std::string TMemTable::DisplayTextAt(int recNo, int field) const {
    CheckedColumn(*storage_, *this, recNo - 1, field);
    return CellDisplayText(*fields_[static_cast<size_t>(field)],
                           ReadCell(*storage_, TTableState::Browse, recNo - 1, field));
}

std::string_view TMemTable::CellText(int row, int field) const {
    const TColumn& column = CheckedColumn(*storage_, *this, row, field);
    return column.Text(static_cast<size_t>(row));
}

}  // namespace tulma
