#include "store/u_DatabaseIndex.h"

#include <algorithm>
#include <cstdint>

#include "foundation/u_Exceptions.h"

namespace tulma {

void TDatabaseIndex::RaiseInternalError() {
    throw EVELDException("Vnitřní chyba práce s databázovým indexem!");
}

void TDatabaseIndex::Add(std::string key, int recNo) {
    if (!sorted_) {
        entries_.emplace_back(std::move(key), recNo);
        return;
    }
    TSearchResult at = Search(key);
    entries_.insert(entries_.begin() + at.Position, {std::move(key), recNo});
}

void TDatabaseIndex::Clear() {
    entries_.clear();
    cursor_ = -1;
}

void TDatabaseIndex::BeginBuild() {
    sorted_ = false;
    cursor_ = -1;
}

namespace {

// The first eight bytes of a key as a big-endian number, shorter keys padded with zero bytes: a smaller
// prefix means a smaller key, so most comparisons of a sort need no look at the texts.
uint64_t KeyPrefix(const std::string& key) {
    uint64_t prefix = 0;
    size_t n = std::min(key.size(), sizeof prefix);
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
        int cmp = entries_[a.Position].first.compare(entries_[b.Position].first);
        return cmp != 0 ? cmp < 0 : a.Position < b.Position;
    });
    std::vector<std::pair<std::string, int>> sorted;
    sorted.reserve(entries_.size());
    for (const TSortItem& item : items) sorted.push_back(std::move(entries_[item.Position]));
    entries_.swap(sorted);
    sorted_ = true;
}

TDatabaseIndex::TSearchResult TDatabaseIndex::Search(std::string_view key) {
    if (!sorted_) EndBuild();
    int low = 0;
    int high = Count() - 1;
    int result = -1;
    while (low <= high) {
        int mid = (low + high) / 2;
        int cmp = key.compare(entries_[static_cast<size_t>(mid)].first);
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
    return at.Found ? entries_[static_cast<size_t>(at.Position)].second : -1;
}

int TDatabaseIndex::FindNext(std::string_view key) {
    if (!sorted_) RaiseInternalError();
    if (cursor_ < 0 || cursor_ >= Count()) return -1;
    ++cursor_;
    if (cursor_ < Count() && entries_[static_cast<size_t>(cursor_)].first == key)
        return entries_[static_cast<size_t>(cursor_)].second;
    return -1;
}

std::vector<int> TDatabaseIndex::FindAll(std::string_view key) {
    std::vector<int> found;
    for (int recNo = FindFirst(key); recNo > 0; recNo = FindNext(key)) found.push_back(recNo);
    return found;
}

void TDatabaseIndex::ChangeKey(std::string_view oldKey, std::string newKey, int recNo) {
    TSearchResult at = Search(oldKey);
    if (!at.Found) RaiseInternalError();
    size_t position = static_cast<size_t>(at.Position);
    while (position < entries_.size() && entries_[position].first == oldKey && entries_[position].second != recNo)
        ++position;
    if (position >= entries_.size() || entries_[position].first != oldKey) RaiseInternalError();
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(position));
    Add(std::move(newKey), recNo);
}

void TDatabaseIndex::RemoveRecNo(int recNo) {
    size_t kept = 0;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].second == recNo) continue;
        if (entries_[i].second > recNo) --entries_[i].second;
        if (kept != i) entries_[kept] = std::move(entries_[i]);
        ++kept;
    }
    entries_.resize(kept);
    if (cursor_ >= Count()) cursor_ = Count() - 1;
}

}  // namespace tulma
