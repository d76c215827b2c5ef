// tulma-admin: the command-line companion of the desktop program. Selects a command by its first argument,
// answers "--help" itself and turns every failure into one Czech line "Chyba: ..." on standard error with
// exit status 1.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_TerminationSignals.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Commands.h"
#include "u_admin_Messages.h"

namespace tulma::admin {
namespace {

constexpr const char* kProgram = "tulma-admin";

bool IsHelpOption(const std::string& argument) { return argument == "--help" || argument == "-h"; }

std::string ProgramUsage(const std::vector<std::unique_ptr<TAdminCommand>>& commands) {
    std::string text = std::string("Použití: ") + kProgram + " PŘÍKAZ [ARGUMENTY...]\n\n"
                       "Správa dat výdejny TULMA z příkazové řádky.\n\nPříkazy:\n";
    for (const auto& command : commands) {
        std::string name = command->Name();
        text += "  " + name + std::string(name.size() < 10 ? 10 - name.size() : 1, ' ') + command->Summary() + "\n";
    }
    text += std::string("\nNápovědu k příkazu vypíše „") + kProgram + " PŘÍKAZ --help“.\n";
    return text;
}

TAdminCommand* FindCommand(const std::vector<std::unique_ptr<TAdminCommand>>& commands, const std::string& name) {
    for (const auto& command : commands)
        if (command->Name() == name) return command.get();
    return nullptr;
}

int Fail(const std::string& message) {
    std::cout.flush();
    std::cerr << "Chyba: " << OneLine(message) << std::endl;
    return 1;
}

// Help is asked for right after the command name, or after the action word of a command that has them;
// elsewhere "-h" may well be a value ("--name -h").
bool AsksForHelp(const TAdminCommand& command, const std::vector<std::string>& rest) {
    if (!rest.empty() && IsHelpOption(rest[0])) return true;
    return command.HasActions() && rest.size() > 1 && IsHelpOption(rest[1]);
}

int Run(const std::vector<std::string>& arguments) {
    auto commands = CreateAdminCommands();
    if (arguments.empty())
        return Fail(std::string("Není uveden příkaz. Nápovědu vypíše „") + kProgram + " --help“.");
    if (IsHelpOption(arguments[0])) {
        std::cout << ProgramUsage(commands);
        return 0;
    }
    TAdminCommand* command = FindCommand(commands, arguments[0]);
    if (command == nullptr)
        return Fail("Neznámý příkaz „" + arguments[0] + "“. Nápovědu vypíše „" + kProgram + " --help“.");
    std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
    if (AsksForHelp(*command, rest)) {
        std::cout << command->Usage();
        return 0;
    }
    try {
        return command->Run(rest, std::cout);
    } catch (const EAdminUsageError& error) {
        return Fail(error.Message() + " Nápovědu vypíše „" + kProgram + " " + command->Name() + " --help“.");
    }
}

}  // namespace
}  // namespace tulma::admin

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    // Ctrl-C, kill or a closed terminal never leave this run's running token behind.
    tulma::InstallTerminationHandlers();
    std::vector<std::string> arguments(argv + 1, argv + argc);
    int status = 1;
    try {
        status = tulma::admin::Run(arguments);
        // A result that did not reach its reader (a full disk, a closed pipe) is a failure.
        std::cout.flush();
        if (!std::cout) status = tulma::admin::Fail("Výstup se nepodařilo zapsat.");
    } catch (const std::exception& error) {
        status = tulma::admin::Fail(error.what());
    }
    // Nothing the commands loaded is ever written back on the way out.
    tulma::ResetDatabase();
    return status;
}
