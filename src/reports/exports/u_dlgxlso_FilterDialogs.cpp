/*
 * Holds the one shared set of dialog functions, created at first use.
 */
#include "reports/exports/u_dlgxlso_FilterDialogs.h"

namespace tulma {

TXLSFilterDialogs& XLSFilterDialogs() {
    static TXLSFilterDialogs dialogs;
    return dialogs;
}

}  // namespace tulma
