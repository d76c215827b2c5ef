// tulma-admin demo: a new data directory holding a demonstration tool crib with a history of several
// years (made by the shared set-up of managers/u_DataDirSetup.h).
#pragma once

#include <string>

#include "u_admin_Command.h"

namespace tulma::admin {

class TAdminDemo : public TAdminCommand {
public:
    std::string Name() const override { return "demo"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR [--size S|M] [--login L] [--password-stdin]. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
