#include "store/u_DatabaseIndex.h"

#include <algorithm>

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

void TDatabaseIndex::EndBuild() {
    // Equal keys keep the order they were added in. Builds add record numbers in ascending order, so
    // ordering ties by record number gives that order without the cost of a stable sort.
    bool ascending = std::is_sorted(entries_.begin(), entries_.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
    if (ascending) {
        std::sort(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
            int cmp = a.first.compare(b.first);
            return cmp != 0 ? cmp < 0 : a.second < b.second;
        });
    } else {
        std::stable_sort(entries_.begin(), entries_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
    }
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
