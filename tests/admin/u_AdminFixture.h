// The fixture of the tulma-admin tests that change data directories: runs the built tool (with a prepared
// standard input where a password is read) and loads what it wrote into this process's data store.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "support/u_TestDatabase.h"
#include "u_AdminRunner.h"

namespace tulma::testsupport {

// RunAdmin with input as the child's standard input (through a file in scratchDir).
TAdminRun RunAdminWithInput(const std::vector<std::string>& arguments, const std::string& input,
                            const std::filesystem::path& scratchDir, const TAdminRunSetup& setup = {});

class TAdminFixture : public TTestDatabase {
protected:
    // The data folder of the test (existing and empty at the start).
    std::string Dir() const { return DataDir().string(); }

    TAdminRun Run(const std::vector<std::string>& arguments, const TAdminRunSetup& setup = {}) {
        return RunAdmin(arguments, TempDir(), setup);
    }
    TAdminRun RunWithInput(const std::vector<std::string>& arguments, const std::string& input,
                           const TAdminRunSetup& setup = {}) {
        return RunAdminWithInput(arguments, input, TempDir(), setup);
    }
    // "init Dir() --login login --password-stdin" with the password as standard input; fails the test
    // unless it succeeds.
    void InitDataDir(const std::string& login, const std::string& password);

    // Loads the data folder afresh and logs in; the login's error text, or "" on success.
    std::string LoginError(const std::string& login, const std::string& password);

    // Every file of the data folder with its bytes (the state file without the journal a run names).
    std::vector<std::pair<std::string, std::string>> DataFiles() const;
};

}  // namespace tulma::testsupport
