/*
 * Starts one throwaway PostgreSQL server per test process, hands out databases on it and makes
 * sure it goes away again. Instance runs Start once: it picks a folder, sweeps leftovers of dead
 * processes, forks the watchdog, runs initdb and starts the server through pg_ctl. Folder names
 * begin with the process id, which is how a later run recognises leftovers. Stop runs from the
 * exit handler, a failed start or the destructor, while the watchdog covers a process that dies
 * without reaching it.
 */
#include "u_PostgresServer.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "store/postgresql/u_PgConnection.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

const fs::path kBinDir = "/usr/lib/postgresql/15/bin";
// initdb creates this role and ConninfoFor connects as it, so both must use the same name.
constexpr const char* kSuperuser = "tulmatest";
// The server gets no port option, so this has to equal PostgreSQL's default, which also ends the
// socket's file name.
constexpr const char* kPort = "5432";

// Runs program with args as the user uid/gid (when this process is root and uid is another user), with
// its output appended to log; returns the wait status, or -1 when it could not be started.
int RunAs(unsigned uid, unsigned gid, const fs::path& program, const std::vector<std::string>& args,
          const fs::path& log) {
    const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (out < 0) return -1;
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(out);
        return -1;
    }
    if (pid == 0) {
        ::dup2(out, 1);
        ::dup2(out, 2);
        const int devnull = ::open("/dev/null", O_RDONLY);
        if (devnull >= 0) ::dup2(devnull, 0);
        // Groups and gid are changed before the uid, because after setuid the process no longer
        // has the right to change them.
        if (::geteuid() == 0 && uid != 0) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) ::_exit(126);
        }
        // execv wants mutable, null-terminated pointers, so name and copies own the characters and
        // must outlive argv.
        std::vector<char*> argv;
        std::string name = program.string();
        argv.push_back(name.data());
        std::vector<std::string> copies = args;
        for (auto& each : copies) argv.push_back(each.data());
        argv.push_back(nullptr);
        ::execv(name.c_str(), argv.data());
        ::_exit(127);
    }
    ::close(out);
    int status = 0;
    // A signal can interrupt the wait before the child has ended, so EINTR means wait again.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

// The sign test comes first because RunAs answers -1 without a wait status to decode.
bool Succeeded(int status) { return status >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0; }

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Signal 0 only checks for existence; EPERM means that the process exists but belongs to another
// user.
bool ProcessAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

// The process id a folder of this fixture is named after ("<pid>-..." or "tulma-pg-<pid>-..."), or 0.
long OwnerPid(const std::string& name) {
    // For "tulma-pg-4711-83" the nine-character prefix is cut, the dash is found at 4 and the
    // answer is 4711. A name without a number before its dash makes stol throw and gives 0.
    std::string rest = name.rfind("tulma-pg-", 0) == 0 ? name.substr(9) : name;
    const size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos) return 0;
    try {
        return std::stol(rest.substr(0, dash));
    } catch (...) {
        return 0;
    }
}

// Stops the server a killed test process left running in folder and removes the folder.
void RemoveStaleServer(const fs::path& folder) {
    std::error_code error;
    const fs::path data = folder / "data";
    struct stat owner {};
    // pg_ctl refuses to run as root, so it runs as the owner of the data folder. An immediate stop
    // skips the orderly shutdown, which is enough for data deleted right afterwards.
    if (fs::exists(data / "postmaster.pid", error) && ::stat(data.c_str(), &owner) == 0)
        RunAs(owner.st_uid, owner.st_gid, kBinDir / "pg_ctl", {"-D", data.string(), "-m", "immediate", "-w", "-s", "stop"},
              "/dev/null");
    fs::remove_all(folder, error);
}

// An empty prefix considers every name in base. Folders with no readable process id, or whose
// process is alive, are left alone, so test processes can run side by side.
void RemoveStaleFolders(const fs::path& base, const std::string& prefix) {
    std::error_code error;
    for (fs::directory_iterator each(base, error), end; !error && each != end; each.increment(error)) {
        const std::string name = each->path().filename().string();
        if (!prefix.empty() && name.rfind(prefix, 0) != 0) continue;
        const long pid = OwnerPid(name);
        if (pid != 0 && !ProcessAlive(pid)) RemoveStaleServer(each->path());
    }
}

// Whether the user uid can reach path: every folder above it searchable by others (the folders made here
// are given to that user themselves).
bool ReachableByOthers(const fs::path& path) {
    for (fs::path each = fs::absolute(path); !each.empty(); each = each.parent_path()) {
        struct stat info {};
        if (::stat(each.c_str(), &info) != 0) return false;
        if ((info.st_mode & S_IXOTH) == 0) return false;
        // The parent of the root is the root itself, so without this break the loop would not end.
        if (each == each.root_path()) break;
    }
    return true;
}

// Keeps a new folder apart from one left under the same, reused process id.
std::string RandomSuffix() {
    std::random_device device;
    return std::to_string(device() % 1000000000u);
}

void MakePrivateFolder(const fs::path& path, unsigned uid, unsigned gid) {
    // mkdir fails when the path already exists, so a folder made by someone else is not taken
    // over.
    if (::mkdir(path.c_str(), 0700) != 0)
        throw std::runtime_error("cannot create " + path.string() + ": " + std::strerror(errno));
    if (::geteuid() == 0 && ::chown(path.c_str(), uid, gid) != 0)
        throw std::runtime_error("cannot give " + path.string() + " to the server's user: " + std::strerror(errno));
}

// A libpq conninfo value in single quotes.
std::string Quoted(const std::string& value) {
    // Quotes and backslashes get a backslash in front: a'b becomes 'a\'b'.
    std::string quoted = "'";
    for (char c : value) {
        if (c == '\'' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "'";
}

TPostgresServer* theServer = nullptr;

void StopAtExit() {
    if (theServer != nullptr) theServer->Stop();
}

}  // namespace

// The attempt is marked before it is made, so a failed start is not repeated and later callers get
// the stored reason. Only the first call's durability has an effect.
TPostgresServer* TPostgresServer::Instance(std::string& whyNot, TDurability durability) {
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        auto* server = new TPostgresServer();
        try {
            server->Start(durability);
            theServer = server;
            std::atexit(StopAtExit);
        } catch (const std::exception& error) {
            failure = error.what();
            // Clears up a half-finished start; the destructor's second Stop then finds running_
            // false and the watchdog pipe closed.
            server->Stop();
            delete server;
        }
    }
    whyNot = failure;
    return theServer;
}

TPostgresServer::~TPostgresServer() { Stop(); }

void TPostgresServer::Start(TDurability durability) {
    if (!fs::exists(kBinDir / "initdb") || !fs::exists(kBinDir / "pg_ctl"))
        throw std::runtime_error("PostgreSQL 15 is not installed (" + kBinDir.string() +
                                 "/initdb missing; build.sh installs the package postgresql)");
    serverUid_ = ::geteuid();
    serverGid_ = ::getegid();
    if (serverUid_ == 0) {
        // PostgreSQL refuses to run as root; nobody exists on every Debian system.
        const passwd* nobody = ::getpwnam("nobody");
        if (nobody == nullptr) throw std::runtime_error("running as root and there is no user nobody to run the server as");
        serverUid_ = nobody->pw_uid;
        serverGid_ = nobody->pw_gid;
    }
    fs::path base = fs::path(TULMA_BINARY_DIR) / "pgtest";
    std::error_code error;
    fs::create_directories(base, error);
    // The build folder is no use when a switched user cannot pass through one of its parents, so
    // the temporary folder takes over.
    if (error || (serverUid_ != ::geteuid() && !ReachableByOthers(base))) base = fs::temp_directory_path();
    // In the shared temporary folder only prefixed names are candidates; pgtest belongs to these
    // tests, so names there need no prefix.
    RemoveStaleFolders(base, base == fs::temp_directory_path() ? "tulma-pg-" : "");
    // Socket folders can lie in the temporary folder even when base is the build tree, so it is
    // swept too.
    RemoveStaleFolders(fs::temp_directory_path(), "tulma-pg-");
    const std::string name = (base == fs::temp_directory_path() ? "tulma-pg-" : "") + std::to_string(::getpid()) +
                             "-" + RandomSuffix();
    root_ = base / name;
    MakePrivateFolder(root_, serverUid_, serverGid_);
    data_ = root_ / "data";
    socket_ = root_ / "s";
    // A Unix socket's path holds at most 107 bytes.
    if ((socket_ / ".s.PGSQL.5432").string().size() > 100) {
        socketRoot_ = fs::temp_directory_path() / ("tulma-pg-" + std::to_string(::getpid()) + "-" + RandomSuffix());
        MakePrivateFolder(socketRoot_, serverUid_, serverGid_);
        socket_ = socketRoot_ / "s";
    }
    MakePrivateFolder(socket_, serverUid_, serverGid_);
    // The forked copy sees root_ and socketRoot_ as they are now, so both must be set before this.
    // Starting it ahead of initdb also covers a process killed during the setup.
    StartWatchdog();

    const fs::path initLog = root_ / "initdb.log";
    if (!Succeeded(RunAs(serverUid_, serverGid_, kBinDir / "initdb",
                         {"-D", data_.string(), "-N", "-A", "trust", "-U", kSuperuser, "-E", "UTF8", "--locale=C"},
                         initLog)))
        throw std::runtime_error("initdb failed: " + ReadText(initLog));
    // The empty listen_addresses turns TCP off, leaving the socket folder as the only way in.
    std::string options = "-c listen_addresses= -k '" + socket_.string() +
                          "' -c unix_socket_permissions=0700 -c max_connections=40";
    // Fast gives up surviving a system crash for speed, which costs nothing with data thrown away
    // after the run.
    options += durability == TDurability::Fast
                   ? " -c fsync=off -c synchronous_commit=off -c full_page_writes=off -c shared_buffers=16MB"
                   : " -c shared_buffers=128MB";
    // Kept so that Restart brings the server back with the same options.
    options_ = options;
    running_ = true;  // from here on Stop tries to stop it, also when the start is only half done
    StartServer();
}

void TPostgresServer::StartServer() {
    const fs::path startLog = root_ / "pg_ctl.log";
    // pg_ctl waits up to 60 seconds until the server accepts connections, so callers can connect
    // as soon as this returns.
    if (!Succeeded(RunAs(serverUid_, serverGid_, kBinDir / "pg_ctl",
                         {"-D", data_.string(), "-l", (root_ / "server.log").string(), "-o", options_, "-w", "-t", "60",
                          "-s", "start"},
                         startLog)))
        throw std::runtime_error("pg_ctl start failed: " + ReadText(startLog) + ReadText(root_ / "server.log"));
}

void TPostgresServer::Restart() {
    if (!running_) throw std::runtime_error("the test server is not running");
    RunAs(serverUid_, serverGid_, kBinDir / "pg_ctl", {"-D", data_.string(), "-m", "fast", "-w", "-s", "stop"},
          root_ / "pg_ctl.log");
    try {
        StartServer();
    } catch (...) {
        // Removes the folders and clears theServer, so Instance does not hand out a dead server.
        Stop();
        throw;
    }
}

// A copy of this process that waits for it to end, however it ends (a crash, kill -9), and then stops the
// server, so no test run leaves a server behind.
void TPostgresServer::StartWatchdog() {
    int pipeFds[2];
    // Close-on-exec keeps the write end out of started programs. A server that inherited it would
    // hold the pipe open and the watchdog would not notice the end of the tests.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        ::close(pipeFds[1]);
        // Leave the test's output pipes to the test alone: a runner waits for them to close.
        const int devnull = ::open("/dev/null", O_RDWR);
        ::dup2(devnull, 0);
        ::dup2(devnull, 1);
        ::dup2(devnull, 2);
        ::setsid();
        char byte;
        // Nothing is written to the pipe; read returns 0 once the last write end is closed, which
        // the kernel does however the process ends.
        for (;;) {
            const ssize_t got = ::read(pipeFds[0], &byte, 1);
            if (got == 0 || (got < 0 && errno != EINTR)) break;
        }
        // After an orderly Stop the folder is already gone and this does nothing.
        RemoveStaleServer(root_);
        if (!socketRoot_.empty()) {
            std::error_code ignored;
            fs::remove_all(socketRoot_, ignored);
        }
        ::_exit(0);
    }
    ::close(pipeFds[0]);
    // Has to stay open as long as the server is wanted, since closing it sets the watchdog off.
    watchdog_ = pipeFds[1];
}

void TPostgresServer::Stop() {
    if (running_) {
        // Cleared first, so a repeated Stop does not call pg_ctl again.
        running_ = false;
        RunAs(serverUid_, serverGid_, kBinDir / "pg_ctl", {"-D", data_.string(), "-m", "fast", "-w", "-s", "stop"},
              root_ / "pg_ctl.log");
    }
    std::error_code ignored;
    if (!root_.empty()) fs::remove_all(root_, ignored);
    if (!socketRoot_.empty()) fs::remove_all(socketRoot_, ignored);
    // Released after the folders are removed, so the watchdog wakes to nothing left to stop.
    if (watchdog_ >= 0) {
        ::close(watchdog_);
        watchdog_ = -1;
    }
    if (theServer == this) theServer = nullptr;
}

std::string TPostgresServer::ConninfoFor(const std::string& database) const {
    return "host=" + Quoted(socket_.string()) + " port=" + kPort + " user=" + kSuperuser + " dbname=" + Quoted(database);
}

std::string TPostgresServer::CreateDatabase() {
    const std::string name = "t" + std::to_string(++databases_);
    // CREATE DATABASE needs a connection to an existing database, and initdb always makes
    // "postgres".
    TPgConnection admin(ConninfoFor("postgres"));
    // template0 is the unmodified template and accepts an encoding of its own choice.
    admin.Execute("CREATE DATABASE " + name + " TEMPLATE template0 ENCODING 'UTF8'");
    return ConninfoFor(name);
}

}  // namespace tulma::testsupport
