// tulma-admin demo: a new data directory holding a demonstration tool crib with a history of several
// years, built through the managers in a scratch folder and copied into place when complete.
#pragma once

#include <filesystem>

#include "u_admin_Command.h"
#include "u_admin_DemoBuilder.h"

namespace tulma::admin {

// The login and password of the demonstration account unless others are given.
constexpr const char* kDemoLogin = "demo";
constexpr const char* kDemoPassword = "demo";

struct TDemoResult {
    int Vouchers = 0;
    int OpenLoans = 0;
};

// Builds the demonstration in a scratch folder (in memory where the system offers one: every manager
// operation commits, and a commit flushes its files to disk) and then copies its table files into dir,
// which must not exist or be empty, holding dir's running token while copying. On any failure nothing is
// left in dir and the scratch folder is removed.
TDemoResult CreateDemoDirectory(const std::filesystem::path& dir, TDemoSize size, const std::string& login,
                                const std::string& password);

class TAdminDemo : public TAdminCommand {
public:
    std::string Name() const override { return "demo"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR [--size S|M] [--login L] [--password-stdin]. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
