// A desk of the several-desk tests running as a process of its own (the built tulma-desk-driver): its
// standard output read line by line as it works, its standard input written to let a paused desk go on.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tulma::testsupport {

// What a desk said it did, summed from its lines.
struct TDeskReport {
    int Postings = 0;
    int Vouchers = 0;   // vouchers of the postings it saw committed
    int Conflicts = 0;
    int Refusals = 0;
    int Failures = 0;
    bool Done = false;  // it printed its closing line
    std::vector<std::string> ConflictMessages;
    std::vector<std::string> RefusalMessages;
    std::vector<std::string> FailureMessages;
    std::vector<std::string> Lines;  // every line, in order
};

class TDeskProcess {
public:
    // Starts the driver with the arguments (database, login, options); raises std::runtime_error when it
    // cannot be started.
    explicit TDeskProcess(const std::vector<std::string>& arguments);
    // Kills (SIGKILL) and reaps a desk that is still running.
    ~TDeskProcess();
    TDeskProcess(const TDeskProcess&) = delete;
    TDeskProcess& operator=(const TDeskProcess&) = delete;

    // Reads lines into the report until one equals line (true) or the output ends (false).
    bool ReadUntil(const std::string& line);
    // Reads lines until the report holds at least postings postings (true) or the output ends (false).
    bool ReadUntilPostings(int postings);
    // Writes a line to the desk's standard input.
    void Continue();
    // Sends SIGKILL and waits for the desk to end, then reads what it had written before it died.
    void Kill();
    // Reads to the end of the output and waits for the desk; returns its exit status (-1 after a signal).
    int Finish();

    const TDeskReport& Report() const { return report_; }

private:
    // The next line, or false at the end of the output.
    bool ReadLine(std::string& line);
    void Take(const std::string& line);
    int Reap();

    pid_t pid_ = -1;
    int input_ = -1;
    int output_ = -1;
    std::string buffer_;
    TDeskReport report_;
};

}  // namespace tulma::testsupport
