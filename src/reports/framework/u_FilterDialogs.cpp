/*
 * Keeps the one program-wide set of filter editors; installing again replaces the whole set, not
 * single members.
 */
#include "reports/framework/u_FilterDialogs.h"

namespace tulma {

namespace {
TFilterDialogs& Installed() {
    static TFilterDialogs dialogs;
    return dialogs;
}
}  // namespace

void InstallFilterDialogs(TFilterDialogs dialogs) { Installed() = std::move(dialogs); }

const TFilterDialogs& FilterDialogs() { return Installed(); }

}  // namespace tulma
