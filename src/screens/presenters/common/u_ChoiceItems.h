// The entries of a choice list (combo box, check list) as the screen logic builds them: a display text and
// the catalog object it stands for, owned by the list; an entry without object stands for "none".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_ObjectEx.h"
#include "model/u_model_Base.h"

namespace tulma {

struct TChoiceItem {
    std::string Text;
    // The object the entry stands for (owned), or none for entries such as "--- neuvedeno ---".
    std::unique_ptr<TObjectEx> Object;
};

using TChoiceItems = std::vector<TChoiceItem>;

// Appends an entry.
inline void AddChoice(TChoiceItems& items, std::string text, std::unique_ptr<TObjectEx> object = nullptr) {
    items.push_back({std::move(text), std::move(object)});
}

// Position of the first entry whose object Equals object; -1 when none does (or object is none).
int IndexOfChoiceObject(const TChoiceItems& items, const TObjectEx* object);

// The object of entry index as T; none outside the list, for an entry without object and for another class.
template <class T>
const T* ChoiceAt(const TChoiceItems& items, int index) {
    if (index < 0 || index >= static_cast<int>(items.size())) return nullptr;
    return dynamic_cast<const T*>(items[static_cast<size_t>(index)].Object.get());
}

// The Id of the catalog object of entry index, or -1 for none.
inline int32_t ChoiceIdAt(const TChoiceItems& items, int index) {
    const auto* object = ChoiceAt<TPersistentModel>(items, index);
    return object != nullptr ? object->Id : -1;
}

// The first entry whose catalog object has this Id; -1 when none does.
inline int IndexOfChoiceId(const TChoiceItems& items, int32_t id) {
    for (size_t i = 0; i < items.size(); ++i) {
        const auto* object = dynamic_cast<const TPersistentModel*>(items[i].Object.get());
        if (object != nullptr && object->Id == id) return static_cast<int>(i);
    }
    return -1;
}

// The texts of the entries, in order.
inline std::vector<std::string> ChoiceTexts(const TChoiceItems& items) {
    std::vector<std::string> texts;
    for (const auto& item : items) texts.push_back(item.Text);
    return texts;
}

// A list filled by a controller's FillList.
template <class TController>
TChoiceItems FilledChoices(bool withNone) {
    TChoiceItems items;
    TController::Instance().FillList(items, withNone);
    return items;
}

}  // namespace tulma
