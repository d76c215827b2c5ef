// The interface every tulma-admin command implements: its name, its Czech help texts and its run with the
// arguments that follow the command name.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"

namespace tulma::admin {

// A command line that does not fit the command's usage; the program prints the message and a hint to the
// command's help and ends with status 1.
class EAdminUsageError : public Exception {
public:
    using Exception::Exception;
};

class TAdminCommand {
public:
    virtual ~TAdminCommand() = default;

    // The word that selects the command ("dump").
    virtual std::string Name() const = 0;
    // One Czech line for the program's command list.
    virtual std::string Summary() const = 0;
    // The command's full Czech usage, printed for "<command> --help".
    virtual std::string Usage() const = 0;
    // Whether the first argument is an action word ("user add ..."): "--help" right after it is the
    // command's help too.
    virtual bool HasActions() const { return false; }
    // Runs with the arguments after the command name (the dispatcher answers "--help" or "-h" right after
    // the command name, or after the action word when HasActions; anywhere else it is an argument) and
    // writes its result to out; returns the exit status. Raises EAdminUsageError for a bad command line and
    // Exception (with a Czech message) for any other failure.
    virtual int Run(const std::vector<std::string>& args, std::ostream& out) = 0;
};

}  // namespace tulma::admin
