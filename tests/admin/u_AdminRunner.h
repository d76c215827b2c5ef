// Runs the built tulma-admin program as a child process and captures what it prints and its exit status;
// also starts it with a standard input the test feeds (a pipe or a terminal) to act while it waits there.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace tulma::testsupport {

struct TAdminRun {
    int Status = -1;      // the exit status; -1 when the child did not exit by itself
    int Signal = 0;       // the signal that ended the child, else 0
    std::string Out;
    std::string Err;
};

// Where the child runs and where its standard output goes.
struct TAdminRunSetup {
    std::filesystem::path WorkingDir;  // empty: this process's working directory
    std::filesystem::path Output;      // empty: captured into TAdminRun::Out
};

// Runs TULMA_BINARY_DIR/tulma-admin with the arguments (passed as they are, without a shell reading them);
// the captured output goes through files in scratchDir. Standard input is this process's.
TAdminRun RunAdmin(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir,
                   const TAdminRunSetup& setup = {});

// A started child whose standard input the test holds: the write end of a pipe, or the master side of a
// terminal that is also the child's standard error.
class TAdminChild {
public:
    enum class TInput { Pipe, Terminal };
    // Starts the program with the arguments; raises std::runtime_error when it cannot.
    TAdminChild(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir, TInput input);
    ~TAdminChild();
    TAdminChild(const TAdminChild&) = delete;
    TAdminChild& operator=(const TAdminChild&) = delete;

    // Waits until the child blocks reading its standard input (true) or has ended (false).
    bool WaitUntilReadingInput() const;
    // Terminal: reads what the child shows on the terminal until text has appeared (true) or the child has
    // closed it (false); everything read is kept in Shown().
    bool WaitForShown(const std::string& text);
    // Writes bytes to the child's standard input.
    void Type(const std::string& bytes) const;
    // Sends a signal to the child.
    void Send(int signal) const;
    // Closes the input, waits for the child to end and collects its output (and, for a terminal, what it
    // still showed there).
    TAdminRun Finish();
    const std::string& Shown() const { return shown_; }

private:
    std::filesystem::path scratchDir_;
    pid_t pid_ = -1;
    int input_ = -1;
    bool terminal_ = false;
    std::string shown_;
};

}  // namespace tulma::testsupport
