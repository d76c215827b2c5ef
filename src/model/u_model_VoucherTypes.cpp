/*
 * Maps a voucher type between its number in memory, its stored letter and its display name purely
 * by position: type n sits at index n - 1 of the letter array and of the name array, so both must
 * keep the order of the enum. An unknown letter decodes to vtNone, while encoding vtNone throws.
 */
#include "model/u_model_VoucherTypes.h"

#include "foundation/u_Exceptions.h"

namespace tulma {
namespace {

// Letters by type number minus one.
constexpr std::array<char, 6> kLetters = {'P', 'K', 'D', 'S', 'N', 'L'};

}  // namespace

char TDefineTables_Voucher::VoucherTypeToCode(int type) {
    // The check keeps the index within 0..5: type 4 reads index 3, the letter 'S'.
    if (type < vtEntry || type > vtDiscard) throw EVELDException("Neočekávaná hodnota");
    return kLetters[static_cast<size_t>(type - 1)];
}

TVoucherType TDefineTables_Voucher::VoucherCodeToType(char letter) {
    for (size_t i = 0; i < kLetters.size(); ++i)
        if (kLetters[i] == letter) return static_cast<TVoucherType>(i + 1);
    return vtNone;
}

TVoucherType TDefineTables_Voucher::VoucherCodeToType(const std::string& code) {
    return code.empty() ? vtNone : VoucherCodeToType(code.front());
}

const std::array<std::string, 6>& TDefineTables_Voucher::VoucherTypeNames() {
    static const std::array<std::string, 6> names = {"Příjemka",  "Kr. výpůjčka", "Dl. výpůjčka",
                                                     "Výdejka",   "Vrácenka",     "Likvidace"};
    return names;
}

std::string TDefineTables_Voucher::VoucherTypeName(int type) {
    if (type < vtEntry || type > vtDiscard) return {};
    return VoucherTypeNames()[static_cast<size_t>(type - 1)];
}

}  // namespace tulma
