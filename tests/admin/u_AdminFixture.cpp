#include "u_AdminFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Login.h"

namespace tulma::testsupport {

TAdminRun RunAdminWithInput(const std::vector<std::string>& arguments, const std::string& input,
                            const std::filesystem::path& scratchDir, const TAdminRunSetup& setup) {
    const std::filesystem::path inputPath = scratchDir / "admin-stdin.txt";
    std::ofstream(inputPath, std::ios::binary) << input;
    // The child inherits this process's standard input, so it is swapped for the file while the child runs.
    const int saved = dup(STDIN_FILENO);
    // Opened again for reading so that the child starts at the beginning of the text.
    const int file = open(inputPath.c_str(), O_RDONLY);
    dup2(file, STDIN_FILENO);
    close(file);
    TAdminRun run = RunAdmin(arguments, scratchDir, setup);
    // Restored before returning, so later children do not inherit the file.
    dup2(saved, STDIN_FILENO);
    close(saved);
    std::filesystem::remove(inputPath);
    return run;
}

void TAdminFixture::InitDataDir(const std::string& login, const std::string& password) {
    TAdminRun run = RunWithInput({"init", Dir(), "--login", login, "--password-stdin"}, password + "\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
}

std::string TAdminFixture::LoginError(const std::string& login, const std::string& password) {
    ReloadDatabase();
    try {
        TmgrLogin::Instance().Login(login, password);
        return "";
    } catch (const Exception& error) {
        return error.Message();
    }
}

std::vector<std::pair<std::string, std::string>> TAdminFixture::DataFiles() const {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
        std::string bytes = ReadFile(entry.path());
        // Every writing start names a journal of its own in the state file; the data set and the sequence
        // the tables hold are what a change would alter.
        if (entry.path().filename() == "tulma-state.xml") {
            const size_t from = bytes.find("<journal>");
            const size_t to = bytes.find("</journal>");
            if (from != std::string::npos && to != std::string::npos) bytes.erase(from, to - from);
        }
        files.emplace_back(entry.path().filename().string(), std::move(bytes));
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace tulma::testsupport
