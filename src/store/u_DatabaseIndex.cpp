/*
 * Keeps text keys with record numbers in key order and finds the entries of a key by binary
 * search. In sorted mode the entries lie in blocks and starts_ holds each block's first position,
 * so Entry can turn a global position into a block and an offset; RecountFrom renews starts_ and
 * count_ after a change. In build mode Add only appends to entries_, and EndBuild, which Search
 * runs when needed, sorts them and cuts them into blocks. FindFirst sets the cursor that FindNext
 * steps from.
 */
#include "store/u_DatabaseIndex.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <stdexcept>

#include "foundation/u_Exceptions.h"

namespace tulma {

void TDatabaseIndex::RaiseInternalError() {
    throw EVELDException("Vnitřní chyba práce s databázovým indexem!");
}

namespace {

constexpr size_t kBlockSize = 2048;

}  // namespace

const TDatabaseIndex::TEntry& TDatabaseIndex::Entry(int position) const {
    if (!sorted_) return entries_.at(static_cast<size_t>(position));
    if (position < 0 || position >= count_) throw std::out_of_range("TDatabaseIndex position");
    // upper_bound finds the first block that starts after position, so the one before it holds the
    // entry: with starts_ 0, 2048, 4096, position 3000 gives block 1, offset 952.
    const size_t block = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
    return blocks_[block][static_cast<size_t>(position - starts_[block])];
}

void TDatabaseIndex::RecountFrom(size_t block) {
    starts_.resize(blocks_.size());
    int start = block == 0 ? 0 : starts_[block - 1] + static_cast<int>(blocks_[block - 1].size());
    for (size_t b = block; b < blocks_.size(); ++b) {
        starts_[b] = start;
        start += static_cast<int>(blocks_[b].size());
    }
    count_ = start;
}

void TDatabaseIndex::InsertAt(int position, TEntry entry) {
    if (blocks_.empty()) blocks_.emplace_back();
    // A position on a block boundary goes to the front of the later block; a position equal to
    // count_ goes to the end of the last one.
    size_t block = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin());
    block = block == 0 ? 0 : block - 1;
    if (starts_.empty()) starts_.push_back(0);
    auto& entries = blocks_[block];
    entries.insert(entries.begin() + (position - starts_[block]), std::move(entry));
    // At 4097 entries the first 2048 stay and the other 2049 become the next block, so both have
    // room to grow before another split.
    if (entries.size() > 2 * kBlockSize) {
        std::vector<TEntry> upper(std::make_move_iterator(entries.begin() + static_cast<std::ptrdiff_t>(kBlockSize)),
                                  std::make_move_iterator(entries.end()));
        entries.resize(kBlockSize);
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block) + 1, std::move(upper));
    }
    RecountFrom(block);
}

void TDatabaseIndex::EraseAt(int position) {
    const size_t block =
        static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), position) - starts_.begin()) - 1;
    auto& entries = blocks_[block];
    entries.erase(entries.begin() + (position - starts_[block]));
    if (entries.empty()) blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
    RecountFrom(block == 0 ? 0 : block - 1);
}

void TDatabaseIndex::Distribute(std::vector<TEntry>&& sorted) {
    blocks_.clear();
    for (size_t at = 0; at < sorted.size(); at += kBlockSize) {
        const size_t end = std::min(sorted.size(), at + kBlockSize);
        blocks_.emplace_back(std::make_move_iterator(sorted.begin() + static_cast<std::ptrdiff_t>(at)),
                             std::make_move_iterator(sorted.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    RecountFrom(0);
}

void TDatabaseIndex::Add(std::string key, int recNo) {
    if (!sorted_) {
        entries_.emplace_back(std::move(key), recNo);
        return;
    }
    TSearchResult at = Search(key);
    InsertAt(at.Position, {std::move(key), recNo});
}

void TDatabaseIndex::Clear() {
    entries_.clear();
    blocks_.clear();
    starts_.clear();
    count_ = 0;
    cursor_ = -1;
}

void TDatabaseIndex::BeginBuild() {
    if (sorted_) {
        // Entries added before stay; they are sorted again with the new ones.
        for (auto& block : blocks_)
            for (auto& entry : block) entries_.push_back(std::move(entry));
        blocks_.clear();
        starts_.clear();
        count_ = 0;
    }
    sorted_ = false;
    cursor_ = -1;
}

namespace {

// The first eight bytes of a key as a big-endian number, shorter keys padded with zero bytes: a smaller
// prefix means a smaller key, so most comparisons of a sort need no look at the texts.
uint64_t KeyPrefix(const std::string& key) {
    uint64_t prefix = 0;
    size_t n = std::min(key.size(), sizeof prefix);
    // The cast to unsigned char matches the byte order of std::string::compare; where char is
    // signed, bytes from 0x80 up would otherwise spoil the prefix. The key "ab" gives
    // 0x6162000000000000.
    for (size_t i = 0; i < sizeof prefix; ++i)
        prefix = (prefix << 8) | (i < n ? static_cast<unsigned char>(key[i]) : 0u);
    return prefix;
}

}  // namespace

void TDatabaseIndex::EndBuild() {
    // A stable sort by key: ties are ordered by the position the entry was added at. Entries are sorted as
    // (prefix, position) pairs and moved into place once, so the strings are not swapped around.
    struct TSortItem {
        uint64_t Prefix;
        size_t Position;
    };
    std::vector<TSortItem> items(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) items[i] = {KeyPrefix(entries_[i].first), i};
    std::sort(items.begin(), items.end(), [this](const TSortItem& a, const TSortItem& b) {
        if (a.Prefix != b.Prefix) return a.Prefix < b.Prefix;
        // Equal prefixes do not mean equal keys: "customer1" and "customer2" share their first
        // eight bytes, so the whole texts decide.
        int cmp = entries_[a.Position].first.compare(entries_[b.Position].first);
        return cmp != 0 ? cmp < 0 : a.Position < b.Position;
    });
    std::vector<TEntry> sorted;
    sorted.reserve(entries_.size());
    for (const TSortItem& item : items) sorted.push_back(std::move(entries_[item.Position]));
    entries_.clear();
    sorted_ = true;
    Distribute(std::move(sorted));
}

TDatabaseIndex::TSearchResult TDatabaseIndex::Search(std::string_view key) {
    if (!sorted_) EndBuild();
    int low = 0;
    int high = Count() - 1;
    int result = -1;
    // A hit is noted and the search goes on to the left, so the first of equal keys wins. With
    // keys a, b, b, c and key b, mid 1 hits, mid 0 is smaller, and the result is 1. For a missing
    // key, low ends at the insertion position.
    while (low <= high) {
        int mid = (low + high) / 2;
        int cmp = key.compare(Entry(mid).first);
        if (cmp == 0) result = mid;
        if (cmp <= 0) high = mid - 1;
        else low = mid + 1;
    }
    if (result >= 0) return {result, true};
    return {low, false};
}

int TDatabaseIndex::FindFirst(std::string_view key) {
    TSearchResult at = Search(key);
    cursor_ = at.Position;
    return at.Found ? Entry(at.Position).second : -1;
}

int TDatabaseIndex::FindNext(std::string_view key) {
    if (!sorted_) RaiseInternalError();
    if (cursor_ < 0 || cursor_ >= Count()) return -1;
    ++cursor_;
    if (cursor_ < Count() && Entry(cursor_).first == key) return Entry(cursor_).second;
    return -1;
}

// Moves the shared cursor, so a FindFirst and FindNext walk already under way cannot be continued
// after it.
std::vector<int> TDatabaseIndex::FindAll(std::string_view key) {
    std::vector<int> found;
    for (int recNo = FindFirst(key); recNo > 0; recNo = FindNext(key)) found.push_back(recNo);
    return found;
}

void TDatabaseIndex::ChangeKey(std::string_view oldKey, std::string newKey, int recNo) {
    // Search returns the first entry of oldKey, so the run of equal keys is then walked until
    // recNo turns up. It also ends build mode, which EraseAt relies on, as it works on the blocks.
    TSearchResult at = Search(oldKey);
    if (!at.Found) RaiseInternalError();
    int position = at.Position;
    while (position < Count() && Entry(position).first == oldKey && Entry(position).second != recNo) ++position;
    if (position >= Count() || Entry(position).first != oldKey) RaiseInternalError();
    // The entry is erased and added anew because its key decides its place in the order.
    EraseAt(position);
    Add(std::move(newKey), recNo);
}

void TDatabaseIndex::RemoveRecNo(int recNo) {
    auto remove = [recNo](std::vector<TEntry>& entries) {
        // Compacts the entries in one pass and keeps their order: numbers 2, 3, 4 with recNo 3
        // become 2, 3. Keys do not change, so no new sort is needed.
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (entries[i].second == recNo) continue;
            if (entries[i].second > recNo) --entries[i].second;
            if (kept != i) entries[kept] = std::move(entries[i]);
            ++kept;
        }
        entries.resize(kept);
    };
    if (!sorted_) {
        remove(entries_);
    } else {
        for (auto& block : blocks_) remove(block);
        blocks_.erase(std::remove_if(blocks_.begin(), blocks_.end(), [](const auto& block) { return block.empty(); }),
                      blocks_.end());
        RecountFrom(0);
    }
    // When the last entry is gone, Count() is 0 and the cursor becomes -1, the value Clear also
    // sets.
    if (cursor_ >= Count()) cursor_ = Count() - 1;
}

}  // namespace tulma
