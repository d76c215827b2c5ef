// The one walk every controller's FillList makes: an optional none entry, then one new object per row of a
// listing under the object's display text.
#pragma once

#include <functional>
#include <memory>

#include "screens/presenters/common/u_ChoiceItems.h"
#include "store/u_MemTable.h"

namespace tulma {

// The none entry of the department and unit of measure lists.
inline constexpr const char* kNoneEntry = "--- neuvedeno ---";
// The none entry of the tool crib lists.
inline constexpr const char* kShortNoneEntry = "---";

// Appends noneText without object (when not null), then for every row of listing, in its order, the object
// readRow builds from it under its ToString. The listing's current record ends past its last row.
template <class TObject>
void FillChoicesFromListing(TChoiceItems& items, const char* noneText, TMemTable& listing,
                            const std::function<std::unique_ptr<TObject>(const TMemTable&)>& readRow) {
    if (noneText != nullptr) AddChoice(items, noneText);
    for (listing.First(); !listing.Eof(); listing.Next()) {
        std::unique_ptr<TObject> object = readRow(listing);
        if (!object) continue;
        std::string text = object->ToString();
        AddChoice(items, std::move(text), std::move(object));
    }
}

// The same with the object type deduced from readRow.
template <class TReadRow>
void FillChoicesFromListing(TChoiceItems& items, const char* noneText, TMemTable& listing, TReadRow readRow) {
    using TObject = typename std::invoke_result_t<TReadRow, const TMemTable&>::element_type;
    FillChoicesFromListing<TObject>(items, noneText, listing,
                                    std::function<std::unique_ptr<TObject>(const TMemTable&)>(readRow));
}

}  // namespace tulma
