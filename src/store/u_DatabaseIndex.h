// TDatabaseIndex: a sorted list of (key text, record number) entries that finds the records of a key by a
// halving search instead of a table walk; the data store keeps one per hot look-up.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/u_ObjectEx.h"

namespace tulma {

// Keys compare as plain byte strings. Record numbers are 1-based positions in the indexed table.
// An index is either sorted (the normal state) or in build mode, where Add appends without ordering
// until EndBuild sorts once.
class TDatabaseIndex : public TObjectEx {
public:
    struct TSearchResult {
        int Position = 0;   // the leftmost entry of the key, or where the key would be inserted
        bool Found = false;
    };

    // Sorted mode: inserts the entry before any entries with the same key. Build mode: appends it.
    void Add(std::string key, int recNo);
    // Removes every entry; the cursor becomes -1. The mode stays as it was.
    void Clear();
    // Switches to build mode and sets the cursor to -1.
    void BeginBuild();
    // Sorts the entries by key (equal keys keep the order they were added in) and switches to sorted mode.
    void EndBuild();

    // Halving search; runs EndBuild first in build mode.
    TSearchResult Search(std::string_view key);
    // The record number of the key's first entry, or -1; the cursor is left at the searched position.
    int FindFirst(std::string_view key);
    // The record number of the entry after the cursor when it has the same key, else -1; the cursor moves
    // on. -1 also when the cursor is negative or at the end. Raises EVELDException in build mode.
    int FindNext(std::string_view key);
    // Every record number of the key, in index order; empty when the key does not occur.
    std::vector<int> FindAll(std::string_view key);
    // Moves the entry (oldKey, recNo) to newKey. Raises EVELDException and changes nothing when oldKey does
    // not occur or none of its entries has recNo.
    void ChangeKey(std::string_view oldKey, std::string newKey, int recNo);
    // Removes every entry of recNo and lowers every greater record number by one, after that record was
    // deleted from the table.
    void RemoveRecNo(int recNo);

    int Count() const { return sorted_ ? count_ : static_cast<int>(entries_.size()); }
    bool Sorted() const { return sorted_; }
    int Cursor() const { return cursor_; }
    const std::string& KeyAt(int position) const { return Entry(position).first; }
    int RecNoAt(int position) const { return Entry(position).second; }

private:
    using TEntry = std::pair<std::string, int>;
    [[noreturn]] static void RaiseInternalError();
    // The entry at a position (raising std::out_of_range outside the index).
    const TEntry& Entry(int position) const;
    void InsertAt(int position, TEntry entry);
    void EraseAt(int position);
    // Cuts the sorted entries into blocks.
    void Distribute(std::vector<TEntry>&& sorted);
    void RecountFrom(size_t block);

    // Sorted mode keeps the entries in blocks of a few thousand, in order, so an insertion moves the entries
    // of one block rather than of the whole index; build mode collects them unordered in entries_.
    std::vector<TEntry> entries_;
    std::vector<std::vector<TEntry>> blocks_;
    std::vector<int> starts_;  // the position of each block's first entry
    int count_ = 0;
    bool sorted_ = true;
    int cursor_ = -1;
};

}  // namespace tulma
