// tulma-admin init: a new data directory with everything the program needs to start: tool crib 1 with its
// system place, units of measure, voucher subtypes of every voucher type, the relation kind, the first
// account.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "u_admin_Accounts.h"
#include "u_admin_Command.h"

namespace tulma::admin {

// What a new data directory is made with besides the fixed catalogs.
struct TInitialData {
    std::string ToolCribDescription = "Hlavní výdejna";
    TAdminAccount Account{"admin", "Správce systému", ""};
};

// Raises Exception unless dir does not exist or is an empty directory.
void CheckNewDataDirectory(const std::filesystem::path& dir);

// Fills the loaded, empty data store with the starting content and marks all 22 tables changed, so the
// next commit writes every table file. Raises for an account or password the tables cannot take. No commit.
void FillInitialTables(const TInitialData& data, std::string_view password);

// CheckNewDataDirectory, creates dir (and its missing parents), writes the starting content through the
// data store in one commit while holding the running token. On any failure everything it created, parent
// folders included, is removed again and the error re-raised.
void CreateDataDirectory(const std::filesystem::path& dir, const TInitialData& data, std::string_view password);

class TAdminInit : public TAdminCommand {
public:
    std::string Name() const override { return "init"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR [--login L] [--name N] [--desc D] [--crib-desc D] [--password-stdin]: reads the
    // password (terminal or standard input), CreateDataDirectory, prints what was created. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
