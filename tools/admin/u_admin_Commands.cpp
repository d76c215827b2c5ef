#include "u_admin_Commands.h"

#include "u_admin_Dump.h"

namespace tulma::admin {

std::vector<std::unique_ptr<TAdminCommand>> CreateAdminCommands() {
    std::vector<std::unique_ptr<TAdminCommand>> commands;
    commands.push_back(std::make_unique<TAdminDump>());
    return commands;
}

}  // namespace tulma::admin
