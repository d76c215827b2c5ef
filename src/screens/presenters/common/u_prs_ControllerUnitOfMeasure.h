// TControllerUnitOfMeasure: fills unit of measure choice lists (article card, filters).
#pragma once

#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

class TControllerUnitOfMeasure {
public:
    static TControllerUnitOfMeasure& Instance();

    // Appends, when withNone, "--- neuvedeno ---" without object, then a new unit object for every unit
    // (sorted by abbreviation) under its display text "name [abbreviation]".
    void FillList(TChoiceItems& items, bool withNone) const;

private:
    TControllerUnitOfMeasure() = default;
};

}  // namespace tulma
