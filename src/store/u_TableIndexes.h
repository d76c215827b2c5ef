// Look-ups the data store keeps in step with every change of its tables, so a posting never walks a whole
// table: a row by its identity, the highest identity, the highest value of a field within a range, and the
// identities of the rows sharing a key (the storage rows or pieces of an article).
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

// A table's rows by their identity (the first field, an integer). While the identities rise from row to
// row (as every row appended with the highest identity plus one keeps them) a row is found by a halving
// search over the column itself; otherwise through a map, rebuilt after a change that moves rows.
class TIdentityIndex {
public:
    // Takes every row of table as it now is.
    void Reset(const TMemTable& table);
    // The row (0-based) holding id, or -1.
    int Find(const TMemTable& table, int64_t id) const;
    // The highest identity, 0 when there is none (or none above 0).
    int64_t Highest(const TMemTable& table) const;

    void Appended(const TMemTable& table, int row);
    void Changing(const TMemTable& table, int row);
    void Changed(const TMemTable& table, int row);
    void Deleting(const TMemTable& table, int row);

private:
    bool IdAt(const TMemTable& table, int row, int64_t& id) const;

    bool ascending_ = true;
    mutable bool highestKnown_ = true;
    mutable int64_t highest_ = 0;
    mutable bool mapValid_ = false;
    mutable std::unordered_map<int64_t, int> rows_;
    int64_t changingId_ = 0;
    bool changingNull_ = false;
};

// Every non-null value of one integer field, sorted, for the highest value within a range.
class TSortedValues {
public:
    explicit TSortedValues(int field) : field_(field) {}
    void Reset(const TMemTable& table);
    // The largest value within low..high, or 0 when none lies there.
    int64_t HighestIn(int64_t low, int64_t high) const;

    void Appended(const TMemTable& table, int row);
    void Changing(const TMemTable& table, int row);
    void Changed(const TMemTable& table, int row);
    void Deleting(const TMemTable& table, int row);

private:
    void Insert(int64_t value);
    void Erase(int64_t value);

    int field_;
    std::vector<int64_t> values_;
    bool changingNull_ = true;
    int64_t changingValue_ = 0;
};

// The identities of the rows sharing a key (an integer field; rows with a null key or identity are left
// out), kept per key in no particular order.
class TGroupIndex {
public:
    explicit TGroupIndex(int keyField) : keyField_(keyField) {}
    void Reset(const TMemTable& table);
    // The identities of the rows whose key is key.
    const std::vector<int64_t>& IdsOf(int64_t key) const;

    void Appended(const TMemTable& table, int row);
    void Changing(const TMemTable& table, int row);
    void Changed(const TMemTable& table, int row);
    void Deleting(const TMemTable& table, int row);

private:
    struct TEntry {
        bool Present = false;
        int64_t Key = 0;
        int64_t Id = 0;
    };
    TEntry EntryAt(const TMemTable& table, int row) const;
    void Add(const TEntry& entry);
    void Remove(const TEntry& entry);

    int keyField_;
    std::unordered_map<int64_t, std::vector<int64_t>> groups_;
    TEntry changing_;
};

}  // namespace tulma
