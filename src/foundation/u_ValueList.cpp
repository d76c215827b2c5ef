/*
 * Keeps the pairs in one vector in insertion order and finds keys by linear scan; TextOf relies on
 * Find and Find on IndexOf, so all three settle on the same pair when keys repeat.
 */
#include "foundation/u_ValueList.h"

#include "foundation/u_TextUtils.h"

namespace tulma {

void TValueList::Add(std::string key, std::unique_ptr<TObjectEx> value) {
    items_.emplace_back(std::move(key), std::move(value));
}

void TValueList::Append(TValueList&& other) {
    for (auto& item : other.items_) items_.push_back(std::move(item));
    // Moving leaves pairs with null values behind, which Count would still include.
    other.items_.clear();
}

int TValueList::IndexOf(std::string_view key) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (SameTextIgnoringAsciiCase(items_[i].first, key)) return static_cast<int>(i);
    return -1;
}

const TObjectEx* TValueList::Find(std::string_view key) const {
    int index = IndexOf(key);
    // A pair stored with a null value also gives nullptr, so only IndexOf tells it from a missing
    // key.
    return index < 0 ? nullptr : items_[static_cast<size_t>(index)].second.get();
}

std::string TValueList::TextOf(std::string_view key) const {
    const TObjectEx* value = Find(key);
    // A cast of nullptr yields nullptr, so an absent key falls through every test to the empty
    // text.
    if (auto* s = dynamic_cast<const TString*>(value)) return s->Value;
    if (auto* b = dynamic_cast<const TBoolean*>(value)) return b->Value ? "ano" : "ne";
    if (auto* i = dynamic_cast<const TInteger*>(value)) return std::to_string(i->Value);
    if (auto* l = dynamic_cast<const TInt64*>(value)) return std::to_string(l->Value);
    // The table text form: "." whatever locale the desktop program runs under.
    if (auto* f = dynamic_cast<const TFloat*>(value)) return FloatToText(f->Value);
    if (auto* p = dynamic_cast<const TPicture*>(value)) return p->Value;
    return {};
}

std::vector<std::string> TValueList::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(items_.size());
    // Duplicates stay in, so position i matches KeyAt(i).
    for (const auto& item : items_) keys.push_back(item.first);
    return keys;
}

}  // namespace tulma
