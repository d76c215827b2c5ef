// The entries of a choice list (combo box, check list) as the screen logic builds them: a display text and
// the catalog object it stands for, owned by the list; an entry without object stands for "none".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/u_ObjectEx.h"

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

}  // namespace tulma
