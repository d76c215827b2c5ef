/*
 * Starts tulma-admin with posix_spawn and gathers its result through files in a scratch folder.
 * RunAdmin does this in one step, while TAdminChild keeps the child's input open so that a test
 * can type or send signals before Finish collects the result. Both paths share Spawn and Collect
 * and the same two file names, so runs using one scratch folder must not overlap. TAdminChild owns
 * the child and its input until Finish or the destructor gives them up.
 */
#include "u_AdminRunner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tulma::testsupport {
namespace {

// A file that does not exist yields an empty string, which Collect relies on when no error file
// was created.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::filesystem::path OutPath(const std::filesystem::path& scratchDir) { return scratchDir / "admin-stdout.txt"; }
std::filesystem::path ErrPath(const std::filesystem::path& scratchDir) { return scratchDir / "admin-stderr.txt"; }

// Starts the program; input, when not -1, becomes its standard input (and standard error too with
// inputIsTerminal). Returns the child's id, or -1.
pid_t Spawn(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir,
            const TAdminRunSetup& setup, int input, bool inputIsTerminal) {
    const std::string program = std::string(TULMA_BINARY_DIR) + "/tulma-admin";
    const std::filesystem::path outPath = setup.Output.empty() ? OutPath(scratchDir) : setup.Output;

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The duplicate loses the close-on-exec flag, so the child keeps this end as descriptor 0
    // while the original closes on exec.
    if (input != -1) posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (inputIsTerminal)
        posix_spawn_file_actions_adddup2(&actions, input, STDERR_FILENO);
    else
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, ErrPath(scratchDir).c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Actions run in the order they were added, so a relative output path is still resolved
    // against this process's directory.
    if (!setup.WorkingDir.empty()) posix_spawn_file_actions_addchdir_np(&actions, setup.WorkingDir.c_str());

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = -1;
    int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return spawned == 0 ? child : -1;
}

// Waits before reading, so the files are complete. With setup.Output set, Out stays empty and that
// file is left for the caller.
TAdminRun Collect(pid_t child, const std::filesystem::path& scratchDir, const TAdminRunSetup& setup) {
    TAdminRun run;
    int status = 0;
    waitpid(child, &status, 0);
    run.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.Signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    if (setup.Output.empty()) run.Out = ReadAll(OutPath(scratchDir));
    run.Err = ReadAll(ErrPath(scratchDir));
    std::filesystem::remove(OutPath(scratchDir));
    std::filesystem::remove(ErrPath(scratchDir));
    return run;
}

}  // namespace

TAdminRun RunAdmin(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir,
                   const TAdminRunSetup& setup) {
    // With -1 no input action is added and the child inherits this process's standard input.
    pid_t child = Spawn(arguments, scratchDir, setup, -1, false);
    if (child == -1) {
        // Status keeps its default -1, and Err tells a failed start from a killed child.
        TAdminRun run;
        run.Err = "cannot start " + std::string(TULMA_BINARY_DIR) + "/tulma-admin";
        return run;
    }
    return Collect(child, scratchDir, setup);
}

TAdminChild::TAdminChild(const std::vector<std::string>& arguments, const std::filesystem::path& scratchDir,
                         TInput input)
    : scratchDir_(scratchDir), terminal_(input == TInput::Terminal) {
    int childSide = -1;
    if (terminal_) {
        // O_NOCTTY keeps the terminal from becoming this process's controlling one, and O_CLOEXEC
        // keeps the master side out of the child.
        input_ = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (input_ < 0 || grantpt(input_) != 0 || unlockpt(input_) != 0) throw std::runtime_error("no terminal");
        childSide = open(ptsname(input_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    } else {
        int ends[2];
        // Close-on-exec matters for the write end: a child holding a copy of it would not see the
        // end of input when Finish closes ours.
        if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
        childSide = ends[0];
        input_ = ends[1];
    }
    if (childSide < 0) throw std::runtime_error("no input for the child");
    pid_ = Spawn(arguments, scratchDir, {}, childSide, terminal_);
    // If this copy stayed open, reading the terminal would not end when the child exits.
    close(childSide);
    if (pid_ == -1) throw std::runtime_error("cannot start tulma-admin");
}

TAdminChild::~TAdminChild() {
    if (pid_ != -1) {
        // Reached only when Finish did not complete, for example after a failed ASSERT, so no
        // child is left running.
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (input_ != -1) close(input_);
}

bool TAdminChild::WaitUntilReadingInput() const {
    // The kernel shows the system call a blocked process waits in: its number and first argument (the
    // descriptor of a read).
    const std::string reading = std::to_string(SYS_read) + " 0x0 ";
    const std::string file = "/proc/" + std::to_string(pid_) + "/syscall";
    for (;;) {
        siginfo_t ended{};
        // WNOWAIT leaves an ended child to be reaped by Collect. While it runs, si_pid stays 0.
        if (waitid(P_PID, static_cast<id_t>(pid_), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == pid_)
            return false;
        if (ReadAll(file).rfind(reading, 0) == 0) return true;
        sched_yield();
    }
}

bool TAdminChild::WaitForShown(const std::string& text) {
    // The whole collected text is searched, so a text split between two reads is found and one
    // shown earlier matches at once.
    while (shown_.find(text) == std::string::npos) {
        pollfd ready{input_, POLLIN, 0};
        // Only a guard against a child that never shows the text; no result depends on the time.
        if (poll(&ready, 1, 30000) <= 0) return false;
        char buffer[256];
        const ssize_t got = read(input_, buffer, sizeof buffer);
        // Linux reports an error here once the child's side is closed, which counts as the end.
        if (got <= 0) return false;
        shown_.append(buffer, static_cast<size_t>(got));
    }
    return true;
}

void TAdminChild::Type(const std::string& bytes) const {
    if (write(input_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write to the child");
}

void TAdminChild::Send(int signal) const { kill(pid_, signal); }

TAdminRun TAdminChild::Finish() {
    if (terminal_) {
        // The terminal stays readable until the child has ended and closed its side.
        while (WaitForShown(std::string(1, '\0'))) {
        }
    } else {
        // A child still reading now gets the end of input. Waiting first could block both sides
        // forever.
        close(input_);
        input_ = -1;
    }
    TAdminRun run = Collect(pid_, scratchDir_, {});
    // Keeps the destructor from killing a process that has since received the same id.
    pid_ = -1;
    return run;
}

}  // namespace tulma::testsupport
