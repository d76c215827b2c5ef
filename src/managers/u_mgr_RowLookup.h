// Joins for result tables: TRowLookup finds the records of a table by an integer key gathered in a single
// walk, TFieldCopier copies same-named fields with the names matched once, so that list builders join the
// rows of other tables without searching them, or their field names, once per listed row.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

class TRowLookup {
public:
    // Maps every non-null value of keyField to the record number (1-based) of its first record. The table
    // is read without moving its current record. When only a few finds are expected (expectedFinds below
    // a small bound) no map is built and each Find searches the table instead, so a short list over a
    // large table does not pay for mapping all of it.
    TRowLookup(const TMemTable& table, std::string_view keyField, int expectedFinds = -1);

    // The record number of the first record with key, or 0 when there is none.
    int Find(int64_t key) const;

private:
    const TMemTable& table_;
    int field_;
    bool mapped_;
    std::unordered_map<int64_t, int> rows_;
};

// The record of an id in a table, remembered from one walk of the table and checked against the table on
// every find, so a hit never comes from a stale entry: a remembered record that no longer holds the id (rows
// were deleted or reloaded), or an id found only by walking (rows were appended), renews the memory. An id
// the table does not hold costs one walk and renews nothing. Meant for identity columns, whose values are
// unique: of two records with the same id it may answer either.
class TIdRecordCache {
public:
    explicit TIdRecordCache(std::string keyField) : keyField_(std::move(keyField)) {}

    // The record number (1-based) of a record whose key field equals id, or 0.
    int Find(const TMemTable& table, int64_t id);

private:
    void Renew(const TMemTable& table, int field);

    std::string keyField_;
    const TMemTable* table_ = nullptr;
    std::unordered_map<int64_t, int> rows_;
};

// CopyFieldValues (store/u_TableUtils.h) with the field pairs found once: for every field of source that
// target has under the same name, Copy assigns a non-null value of source's current record to target's
// pending record. Both tables must keep their fields while the copier is used.
class TFieldCopier {
public:
    TFieldCopier(const TMemTable& source, TMemTable& target);
    void Copy() const;

private:
    std::vector<std::pair<const TField*, TField*>> pairs_;
};

// Moves table to record recNo of a TRowLookup answer; false (nothing moved) for 0.
bool MoveToRecord(TMemTable& table, int recNo);

// The record number of the first record whose integer field equals value, read without moving the
// current record; 0 when none does.
int FindRecord(const TMemTable& table, std::string_view fieldName, int64_t value);

}  // namespace tulma
