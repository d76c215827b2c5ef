/*
 * Forks a copy of the process and joins the two by a pipe: the child writes bytes, the parent
 * reads them one at a time, and the destructor kills and reaps a child that Wait has not yet
 * reaped.
 */
#include "support/u_ForkedChild.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tulma::testsupport {

TForkedChild::TForkedChild(const std::function<void(int reportFd)>& body) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("pipe failed");
    pid_ = ::fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        ::close(fds[0]);
        body(fds[1]);
        ::_exit(0);
    }
    ::close(fds[1]);
    report_ = fds[0];
}

TForkedChild::~TForkedChild() {
    if (pid_ > 0) {
        Kill(SIGKILL);
        Wait();
    }
    ::close(report_);
}

int TForkedChild::Read() const {
    unsigned char byte = 0;
    // End of file gives -1, which needs the parent's own write end closed after the fork.
    return ::read(report_, &byte, 1) == 1 ? byte : -1;
}

void TForkedChild::Kill(int signal) const { ::kill(pid_, signal); }

int TForkedChild::Wait() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Marks the child as reaped, so the destructor neither signals nor waits again.
    pid_ = -1;
    return status;
}

void ReportByte(int reportFd, char byte) { [[maybe_unused]] ssize_t written = ::write(reportFd, &byte, 1); }

}  // namespace tulma::testsupport
