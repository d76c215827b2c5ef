// The list of tulma-admin commands; a new command is one unit plus one line in CreateAdminCommands.
#pragma once

#include <memory>
#include <vector>

#include "u_admin_Command.h"

namespace tulma::admin {

// Every command, in the order the program's help lists them.
std::vector<std::unique_ptr<TAdminCommand>> CreateAdminCommands();

}  // namespace tulma::admin
