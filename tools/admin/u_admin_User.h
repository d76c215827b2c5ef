// tulma-admin user: adds accounts, sets passwords, locks and unlocks accounts and lists them (never their
// password digests).
#pragma once

#include "u_admin_Command.h"

namespace tulma::admin {

class TAdminUser : public TAdminCommand {
public:
    std::string Name() const override { return "user"; }
    std::string Summary() const override;
    std::string Usage() const override;
    bool HasActions() const override { return true; }
    // Arguments ACTION DIR [LOGIN] [options], ACTION one of add, passwd, lock, unlock, list. Every action but
    // list holds the running token and commits its one change; list loads the directory read-only.
    // Returns 0.
    int Run(const std::vector<std::string>& args, std::ostream& out) override;

private:
    int Add(const std::vector<std::string>& args, std::ostream& out);
    int Passwd(const std::vector<std::string>& args, std::ostream& out);
    int SetValid(const std::vector<std::string>& args, bool valid, std::ostream& out);
    int List(const std::vector<std::string>& args, std::ostream& out);
};

}  // namespace tulma::admin
