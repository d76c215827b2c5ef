/*
 * Answers look-ups on integer columns without walking the table each time, by keeping state
 * derived from its rows. Each index takes the whole table in Reset and is then told of single
 * rows: Appended once the row is in, Changing before and Changed after its cells are rewritten,
 * Deleting while the row still stands. Changing keeps the old values for Changed to compare and
 * undo, so the two come in pairs, one row at a time. No index remembers its table, so the calls
 * that take one must get the table Reset saw.
 */
#include "store/u_TableIndexes.h"

#include <algorithm>

#include "store/u_MemTableColumns.h"

namespace tulma {
namespace {

const TColumn& ColumnOf(const TMemTable& table, int field) {
    return table.ColumnStorage().columns[static_cast<size_t>(field)];
}

// A null cell gives false and leaves value as it was, so a caller that compares value afterwards
// sets it beforehand. Neither the field's type nor the row is checked here.
bool IntegerAt(const TMemTable& table, int field, int row, int64_t& value) {
    const TColumn& column = ColumnOf(table, field);
    if (column.integerNulls[static_cast<size_t>(row)] != 0) return false;
    value = column.integers[static_cast<size_t>(row)];
    return true;
}

}  // namespace

// ---- TIdentityIndex ---------------------------------------------------------------------------------------

bool TIdentityIndex::IdAt(const TMemTable& table, int row, int64_t& id) const { return IntegerAt(table, 0, row, id); }

// One null, repeated or falling identity ends the rise until the next Reset: 3, 5, 9 keeps
// ascending_, 3, 5, 5 clears it. The map is left for Find to build when it first needs one.
void TIdentityIndex::Reset(const TMemTable& table) {
    ascending_ = true;
    highest_ = 0;
    highestKnown_ = true;
    mapValid_ = false;
    rows_.clear();
    int64_t previous = 0;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        int64_t id = 0;
        if (!IdAt(table, row, id)) {
            ascending_ = false;
            continue;
        }
        if (row > 0 && id <= previous) ascending_ = false;
        previous = id;
        highest_ = std::max(highest_, id);
    }
}

int TIdentityIndex::Find(const TMemTable& table, int64_t id) const {
    const int count = table.RecordCount();
    if (ascending_) {
        const auto& ids = ColumnOf(table, 0).integers;
        // A rising column holds no null, so every cell up to count can be compared. The key stays
        // 64 bits wide, so an id too large for the column is not found rather than cut down to
        // another row's.
        auto found = std::lower_bound(ids.begin(), ids.begin() + count, id,
                                      [](int32_t value, int64_t key) { return value < key; });
        return found != ids.begin() + count && *found == id ? static_cast<int>(found - ids.begin()) : -1;
    }
    if (!mapValid_) {
        rows_.clear();
        rows_.reserve(static_cast<size_t>(count));
        for (int row = 0; row < count; ++row) {
            int64_t value = 0;
            // The first row entered wins, so of several rows with one identity the topmost is
            // found; Appended keeps to this too.
            if (IdAt(table, row, value)) rows_.try_emplace(value, row);
        }
        mapValid_ = true;
    }
    auto found = rows_.find(id);
    return found == rows_.end() ? -1 : found->second;
}

int64_t TIdentityIndex::Highest(const TMemTable& table) const {
    if (!highestKnown_) {
        highest_ = 0;
        for (int row = 0, count = table.RecordCount(); row < count; ++row) {
            int64_t id = 0;
            if (IdAt(table, row, id)) highest_ = std::max(highest_, id);
        }
        highestKnown_ = true;
    }
    return highest_;
}

void TIdentityIndex::Appended(const TMemTable& table, int row) {
    int64_t id = 0;
    if (!IdAt(table, row, id)) {
        ascending_ = false;
        mapValid_ = false;
        return;
    }
    int64_t previous = 0;
    // Comparing with the row before is enough: after 4, 7 an appended 6 ends the rise. No earlier
    // row moves, so a valid map only gains an entry.
    if (row > 0 && (!IdAt(table, row - 1, previous) || id <= previous)) ascending_ = false;
    if (highestKnown_) highest_ = std::max(highest_, id);
    if (mapValid_) rows_.try_emplace(id, row);
}

void TIdentityIndex::Changing(const TMemTable& table, int row) { changingNull_ = !IdAt(table, row, changingId_); }

void TIdentityIndex::Changed(const TMemTable& table, int row) {
    int64_t id = 0;
    const bool null = !IdAt(table, row, id);
    if (null == changingNull_ && id == changingId_) return;
    mapValid_ = false;
    if (null) {
        ascending_ = false;
        highestKnown_ = false;
        return;
    }
    int64_t neighbour = 0;
    // Only the two neighbours can break the rise: in 2, 5, 9 changing 5 to 8 keeps it, changing 5
    // to 9 ends it.
    if (row > 0 && (!IdAt(table, row - 1, neighbour) || id <= neighbour)) ascending_ = false;
    if (row + 1 < table.RecordCount() && (!IdAt(table, row + 1, neighbour) || id >= neighbour)) ascending_ = false;
    // Once the highest identity is replaced, another row may lead: in 1, 2, 9 turning 9 into 3
    // leaves Highest to walk the column again and find 3.
    if (!changingNull_ && changingId_ == highest_) highestKnown_ = false;
    if (highestKnown_) highest_ = std::max(highest_, id);
}

void TIdentityIndex::Deleting(const TMemTable& table, int row) {
    int64_t id = 0;
    // A rising column still rises without the row; a map holds the rows after it at their old places.
    mapValid_ = false;
    // The row is still readable here, so a Find or Highest before its removal could rebuild the
    // state with it included.
    if (IdAt(table, row, id) && id == highest_) highestKnown_ = false;
}

// ---- TSortedValues ----------------------------------------------------------------------------------------

void TSortedValues::Reset(const TMemTable& table) {
    values_.clear();
    values_.reserve(static_cast<size_t>(GrowthRoom(table.RecordCount())));
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        int64_t value = 0;
        if (IntegerAt(table, field_, row, value)) values_.push_back(value);
    }
    if (!std::is_sorted(values_.begin(), values_.end())) std::sort(values_.begin(), values_.end());
}

int64_t TSortedValues::HighestIn(int64_t low, int64_t high) const {
    // With 3, 7, 7, 12 and the range 5..10, above stands at 12 and the value before it, 7, is the
    // answer; for 8..10 that 7 is below low and the result is 0.
    auto above = std::upper_bound(values_.begin(), values_.end(), high);
    if (above == values_.begin()) return 0;
    const int64_t value = *(above - 1);
    return value >= low ? value : 0;
}

// Equal values are all kept, one for each row, so Erase taking out one of them leaves the other
// rows counted.
void TSortedValues::Insert(int64_t value) { values_.insert(std::upper_bound(values_.begin(), values_.end(), value), value); }

void TSortedValues::Erase(int64_t value) {
    auto found = std::lower_bound(values_.begin(), values_.end(), value);
    if (found != values_.end() && *found == value) values_.erase(found);
}

void TSortedValues::Appended(const TMemTable& table, int row) {
    int64_t value = 0;
    if (IntegerAt(table, field_, row, value)) Insert(value);
}

void TSortedValues::Changing(const TMemTable& table, int row) {
    changingNull_ = !IntegerAt(table, field_, row, changingValue_);
}

void TSortedValues::Changed(const TMemTable& table, int row) {
    int64_t value = 0;
    const bool null = !IntegerAt(table, field_, row, value);
    if (null == changingNull_ && value == changingValue_) return;
    if (!changingNull_) Erase(changingValue_);
    if (!null) Insert(value);
}

void TSortedValues::Deleting(const TMemTable& table, int row) {
    int64_t value = 0;
    if (IntegerAt(table, field_, row, value)) Erase(value);
}

// ---- TGroupIndex ------------------------------------------------------------------------------------------

TGroupIndex::TEntry TGroupIndex::EntryAt(const TMemTable& table, int row) const {
    TEntry entry;
    // A null key stops the test before the identity is read; an entry that is not Present is
    // passed over by Add and Remove alike.
    entry.Present = IntegerAt(table, keyField_, row, entry.Key) && IntegerAt(table, 0, row, entry.Id);
    return entry;
}

void TGroupIndex::Add(const TEntry& entry) {
    if (entry.Present) groups_[entry.Key].push_back(entry.Id);
}

void TGroupIndex::Remove(const TEntry& entry) {
    if (!entry.Present) return;
    auto group = groups_.find(entry.Key);
    if (group == groups_.end()) return;
    auto& ids = group->second;
    auto found = std::find(ids.begin(), ids.end(), entry.Id);
    if (found != ids.end()) ids.erase(found);
    // A key without rows is dropped, so IdsOf answers it from the shared empty list.
    if (ids.empty()) groups_.erase(group);
}

void TGroupIndex::Reset(const TMemTable& table) {
    groups_.clear();
    for (int row = 0, count = table.RecordCount(); row < count; ++row) Add(EntryAt(table, row));
}

// The reference leads into the index itself: a caller that changes or deletes rows while going
// through the identities needs a copy, as Remove can shift the list or drop it.
const std::vector<int64_t>& TGroupIndex::IdsOf(int64_t key) const {
    static const std::vector<int64_t> kNone;
    auto found = groups_.find(key);
    return found == groups_.end() ? kNone : found->second;
}

void TGroupIndex::Appended(const TMemTable& table, int row) { Add(EntryAt(table, row)); }
void TGroupIndex::Changing(const TMemTable& table, int row) { changing_ = EntryAt(table, row); }
void TGroupIndex::Changed(const TMemTable& table, int row) {
    const TEntry now = EntryAt(table, row);
    if (now.Present == changing_.Present && now.Key == changing_.Key && now.Id == changing_.Id) return;
    Remove(changing_);
    Add(now);
}
void TGroupIndex::Deleting(const TMemTable& table, int row) { Remove(EntryAt(table, row)); }

}  // namespace tulma
