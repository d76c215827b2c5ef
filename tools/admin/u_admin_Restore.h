// tulma-admin restore: a data directory put back to the state of one of its backups (backup/latest, a
// daily, weekly or monthly copy), safely: all tables at once, the directory's own change journal set aside
// under a dated name, and a directory that loads.
#pragma once

#include <filesystem>
#include <string>

#include "u_admin_Command.h"

namespace tulma::admin {

// The name the journal of a restored directory is set aside under: "tulma-journal.bin.<stamp>.odlozeno",
// stamp being the local time "yyyy-mm-dd-hhmmss"; a number is added while that name is taken.
std::filesystem::path SetAsideJournalPath(const std::filesystem::path& dir, const std::string& stamp);

class TAdminRestore : public TAdminCommand {
public:
    std::string Name() const override { return "restore"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Arguments BACKUP_FOLDER DIR: loads the backup read-only (nothing in it changes), takes DIR's running
    // token (refusing while a program holds it), writes every table of the backup into DIR in one
    // crash-safe commit, sets DIR's journal aside, loads DIR read-only to prove it loads, prints what it did.
    // Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
