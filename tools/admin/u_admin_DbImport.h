// tulma-admin db-import: copies a data directory into an empty database, all or nothing.
#pragma once

#include "u_admin_Command.h"

namespace tulma::admin {

class TAdminDbImport : public TAdminCommand {
public:
    std::string Name() const override { return "db-import"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR DATABASE. Loads DIR read-only (as dump does), writes every table into the empty
    // database in one transaction and prints the rows written per table. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

// "1 řádek", "3 řádky", "12 řádků".
std::string RowCountText(int rows);

}  // namespace tulma::admin
