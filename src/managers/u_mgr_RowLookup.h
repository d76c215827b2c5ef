// TRecordFinder, the one way managers find a record by an integer key: by the table's row identity without
// searching (record n usually holds identity n), else through a map of the keys built on first need, or by a
// walk when only a few finds are expected. Nothing moves the table's current record.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "store/u_MemTable.h"
#include "store/u_TableSchema.h"

namespace tulma {

class TRecordFinder {
public:
    // expectedFinds below a small bound: each find that the identity shortcut misses walks the table instead
    // of mapping all of it, so a short list over a large table does not pay for the map. The table must not
    // change while the finder is used.
    TRecordFinder(const TMemTable& table, std::string_view keyField, int expectedFinds = -1);

    // The record number (1-based) of the first record whose key equals key, or 0. On the identity field
    // (the table's first field, whose values are unique) record key is tried first.
    int Find(int64_t key) const;
    // The same for a nullable key: 0 for none.
    int Find(std::optional<int64_t> key) const { return key ? Find(*key) : 0; }

private:
    int Search(int64_t key) const;

    const TMemTable& table_;
    int field_;
    bool identity_;
    bool stored_ = false;  // the identity of a stored table: the data store finds it
    TTableId storedId_{};
    bool mapped_;
    mutable bool built_ = false;
    mutable std::unordered_map<int64_t, int> records_;
};

// The record number of the first record whose integer field equals value (a walk, no current record moved);
// 0 when none does.
int FindRecord(const TMemTable& table, std::string_view fieldName, int64_t value);

// Makes record recNo current; false (nothing moved) for 0.
bool MoveToRecord(TMemTable& table, int recNo);

}  // namespace tulma
