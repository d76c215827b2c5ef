// tulma-admin init: a new data directory with everything the program needs to start: tool crib 1 with its
// system place, units of measure, voucher subtypes of every voucher type, the relation kind, the first
// account (made by the shared set-up of managers/u_DataDirSetup.h).
#pragma once

#include <string>

#include "u_admin_Command.h"

namespace tulma::admin {

class TAdminInit : public TAdminCommand {
public:
    std::string Name() const override { return "init"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR [--login L] [--name N] [--desc D] [--crib-desc D] [--password-stdin]: reads the
    // password (terminal or standard input), CreateDataDirectory with the program's settings, prints what
    // was created. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
