// Reading the catalog objects of a choice list by position and by Id, for the catalog screens' department,
// unit of measure and tool crib lists.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/u_model_Base.h"
#include "screens/presenters/u_ChoiceItems.h"

namespace tulma {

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
