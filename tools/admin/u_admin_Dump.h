// tulma-admin dump: prints one table of a data directory as CSV, or the list of tables with their record
// counts, without changing anything in the directory.
#pragma once

#include "u_admin_Command.h"

namespace tulma {
class TMemTable;
}

namespace tulma::admin {

class TAdminDump : public TAdminCommand {
public:
    std::string Name() const override { return "dump"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DIR [TABLE]. Loads DIR read-only; with TABLE prints that table (see WriteTableCsv), without
    // it the 23 tables in table order with their file names and record counts, as CSV. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;

    // The table as it stands in memory: a header of its field names in field order, then one record per
    // row in table order with each field's text form (empty for null).
    static void WriteTableCsv(TMemTable& table, std::ostream& out);
};

}  // namespace tulma::admin
