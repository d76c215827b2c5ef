/*
 * A function-local static holds the set, built empty on first use; installing swaps it whole.
 */
#include "screens/kit/u_ScreenDialogs.h"

#include <utility>

namespace tulma {

TScreenDialogs& ScreenDialogs() {
    static TScreenDialogs dialogs;
    return dialogs;
}

TScreenDialogs InstallScreenDialogs(TScreenDialogs dialogs) { return std::exchange(ScreenDialogs(), std::move(dialogs)); }

}  // namespace tulma
