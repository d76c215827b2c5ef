/*
 * Turns an integer key into a 1-based record number, with 0 for no match. The constructor settles
 * which route is open: the data store's own lookup for the identity field of a stored table,
 * otherwise a guess that record n holds key n, backed by a walk or a map filled on the first miss.
 */
#include "managers/u_mgr_RowLookup.h"

#include "store/u_dmDatabase.h"

namespace tulma {
namespace {

// Below this many finds a table walk per find costs less than building the map.
constexpr int kFewFinds = 16;

}  // namespace

// A negative expectedFinds allows the map, as does 16 or more; from 0 to 15 a missed guess goes to
// Search. FindRecord passes 0 because its finder serves a single find.
TRecordFinder::TRecordFinder(const TMemTable& table, std::string_view keyField, int expectedFinds)
    : table_(table), field_(table.FieldByName(keyField).Index()), identity_(field_ == 0),
      mapped_(expectedFinds < 0 || expectedFinds >= kFewFinds) {
    if (identity_) {
        if (std::optional<TTableId> stored = GetDatabase().IdOf(table)) {
            stored_ = true;
            storedId_ = *stored;
        }
    }
}

int TRecordFinder::Search(int64_t key) const {
    for (int row = 0, count = table_.RecordCount(); row < count; ++row) {
        if (!table_.CellIsNull(row, field_) && table_.CellInteger(row, field_) == key) return row + 1;
    }
    return 0;
}

int TRecordFinder::Find(int64_t key) const {
    if (stored_) return GetDatabase().RecordOfId(storedId_, key);
    if (identity_ && key >= 1 && key <= table_.RecordCount()) {
        const int row = static_cast<int>(key) - 1;
        if (!table_.CellIsNull(row, field_) && table_.CellInteger(row, field_) == key) return row + 1;
    }
    if (!mapped_) return Search(key);
    if (!built_) {
        // Rows go in from the top and try_emplace keeps an existing entry, so a duplicated key
        // yields its first record, just as Search does.
        const int count = table_.RecordCount();
        records_.reserve(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row)
            if (!table_.CellIsNull(row, field_)) records_.try_emplace(table_.CellInteger(row, field_), row + 1);
        built_ = true;
    }
    auto found = records_.find(key);
    return found == records_.end() ? 0 : found->second;
}

int FindRecord(const TMemTable& table, std::string_view fieldName, int64_t value) {
    return TRecordFinder(table, fieldName, 0).Find(value);
}

bool MoveToRecord(TMemTable& table, int recNo) {
    if (recNo < 1) return false;
    table.SetRecNo(recNo);
    return true;
}

}  // namespace tulma
