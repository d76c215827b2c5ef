// tulma-admin token: shows whether a data directory's running token is in use, and removes one that a
// program left behind when it ended without removing it (a crash, a kill, a power cut).
#pragma once

#include <filesystem>
#include <string>

#include "u_admin_Command.h"

namespace tulma {
struct TRunningTokenState;
}

namespace tulma::admin {

// The line "check" and "token status" give for a token that is present: "Adresář používá jiný program,
// nebo zůstal po pádu: <path>" and in brackets who holds it, or that nobody does and how to remove it.
std::string RunningTokenReport(const std::filesystem::path& dir, const TRunningTokenState& state);

// Whether a token in this state is a fault of the directory: present and held by no process (or with a
// lock nobody can test).
bool IsStaleRunningToken(const TRunningTokenState& state);

class TAdminToken : public TAdminCommand {
public:
    std::string Name() const override { return "token"; }
    std::string Summary() const override;
    std::string Usage() const override;
    bool HasActions() const override { return true; }
    // Arguments "status DIR" (prints the token's state, returns 0) or "remove DIR [--force]" (deletes a
    // token no running program holds, returns 0; refuses with an Exception while one holds it, and without
    // --force when that cannot be told).
    int Run(const std::vector<std::string>& args, std::ostream& out) override;
};

}  // namespace tulma::admin
