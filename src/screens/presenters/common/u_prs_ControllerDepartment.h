// TControllerDepartment: fills department choice lists for every screen that offers a department.
#pragma once

#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

class TControllerDepartment {
public:
    static TControllerDepartment& Instance();

    // Appends, when withNone, "--- neuvedeno ---" without object, then a new department object for every
    // department of the listing (sorted by abbreviation) under its display text "abbreviation: name".
    void FillList(TChoiceItems& items, bool withNone) const;

private:
    TControllerDepartment() = default;
};

}  // namespace tulma
