/*
 * Holds the program's single set of borrowed dialogs, created empty on first use; installing moves
 * a new set in.
 */
#include "screens/vouchers/u_VoucherScreenServices.h"

#include <utility>

namespace tulma {

TVoucherScreenServices& VoucherScreenServices() {
    static TVoucherScreenServices services;
    return services;
}

TVoucherScreenServices InstallVoucherScreenServices(TVoucherScreenServices services) {
    return std::exchange(VoucherScreenServices(), std::move(services));
}

}  // namespace tulma
