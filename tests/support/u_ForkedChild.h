// A forked copy of the test process that runs one piece of code (holding a running token, raising a
// signal ...) and reports its progress through a pipe, one byte at a time.
#pragma once

#include <sys/types.h>

#include <functional>

namespace tulma::testsupport {

class TForkedChild {
public:
    // Forks; the child runs body with the write end of the report pipe and ends with _exit(0) after it.
    explicit TForkedChild(const std::function<void(int reportFd)>& body);
    // Kills (SIGKILL) and reaps a child that is still there.
    ~TForkedChild();
    TForkedChild(const TForkedChild&) = delete;
    TForkedChild& operator=(const TForkedChild&) = delete;

    // The next byte the child reports, or -1 once it has ended (or closed the pipe).
    int Read() const;
    // Sends a signal to the child.
    void Kill(int signal) const;
    // Waits for the child to end and returns its wait status.
    int Wait();

private:
    pid_t pid_ = -1;
    int report_ = -1;
};

// Writes one byte to the report pipe (from the child).
void ReportByte(int reportFd, char byte);

}  // namespace tulma::testsupport
