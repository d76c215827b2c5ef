#include "managers/u_mgr_RowLookup.h"

namespace tulma {
namespace {

// Below this many finds a table walk per find costs less than building the map.
constexpr int kFewFinds = 16;

int SearchRecord(const TMemTable& table, int field, int64_t value) {
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (!table.CellIsNull(row, field) && table.CellInteger(row, field) == value) return row + 1;
    }
    return 0;
}

}  // namespace

TRowLookup::TRowLookup(const TMemTable& table, std::string_view keyField, int expectedFinds)
    : table_(table), field_(table.FieldByName(keyField).Index()), mapped_(expectedFinds < 0 || expectedFinds >= kFewFinds) {
    if (!mapped_) return;
    const int count = table.RecordCount();
    rows_.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (table.CellIsNull(row, field_)) continue;
        rows_.try_emplace(table.CellInteger(row, field_), row + 1);
    }
}

int TRowLookup::Find(int64_t key) const {
    if (!mapped_) return SearchRecord(table_, field_, key);
    auto it = rows_.find(key);
    return it == rows_.end() ? 0 : it->second;
}

int TIdRecordCache::Find(const TMemTable& table, int64_t id) {
    const int field = table.FieldByName(keyField_).Index();
    if (table_ == &table) {
        auto it = rows_.find(id);
        if (it != rows_.end()) {
            const int row = it->second - 1;
            if (row < table.RecordCount() && !table.CellIsNull(row, field) && table.CellInteger(row, field) == id)
                return it->second;
        }
    }
    const int recNo = SearchRecord(table, field, id);
    if (recNo != 0) Renew(table, field);
    return recNo;
}

void TIdRecordCache::Renew(const TMemTable& table, int field) {
    table_ = &table;
    rows_.clear();
    const int count = table.RecordCount();
    rows_.reserve(static_cast<size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (!table.CellIsNull(row, field)) rows_.try_emplace(table.CellInteger(row, field), row + 1);
    }
}

TFieldCopier::TFieldCopier(const TMemTable& source, TMemTable& target) {
    for (int i = 0; i < source.FieldCount(); ++i) {
        const TField& from = source.Fields(i);
        if (TField* to = target.FindField(from.FieldName())) pairs_.emplace_back(&from, to);
    }
}

void TFieldCopier::Copy() const {
    for (const auto& [from, to] : pairs_) {
        if (to->AssignFrom(*from) || from->IsNull()) continue;
        const TFieldType source = from->DataType();
        const TFieldType target = to->DataType();
        if (source == TFieldType::String || target == TFieldType::String) {
            to->SetAsString(from->AsString());
        } else if (source == TFieldType::Integer || source == TFieldType::Smallint) {
            if (target == TFieldType::Integer || target == TFieldType::Smallint) to->SetAsInteger(from->AsInt64());
            else if (target == TFieldType::Date) to->SetAsDateTime(from->AsDateTime());
            else to->SetAsFloat(from->AsFloat());
        } else if (target == TFieldType::Date) {
            to->SetAsDateTime(from->AsDateTime());
        } else if (target == TFieldType::Float) {
            to->SetAsFloat(from->AsFloat());
        } else {
            to->SetAsInteger(from->AsInt64());
        }
    }
}

bool MoveToRecord(TMemTable& table, int recNo) {
    if (recNo < 1) return false;
    table.SetRecNo(recNo);
    return true;
}

int FindRecord(const TMemTable& table, std::string_view fieldName, int64_t value) {
    return SearchRecord(table, table.FieldByName(fieldName).Index(), value);
}

}  // namespace tulma
