// tulma-admin check: loads a data directory read-only and reports every broken reference, repeated key,
// article number the lookups cannot find, index disagreement and violation of the stock invariant, one
// Czech line each.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "u_admin_Command.h"

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// Every finding of a loaded data store: broken references, repeated keys, unsearchable article numbers,
// index disagreements, then the stock invariant's lines. Changes nothing; an empty list means the data are sound.
std::vector<std::string> CheckDataStore(TdmDatabase& database);

// What the change journal of dir holds that the table files do not show: commits not yet folded into the
// files, and a torn tail of an append that was cut off. No lines without a journal. Raises Exception for a
// damaged journal.
std::vector<std::string> DescribeJournal(const std::filesystem::path& dir);

class TAdminCheck : public TAdminCommand {
public:
    std::string Name() const override { return "check"; }
    std::string Summary() const override;
    std::string Usage() const override;
    // Argument DIR. Loads it read-only (no token, nothing written) and prints CheckDataStore's lines and a
    // count; returns 1 when there is any finding, else prints "V pořádku ..." and returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
