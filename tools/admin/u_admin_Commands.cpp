/*
 * Builds the command list by creating a new object for each command and handing them over as
 * TAdminCommand pointers, so a caller needs none of the concrete classes and owns what it
 * receives.
 */
#include "u_admin_Commands.h"

#include "u_admin_Check.h"
#include "u_admin_DbExport.h"
#include "u_admin_DbImport.h"
#include "u_admin_Demo.h"
#include "u_admin_Dump.h"
#include "u_admin_Import.h"
#include "u_admin_Init.h"
#include "u_admin_Restore.h"
#include "u_admin_Token.h"
#include "u_admin_User.h"

namespace tulma::admin {

std::vector<std::unique_ptr<TAdminCommand>> CreateAdminCommands() {
    std::vector<std::unique_ptr<TAdminCommand>> commands;
    // Each pointer converts to the base class, whose virtual destructor lets the vector destroy
    // the concrete command.
    commands.push_back(std::make_unique<TAdminInit>());
    commands.push_back(std::make_unique<TAdminUser>());
    commands.push_back(std::make_unique<TAdminCheck>());
    commands.push_back(std::make_unique<TAdminDump>());
    commands.push_back(std::make_unique<TAdminDemo>());
    commands.push_back(std::make_unique<TAdminImport>());
    commands.push_back(std::make_unique<TAdminRestore>());
    commands.push_back(std::make_unique<TAdminToken>());
    commands.push_back(std::make_unique<TAdminDbImport>());
    commands.push_back(std::make_unique<TAdminDbExport>());
    return commands;
}

}  // namespace tulma::admin
