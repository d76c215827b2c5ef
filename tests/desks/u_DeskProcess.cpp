/*
 * Runs the desk driver as a child process behind two pipes and turns the lines it prints into a
 * report. Bytes from the output pipe gather in one buffer and are cut into lines there; a line is
 * stored and counted before a caller's condition is tested. Kill and Finish read to the end of the
 * output and collect the exit status, after which the process id is forgotten, so the destructor
 * neither signals nor waits again.
 */
#include "u_DeskProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

namespace tulma::testsupport {

TDeskProcess::TDeskProcess(const std::vector<std::string>& arguments) {
    int in[2], out[2];
    // Without close-on-exec a desk started later would inherit the write end of this one's input,
    // which would then not end when this side closes it.
    if (::pipe2(in, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    if (::pipe2(out, O_CLOEXEC) != 0) {
        ::close(in[0]);
        ::close(in[1]);
        throw std::runtime_error("pipe");
    }
    // execv takes writable argument pointers, so they point into these copies, which must outlive
    // argv.
    std::vector<std::string> copies = arguments;
    std::string program = TULMA_DESK_DRIVER;
    std::vector<char*> argv{program.data()};
    for (auto& each : copies) argv.push_back(each.data());
    argv.push_back(nullptr);
    // A failed execv does not throw here: the child ends with status 127, which Finish returns.
    pid_ = ::fork();
    if (pid_ == 0) {
        ::dup2(in[0], 0);
        ::dup2(out[1], 1);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    input_ = in[1];
    output_ = out[0];
    if (pid_ < 0) {
        ::close(input_);
        ::close(output_);
        throw std::runtime_error("fork");
    }
}

TDeskProcess::~TDeskProcess() {
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        Reap();
    }
    if (input_ >= 0) ::close(input_);
    if (output_ >= 0) ::close(output_);
}

bool TDeskProcess::ReadLine(std::string& line) {
    for (;;) {
        const size_t end = buffer_.find('\n');
        if (end != std::string::npos) {
            line = buffer_.substr(0, end);
            buffer_.erase(0, end + 1);
            return true;
        }
        char chunk[4096];
        const ssize_t got = ::read(output_, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A read error counts as the end of the output. A last piece without its newline, as after
        // a kill in mid-line, stays in the buffer and is not reported.
        if (got <= 0) return false;
        buffer_.append(chunk, static_cast<size_t>(got));
    }
}

void TDeskProcess::Take(const std::string& line) {
    report_.Lines.push_back(line);
    const auto rest = [&](size_t from) { return line.size() > from ? line.substr(from) : std::string(); };
    // "posted 2" adds 1 to the postings and 2 to the vouchers; each offset is the length of its
    // prefix, space included.
    if (line.rfind("posted ", 0) == 0) {
        ++report_.Postings;
        report_.Vouchers += std::stoi(rest(7));
    } else if (line.rfind("conflict ", 0) == 0) {
        ++report_.Conflicts;
        report_.ConflictMessages.push_back(rest(9));
    } else if (line.rfind("refused ", 0) == 0) {
        ++report_.Refusals;
        report_.RefusalMessages.push_back(rest(8));
    } else if (line.rfind("failure ", 0) == 0) {
        ++report_.Failures;
        report_.FailureMessages.push_back(rest(8));
    } else if (line.rfind("done ", 0) == 0) {
        report_.Done = true;
    }
}

bool TDeskProcess::ReadUntil(const std::string& wanted) {
    std::string line;
    while (ReadLine(line)) {
        Take(line);
        if (line == wanted) return true;
    }
    return false;
}

bool TDeskProcess::ReadUntilPostings(int postings) {
    std::string line;
    while (report_.Postings < postings) {
        if (!ReadLine(line)) return false;
        Take(line);
    }
    return true;
}

void TDeskProcess::Continue() {
    const char newline = '\n';
    if (::write(input_, &newline, 1) != 1) throw std::runtime_error("the desk's input is closed");
}

void TDeskProcess::Kill() {
    ::kill(pid_, SIGKILL);
    Reap();
    std::string line;
    while (ReadLine(line)) Take(line);
}

int TDeskProcess::Finish() {
    std::string line;
    while (ReadLine(line)) Take(line);
    // Waiting comes after reading: a desk blocked on a full pipe would not exit.
    return Reap();
}

int TDeskProcess::Reap() {
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tulma::testsupport
