/*
 * Sorts a command's arguments in one pass from left to right into positional ones, switches and
 * options with values, and refuses bad input with EAdminUsageError. The commands then query the
 * stored result, calling RequirePositional before they rely on a positional argument being there.
 */
#include "u_admin_Options.h"

#include "u_admin_Command.h"

namespace tulma::admin {

TAdminOptions::TAdminOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                             const std::set<std::string>& switches) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& argument = args[i];
        // A single dash does not make an option: "-h" is positional, while a bare "--" goes on
        // with an empty name.
        if (argument.size() < 2 || argument.compare(0, 2, "--") != 0) {
            positional_.push_back(argument);
            continue;
        }
        const std::string name = argument.substr(2);
        // Tested by prefix before the lookups, so "--password=abc" gets this message, which does
        // not repeat the value.
        if (name.rfind("password", 0) == 0 && name != "password-stdin")
            throw EAdminUsageError("Heslo nelze zadat na příkazové řádce (bylo by vidět v seznamu procesů a v "
                                   "historii příkazů); zadejte ho z terminálu nebo volbou --password-stdin.");
        if (switches.count(name) > 0) {
            if (!switches_.insert(name).second) throw EAdminUsageError("Volba " + argument + " je uvedena vícekrát.");
            continue;
        }
        // "--x=value" is no form the options take, and its value may be a secret: only the name is shown.
        if (valued.count(name) == 0)
            throw EAdminUsageError("Neznámá volba " + argument.substr(0, argument.find('=')) + ".");
        if (i + 1 >= args.size()) throw EAdminUsageError("Volba " + argument + " vyžaduje hodnotu.");
        // The next argument is consumed whatever it looks like: "--name --desc" gives name the
        // value "--desc".
        if (!values_.emplace(name, args[++i]).second)
            throw EAdminUsageError("Volba " + argument + " je uvedena vícekrát.");
    }
}

void TAdminOptions::RequirePositional(size_t min, size_t max, const std::string& missingMessage) const {
    if (positional_.size() < min) throw EAdminUsageError(missingMessage);
    if (positional_.size() > max) throw EAdminUsageError("Příliš mnoho argumentů.");
}

std::optional<std::string> TAdminOptions::Value(const std::string& name) const {
    auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string TAdminOptions::ValueOr(const std::string& name, const std::string& fallback) const {
    // An option given with an empty value keeps it; the fallback is used only when the option is
    // absent.
    return Value(name).value_or(fallback);
}

}  // namespace tulma::admin
