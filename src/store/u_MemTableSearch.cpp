// Search and sort of TMemTable: Locate by field values and the stable multi-field sort.
#include <algorithm>
#include <cmath>
#include <numeric>

#include "foundation/u_CzechCollation.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "store/u_MemTable.h"
#include "store/u_MemTableColumns.h"

namespace tulma {

// The results are views into names, so they are valid only as long as its text. Blank parts are
// dropped: "a; b;;" gives "a" and "b".
std::vector<std::string_view> SplitFieldNames(std::string_view names) {
    std::vector<std::string_view> out;
    size_t start = 0;
    // The test is <= because start may equal size() after a closing ';'. That pass cuts an empty
    // part, and the next start lies past the end.
    while (start <= names.size()) {
        size_t end = names.find(';', start);
        if (end == std::string_view::npos) end = names.size();
        std::string_view name = TrimView(names.substr(start, end - start));
        if (!name.empty()) out.push_back(name);
        start = end + 1;
    }
    return out;
}

namespace {

// Turns a value into the field's type once, so each record compares numbers, not texts.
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

// The text a value matches in a String field.
std::string LocateText(const TLocateValue& value) {
    if (auto* s = std::get_if<std::string>(&value)) return *s;
    if (auto* i = std::get_if<int64_t>(&value)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(&value)) return FloatToText(*d);
    // MakeLocateKey turns an empty value into a null key before it calls this, so std::get meets a
    // TDateTime here and does not throw.
    return std::get<TDateTime>(value).ShortDateText();
}

// A text value in a numeric or date field: parsed as the field's type; a blank text asks for null.
void ParseLocateText(TLocateKey& key, std::string_view text) {
    std::string_view trimmed = TrimView(text);
    if (trimmed.empty()) {
        key.null = true;
    } else if (IsIntegerType(key.type)) {
        // An unreadable text raises nothing: "abc" sought in an Integer field sets never, and the
        // search finds no record.
        key.never = !TryParseInteger(trimmed, key.integer);
    } else if (key.type == TFieldType::Float) {
        key.never = !TryParseDecimal(trimmed, key.real);
    } else {
        auto date = TDateTime::TryParseShortDate(trimmed);
        if (date) key.real = date->Value();
        else key.never = true;
    }
}

// The order of the branches matters. An empty value becomes a null key whatever the field's type,
// then a String field takes any other value as text (5 becomes "5"), and only numeric and date
// fields reach the number branches.
TLocateKey MakeLocateKey(const TField& field, const TLocateValue& value, TLocateOptions options) {
    TLocateKey key;
    key.field = field.Index();
    key.type = field.DataType();
    if (std::holds_alternative<std::monostate>(value)) {
        key.null = true;
    } else if (key.type == TFieldType::String) {
        key.text = LocateText(value);
        key.prefix = options == TLocateOptions::CaseInsensitivePrefix;
    } else if (auto* s = std::get_if<std::string>(&value)) {
        ParseLocateText(key, *s);
    } else if (auto* i = std::get_if<int64_t>(&value)) {
        key.integer = *i;
        key.real = static_cast<double>(*i);
    } else {
        key.real = std::holds_alternative<double>(value) ? std::get<double>(value) : std::get<TDateTime>(value).Value();
        // A whole-number field holds only whole numbers within 64 bits.
        if (IsIntegerType(key.type)) {
            // 3.0 becomes the integer 3, while 2.5 can match nothing. The range test must precede
            // the cast, since converting a double beyond int64_t is undefined behaviour.
            if (!std::isfinite(key.real) || std::trunc(key.real) != key.real || std::fabs(key.real) > 9.2e18)
                key.never = true;
            else
                key.integer = static_cast<int64_t>(key.real);
        }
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
    // An integer column keeps its null mark apart from the number, so without this test a search
    // for 0 could match a number lying under a null.
    if (null) return false;
    if (IsIntegerType(key.type)) return column.integers[row] == key.integer;
    // Compared exactly: a record holding 0.1 + 0.2, which is 0.30000000000000004, is not found by
    // 0.3.
    return column.reals[row] == key.real;
}

template <typename T>
int ThreeWay(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

}  // namespace

// Searches from the first record, whatever the current one is, and stops at the first that matches
// all keys. Without a match the current record stays as it is. With no names and no values all_of
// is true at once, so a non-empty table yields its first record.
bool TMemTable::Locate(std::string_view fieldNames, const std::vector<TLocateValue>& values, TLocateOptions options) {
    CheckBrowsable();
    // The scan reads the column storage, so an edited record has to be posted before it can be
    // found by its new values.
    PostPending();
    std::vector<std::string_view> names = SplitFieldNames(fieldNames);
    if (names.size() != values.size())
        throw Exception("Hledání v tabulce " + tableName_ + ": počet polí a hodnot se liší");
    std::vector<TLocateKey> keys;
    keys.reserve(names.size());
    for (size_t i = 0; i < names.size(); ++i) keys.push_back(MakeLocateKey(FieldByName(names[i]), values[i], options));
    for (size_t row = 0; row < storage_->rows; ++row) {
        bool all = std::all_of(keys.begin(), keys.end(), [&](const TLocateKey& key) {
            return KeyMatches(key, storage_->columns[static_cast<size_t>(key.field)], row);
        });
        if (all) {
            current_ = static_cast<int>(row);
            eof_ = bof_ = false;
            return true;
        }
    }
    return false;
}

void TMemTable::SortOn(std::string_view fieldNames, bool caseInsensitive) {
    CheckBrowsable();
    PostPending();
    std::vector<int> keys;
    for (std::string_view name : SplitFieldNames(fieldNames)) keys.push_back(FieldByName(name).Index());
    size_t count = storage_->rows;
    // Czech sort keys are computed once per record, not once per comparison; a column of number texts
    // sorts by its bytes in the same order without them.
    std::vector<std::vector<std::string>> collated(keys.size());
    if (caseInsensitive) {
        for (size_t k = 0; k < keys.size(); ++k) {
            const TColumn& column = storage_->columns[static_cast<size_t>(keys[k])];
            if (column.type != TFieldType::String) continue;
            TCzechByteOrderCheck byteOrder;
            for (size_t r = 0; r < count && byteOrder.Holds(); ++r)
                if (!column.IsNull(r)) byteOrder.Add(column.Text(r));
            if (byteOrder.Holds()) continue;
            collated[k].resize(count);
            for (size_t r = 0; r < count; ++r) collated[k][r] = CzechSortKey(column.Text(r));
        }
    }
    // Nulls sort first. Texts alike in Czech order on every field (letter case apart) are then ordered by
    // their bytes, so that case never decides before a later field and different texts never compare equal.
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
                cmp = ThreeWay(column.integers[a], column.integers[b]);
            } else if (IsRealType(column.type)) {
                cmp = ThreeWay(column.reals[a], column.reals[b]);
            } else {
                cmp = collated[k].empty() ? ThreeWay(column.Text(a), column.Text(b))
                                          : collated[k][a].compare(collated[k][b]);
            }
            if (cmp != 0) return cmp;
        }
        for (size_t k = 0; k < keys.size(); ++k) {
            if (collated[k].empty()) continue;
            const TColumn& column = storage_->columns[static_cast<size_t>(keys[k])];
            if (int cmp = ThreeWay(column.Text(a), column.Text(b)); cmp != 0) return cmp;
        }
        return 0;
    };
    std::vector<size_t> order(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return compare(a, b) < 0; });
    for (auto& column : storage_->columns) column.Permute(order);
    if (count > 1 && RowObserver) RowObserver->RowsReplaced(*this);
    First();
}

void TMemTable::MoveLastRecordTo(int row) {
    const size_t count = storage_->rows;
    if (row < 0 || static_cast<size_t>(row) + 1 >= count) return;
    std::vector<size_t> order;
    order.reserve(count);
    for (size_t r = 0; r < static_cast<size_t>(row); ++r) order.push_back(r);
    order.push_back(count - 1);
    for (size_t r = static_cast<size_t>(row); r + 1 < count; ++r) order.push_back(r);
    for (auto& column : storage_->columns) column.Permute(order);
    if (RowObserver) RowObserver->RowsReplaced(*this);
    First();
}

}  // namespace tulma
