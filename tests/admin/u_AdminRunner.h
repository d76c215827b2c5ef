// Runs the built tulma-admin program as a child process and captures what it prints and its exit status.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tulma::testsupport {

struct TAdminRun {
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Runs TULMA_BINARY_DIR/tulma-admin with the arguments (passed as they are, without a shell reading them);
// the captured output goes through files in scratchDir.
TAdminRun RunAdmin(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir);

}  // namespace tulma::testsupport
