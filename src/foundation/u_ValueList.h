// Value lists: ordered key → boxed value pairs, the display property lists that models hand to screens
// and reports. The list owns its values (what FreeListObjects did by hand is its destructor and Clear).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/u_ObjectEx.h"

namespace tulma {

// A picture named by its identifier (for instance "LOANSTATE_RETURNED"); screens and reports turn it into
// an image.
class TPicture : public TBoxed<TPicture, std::string> {
public:
    using TBoxed::TBoxed;
    explicit TPicture(const char* name) : TBoxed(std::string(name)) {}
};

class TValueList {
public:
    TValueList() = default;
    TValueList(TValueList&&) noexcept = default;
    TValueList& operator=(TValueList&&) noexcept = default;
    TValueList(const TValueList&) = delete;
    TValueList& operator=(const TValueList&) = delete;

    // Appends a pair; keys are kept in the order added, duplicates included.
    void Add(std::string key, std::unique_ptr<TObjectEx> value);
    void AddText(std::string key, std::string value) { Add(std::move(key), std::make_unique<TString>(std::move(value))); }
    void AddBoolean(std::string key, bool value) { Add(std::move(key), std::make_unique<TBoolean>(value)); }
    void AddPicture(std::string key, std::string name) { Add(std::move(key), std::make_unique<TPicture>(std::move(name))); }
    // Moves every pair of other to the end of this list.
    void Append(TValueList&& other);

    int Count() const { return static_cast<int>(items_.size()); }
    const std::string& KeyAt(int index) const { return items_.at(static_cast<size_t>(index)).first; }
    const TObjectEx* ValueAt(int index) const { return items_.at(static_cast<size_t>(index)).second.get(); }
    // Position of the first pair whose key equals key without regard to ASCII letter case; -1 when none.
    int IndexOf(std::string_view key) const;
    // The value of the first such pair, or nullptr.
    const TObjectEx* Find(std::string_view key) const;
    // The text of a TString value, "ano"/"ne" for a TBoolean, the decimal text of a number; an
    // empty text when the key is absent.
    std::string TextOf(std::string_view key) const;
    std::vector<std::string> Keys() const;
    void Clear() { items_.clear(); }

private:
    std::vector<std::pair<std::string, std::unique_ptr<TObjectEx>>> items_;
};

}  // namespace tulma
