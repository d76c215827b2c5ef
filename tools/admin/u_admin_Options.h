// The command line of one tulma-admin command split into its positional arguments and its "--name value"
// options and "--flag" switches, checked against what the command accepts.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tulma::admin {

class TAdminOptions {
public:
    // Splits args: an argument "--x" is a switch when x is in switches, an option taking the next argument
    // as its value when x is in valued, anything else beginning with "--" is refused; every other argument
    // is positional. Raises EAdminUsageError for an unknown option, a missing value or a repeated option,
    // and a dedicated message for "--password": passwords are never taken from the command line.
    TAdminOptions(const std::vector<std::string>& args, const std::set<std::string>& valued,
                  const std::set<std::string>& switches);

    const std::vector<std::string>& Positional() const { return positional_; }
    // Raises EAdminUsageError unless there are between min and max positional arguments.
    void RequirePositional(size_t min, size_t max, const std::string& missingMessage) const;

    // The value of a valued option, or none when it was not given.
    std::optional<std::string> Value(const std::string& name) const;
    std::string ValueOr(const std::string& name, const std::string& fallback) const;
    bool Has(const std::string& name) const { return switches_.count(name) > 0; }

private:
    std::vector<std::string> positional_;
    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
};

}  // namespace tulma::admin
