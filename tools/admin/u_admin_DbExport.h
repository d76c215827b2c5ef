// tulma-admin db-export: writes a database's data as a new data directory, the table files a checkpoint
// writes, built in a hidden folder beside the target and renamed into place.
#pragma once

#include <filesystem>

#include "u_admin_Command.h"

namespace tulma {
class TPgConnection;
}

namespace tulma::admin {

// Loads every table from one snapshot of the database into a data store on dir (an empty folder), commits
// and checkpoints it there, so dir holds the complete table files and nothing else; returns the rows
// written. The data store is left fresh and unloaded, and no settings instance is left.
int WriteDataSetFiles(TPgConnection& connection, const std::filesystem::path& dir);

class TAdminDbExport : public TAdminCommand {
public:
    std::string Name() const override { return "db-export"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments DATABASE DIR. DIR must not exist or be empty. Loads every table from one snapshot of the
    // database into a data store on a hidden folder beside DIR, commits and checkpoints it there (so it holds
    // the complete table files and nothing else), then renames the folder to DIR. A failure leaves DIR as it
    // was found. Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
