// Typed field access of TMemTable: the one conversion of a value to a field, the TField reads and
// setters, and the reads by record number that leave the current record alone.
#include <cmath>
#include <limits>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "store/u_MemTable.h"
#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

// Magnitude beyond which a number no longer converts to a 64-bit integer.
constexpr double kLargestWholeNumber = 9.2e18;

std::string Quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

[[noreturn]] void RaiseBadValue(std::string_view value, const char* what, const std::string& field) {
    throw Exception("Hodnota " + Quoted(value) + " není " + what + " (pole " + field + ")");
}

[[noreturn]] void RaiseOutOfRange(std::string_view value, const std::string& field) {
    throw Exception("Hodnota " + Quoted(value) + " je mimo rozsah celého čísla (pole " + field + ")");
}

[[noreturn]] void RaiseNotEditing(const TMemTable& table, const TField& field) {
    std::string tableName = table.TableName().empty() ? std::string() : " " + table.TableName();
    throw Exception("Tabulka" + tableName + " není v režimu úprav, pole " + field.FieldName() + " nelze nastavit");
}

void StoreInteger(TPendingCell& cell, TFieldType type, int64_t value, const std::string& field) {
    int64_t low = type == TFieldType::Smallint ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int32_t>::min();
    int64_t high = type == TFieldType::Smallint ? std::numeric_limits<int16_t>::max() : std::numeric_limits<int32_t>::max();
    if (value < low || value > high) RaiseOutOfRange(std::to_string(value), field);
    cell.null = false;
    cell.integer = value;
}

void StoreReal(TPendingCell& cell, double value) {
    cell.null = false;
    cell.real = value;
}

void StoreNull(TPendingCell& cell) {
    cell.null = true;
    cell.text.clear();
}

// A finite number, as every stored value must be: an infinity or NaN would be written into its table file
// as a text the next load refuses, so the data directory could no longer be opened.
double CheckedReal(double value, const std::string& field) {
    if (!std::isfinite(value)) RaiseBadValue(FloatToText(value), "platné číslo", field);
    return value;
}

// A finite number within the range of a 64-bit integer, or Exception naming it as out of range.
double WholeNumberRange(double value, const std::string& field) {
    if (!std::isfinite(value) || std::fabs(value) > kLargestWholeNumber) RaiseOutOfRange(FloatToText(value), field);
    return value;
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

// A text into a String cell of size characters. Invisible control characters (pasted or typed by
// accident) are dropped rather than kept in memory and written into a file that then fails to load; an
// empty text is null, as an empty element in a table file reads, so a value looks the same before and
// after its table was stored and loaded again.
void StoreText(TPendingCell& cell, std::string_view value, int size) {
    if (HasUnstorableControl(value)) {
        StoreText(cell, WithoutUnstorableControls(value), size);
        return;
    }
    if (value.empty()) {
        StoreNull(cell);
        return;
    }
    cell.null = false;
    // A text of at most size bytes has at most size characters, so only longer ones need counting.
    if (value.size() <= static_cast<size_t>(size)) cell.text.assign(value);
    else cell.text = Utf8Left(value, size);
}

// A text into a field of another type than String, read by the rules of that type.
void StoreParsedText(TPendingCell& cell, const TField& target, std::string_view text) {
    const std::string_view trimmed = TrimView(text);
    if (trimmed.empty()) {
        StoreNull(cell);
        return;
    }
    const std::string& name = target.FieldName();
    switch (target.DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint: {
            int64_t number = 0;
            if (!TryParseInteger(trimmed, number)) RaiseBadValue(text, "platné celé číslo", name);
            StoreInteger(cell, target.DataType(), number, name);
            return;
        }
        case TFieldType::Float: {
            double number = 0.0;
            if (!TryParseDecimal(trimmed, number)) RaiseBadValue(text, "platné číslo", name);
            StoreReal(cell, number);
            return;
        }
        case TFieldType::Date: {
            auto date = TDateTime::TryParseShortDate(trimmed);
            if (!date) RaiseBadValue(text, "platné datum", name);
            StoreReal(cell, date->Value());
            return;
        }
        case TFieldType::String: break;
    }
}

// The text form of a value, as AsString gives it.
std::string TextOf(const TCellView& value) {
    if (value.null) return {};
    switch (value.type) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return std::to_string(value.integer);
        case TFieldType::Float: return FloatToText(value.real);
        case TFieldType::Date: return TDateTime(value.real).ShortDateText();
        case TFieldType::String: return std::string(value.text);
    }
    return {};
}

int64_t Int64Of(const TCellView& value, const std::string& field) {
    if (value.null) return 0;
    if (IsIntegerType(value.type)) return value.integer;
    if (IsRealType(value.type)) return static_cast<int64_t>(std::llround(value.real));
    if (TrimView(value.text).empty()) return 0;
    int64_t number = 0;
    if (!TryParseInteger(TrimView(value.text), number)) RaiseBadValue(value.text, "platné celé číslo", field);
    return number;
}

int32_t IntegerOf(const TCellView& value, const std::string& field) {
    int64_t number = Int64Of(value, field);
    if (number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max())
        RaiseOutOfRange(std::to_string(number), field);
    return static_cast<int32_t>(number);
}

double FloatOf(const TCellView& value, const std::string& field) {
    if (value.null) return 0.0;
    if (IsIntegerType(value.type)) return static_cast<double>(value.integer);
    if (IsRealType(value.type)) return value.real;
    if (TrimView(value.text).empty()) return 0.0;
    double number = 0.0;
    if (!TryParseDecimal(TrimView(value.text), number)) RaiseBadValue(value.text, "platné číslo", field);
    return number;
}

TDateTime DateTimeOf(const TCellView& value, const std::string& field) {
    if (value.null) return TDateTime();
    if (IsIntegerType(value.type)) return TDateTime(static_cast<double>(value.integer));
    if (IsRealType(value.type)) return TDateTime(value.real);
    if (TrimView(value.text).empty()) return TDateTime();
    auto date = TDateTime::TryParseShortDate(value.text);
    if (!date) RaiseBadValue(value.text, "platné datum", field);
    return *date;
}

bool BooleanOf(const TCellView& value) {
    if (value.null) return false;
    if (IsIntegerType(value.type)) return value.integer != 0;
    if (IsRealType(value.type)) return value.real != 0.0;
    if (value.text.empty()) return false;
    char c = value.text.front();
    return c == 'T' || c == 't' || c == 'Y' || c == 'y';
}

// The text a grid shows for a value of field: the plain text formatted with the field's display format
// or edit mask; null shows as an empty text.
std::string DisplayTextOf(const TField& field, const TCellView& value) {
    if (value.null) return {};
    switch (field.DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            return field.DisplayFormat.empty() ? std::to_string(value.integer)
                                               : FormatFloat(field.DisplayFormat, static_cast<double>(value.integer));
        case TFieldType::Float:
            return field.DisplayFormat.empty() ? FloatToText(value.real) : FormatFloat(field.DisplayFormat, value.real);
        case TFieldType::Date:
            return field.DisplayFormat.empty() ? TDateTime(value.real).ShortDateText()
                                               : FormatDateTime(field.DisplayFormat, TDateTime(value.real));
        case TFieldType::String:
            return field.EditMask.empty() ? std::string(value.text) : FormatWithEditMask(value.text, field.EditMask);
    }
    return {};
}

TCellView IntegerValue(int64_t value) {
    TCellView view;
    view.type = TFieldType::Integer;
    view.null = false;
    view.integer = value;
    return view;
}

TCellView RealValue(TFieldType type, double value) {
    TCellView view;
    view.type = type;
    view.null = false;
    view.real = value;
    return view;
}

TCellView TextValue(std::string_view value) {
    TCellView view;
    view.type = TFieldType::String;
    view.null = false;
    view.text = value;
    return view;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// The one conversion

void StoreValue(TPendingCell& cell, const TField& target, const TCellView& value) {
    if (value.null) {
        StoreNull(cell);
        return;
    }
    const TFieldType to = target.DataType();
    const std::string& name = target.FieldName();
    switch (value.type) {
        case TFieldType::Integer:
        case TFieldType::Smallint:
            if (IsIntegerType(to)) StoreInteger(cell, to, value.integer, name);
            else if (IsRealType(to)) StoreReal(cell, static_cast<double>(value.integer));
            else StoreText(cell, std::to_string(value.integer), target.Size());
            return;
        case TFieldType::Float:
        case TFieldType::Date: {
            const bool date = value.type == TFieldType::Date;
            if (to == TFieldType::String) {
                StoreText(cell, date ? TDateTime(value.real).ShortDateText() : FloatToText(value.real), target.Size());
            } else if (IsIntegerType(to)) {
                // A number is rounded to the nearest whole one; a date keeps its day.
                const double real = date ? std::trunc(CheckedReal(value.real, name)) : value.real;
                StoreInteger(cell, to, std::llround(WholeNumberRange(real, name)), name);
            } else {
                const double real = CheckedReal(value.real, name);
                StoreReal(cell, to == TFieldType::Date ? std::trunc(real) : real);
            }
            return;
        }
        case TFieldType::String:
            if (to == TFieldType::String) StoreText(cell, value.text, target.Size());
            else StoreParsedText(cell, target, value.text);
            return;
    }
}

TPendingCell& WritableCell(TMemTable::Storage& storage, TTableState state, const TMemTable& table,
                           const TField& field) {
    if (state != TTableState::Edit && state != TTableState::Insert) RaiseNotEditing(table, field);
    return storage.pending[static_cast<size_t>(field.Index())];
}

// ---------------------------------------------------------------------------------------------------------
// TField

bool TField::IsNull() const { return VisibleCell(*table_->storage_, table_->state_, table_->current_, index_).null; }

std::string TField::AsString() const {
    return TextOf(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_));
}

int64_t TField::AsInt64() const {
    return Int64Of(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_), name_);
}

int32_t TField::AsInteger() const {
    return IntegerOf(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_), name_);
}

double TField::AsFloat() const {
    return FloatOf(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_), name_);
}

TDateTime TField::AsDateTime() const {
    return DateTimeOf(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_), name_);
}

bool TField::AsBoolean() const {
    return BooleanOf(VisibleCell(*table_->storage_, table_->state_, table_->current_, index_));
}

std::string TField::DisplayText() const {
    return DisplayTextOf(*this, VisibleCell(*table_->storage_, table_->state_, table_->current_, index_));
}

void TField::Store(const TCellView& value) {
    StoreValue(WritableCell(*table_->storage_, table_->state_, *table_, *this), *this, value);
}

void TField::SetAsString(std::string_view value) { Store(TextValue(value)); }

void TField::SetAsInteger(int64_t value) { Store(IntegerValue(value)); }

void TField::SetAsFloat(double value) { Store(RealValue(TFieldType::Float, value)); }

void TField::SetAsDateTime(TDateTime value) { Store(RealValue(TFieldType::Date, value.Value())); }

void TField::SetAsBoolean(bool value) {
    if (type_ == TFieldType::String) SetAsString(value ? "T" : "F");
    else SetAsInteger(value ? 1 : 0);
}

void TField::Clear() { StoreNull(WritableCell(*table_->storage_, table_->state_, *table_, *this)); }

void TField::AssignValue(const TField& source) {
    const TMemTable& from = *source.table_;
    Store(VisibleCell(*from.storage_, from.state_, from.current_, source.index_));
}

bool TField::AssignFrom(const TField& source) {
    if (source.type_ != type_ && !(IsIntegerType(source.type_) && IsIntegerType(type_))) return false;
    if (!source.IsNull()) AssignValue(source);
    return true;
}

// ---------------------------------------------------------------------------------------------------------
// Reads by record number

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

TCellView TMemTable::PostedValue(int recNo, int field) const {
    return CheckedColumn(*storage_, *this, recNo - 1, field).View(static_cast<size_t>(recNo - 1));
}

bool TMemTable::IsNullAt(int recNo, int field) const { return PostedValue(recNo, field).null; }

std::string TMemTable::AsStringAt(int recNo, int field) const { return TextOf(PostedValue(recNo, field)); }

int32_t TMemTable::AsIntegerAt(int recNo, int field) const {
    return IntegerOf(PostedValue(recNo, field), fields_[static_cast<size_t>(field)]->FieldName());
}

int64_t TMemTable::AsInt64At(int recNo, int field) const {
    return Int64Of(PostedValue(recNo, field), fields_[static_cast<size_t>(field)]->FieldName());
}

double TMemTable::AsFloatAt(int recNo, int field) const {
    return FloatOf(PostedValue(recNo, field), fields_[static_cast<size_t>(field)]->FieldName());
}

TDateTime TMemTable::AsDateTimeAt(int recNo, int field) const {
    return DateTimeOf(PostedValue(recNo, field), fields_[static_cast<size_t>(field)]->FieldName());
}

bool TMemTable::AsBooleanAt(int recNo, int field) const { return BooleanOf(PostedValue(recNo, field)); }

std::string TMemTable::DisplayTextAt(int recNo, int field) const {
    const TCellView value = PostedValue(recNo, field);
    return DisplayTextOf(*fields_[static_cast<size_t>(field)], value);
}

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
    if (IsIntegerType(column.type)) return static_cast<double>(column.integers[r]);
    if (IsRealType(column.type)) return column.reals[r];
    double value = 0.0;
    return TryParseDecimal(TrimView(column.Text(r)), value) ? value : 0.0;
}

std::string_view TMemTable::CellText(int row, int field) const {
    return CheckedColumn(*storage_, *this, row, field).Text(static_cast<size_t>(row));
}

}  // namespace tulma
