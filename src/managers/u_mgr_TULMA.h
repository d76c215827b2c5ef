// TmgrTULMA, the application manager: the number display forms of articles, pieces, vouchers, tool cribs
// and workers, as every screen, report and export shows them.
#pragma once

#include <cstdint>
#include <string>

#include "managers/u_mgr_Parent.h"

namespace tulma {

class TmgrTULMA : public TmgrParent {
public:
    static TmgrTULMA& Instance() { return SingleInstance<TmgrTULMA>(); }

    // Padded to the settings' ArtNoLen digits and shown through ArtNoMask.
    std::string FormatArticleNo(int64_t number) const;
    // Three digits ("007"); a longer number shows its first three.
    std::string FormatPieceNo(int number) const;
    // Two digits, a hyphen and six digits ("00-000005").
    std::string FormatVoucherNo(int number) const;
    // Plain decimal.
    std::string FormatToolCribNo(int number) const;
    // Four digits with leading zeros.
    std::string FormatWorkerNo(int number) const;

private:
    friend TmgrTULMA& SingleInstance<TmgrTULMA>();
    TmgrTULMA() = default;
};

}  // namespace tulma
