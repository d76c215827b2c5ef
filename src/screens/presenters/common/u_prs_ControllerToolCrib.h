// TControllerToolCrib: fills tool crib choice lists (stock card screen, voucher list, storage places).
#pragma once

#include "screens/presenters/common/u_ChoiceItems.h"

namespace tulma {

class TControllerToolCrib {
public:
    static TControllerToolCrib& Instance();

    // Appends, when withNone, "---" without object, then a new tool crib object for every crib of the
    // tool crib listing under its display text (the crib number).
    void FillList(TChoiceItems& items, bool withNone) const;

private:
    TControllerToolCrib() = default;
};

}  // namespace tulma
