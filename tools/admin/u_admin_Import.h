// tulma-admin import: a plant's list brought in from a spreadsheet file (.csv or .xlsx) through the import
// manager, with the mapping, the refused rows and the summary printed in Czech.
#pragma once

#include <string>

#include "u_admin_Command.h"

namespace tulma::admin {

class TAdminImport : public TAdminCommand {
public:
    std::string Name() const override { return "import"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments KIND FILE DIR [--sheet NAME] [--update|--skip] [--map COLUMN=FIELD ...] [--crib NUMBER]
    // [--refused FILE] [--accepted-only]. Returns 0 when the rows were stored (or nothing needed storing),
    // 1 when rows were refused and nothing was stored.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

// "1 záznam", "3 záznamy", "5 záznamů" (and 0 záznamů).
std::string RecordCountText(int count);

}  // namespace tulma::admin
