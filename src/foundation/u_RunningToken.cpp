#include "foundation/u_RunningToken.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"

namespace tulma {
namespace {

const char* const kAlreadyRunning =
    "Aplikace TULMA je již spuštěna.\r\nPokud jste si jisti, že není, postupujte dle manuálu, kap. Řešení problémů";
const char* const kCreatorPrefix = "Proces ";
const char* const kCreatorInfix = " na počítači ";

std::string TokenLines() {
    return Utf8ToCp1250("Aplikace TULMA je spuštěna. Pokud jste si jisti, že není, smažte tento soubor\r\n"
                        "!!! POZOR !!! Souběžné spuštění více instancí TULMA nad stejnými daty může vést k "
                        "poškození dat !!!\r\n" +
                        std::string(kCreatorPrefix) + std::to_string(::getpid()) + kCreatorInfix + ThisHostName() +
                        "\r\n");
}

// In Czech, as every file error the clerk sees: the start-up shows it under "Nelze spustit systém TULMA !".
std::string SystemText(int error) { return SystemErrorText(error); }

// The tokens this process created and holds, in a fixed table the termination handlers can walk without
// allocating. A slot is 0 free, 1 being changed (by normal code or a handler), 2 held.
constexpr int kSlotFree = 0;
constexpr int kSlotBusy = 1;
constexpr int kSlotHeld = 2;

struct THeldToken {
    std::atomic<int> State{kSlotFree};
    int Fd = -1;
    pid_t Owner = 0;  // a child forked from the creator inherits the table, not the token
    dev_t Device = 0;
    ino_t Inode = 0;
    char Path[PATH_MAX] = {};
};

THeldToken g_held[32];

bool Claim(THeldToken& slot, int from) {
    if (from == kSlotHeld && slot.Owner != ::getpid()) return false;
    int expected = from;
    return slot.State.compare_exchange_strong(expected, kSlotBusy);
}

// Whether path names the very file the slot holds open.
bool StillNamesHeldFile(const THeldToken& slot) {
    struct stat st;
    return ::lstat(slot.Path, &st) == 0 && st.st_dev == slot.Device && st.st_ino == slot.Inode;
}

// Deletes the slot's file if the path still names it, closes it (releasing the lock) and frees the slot;
// the caller has claimed it. Async-signal-safe.
void ReleaseClaimed(THeldToken& slot, bool deleteFile) {
    if (deleteFile && StillNamesHeldFile(slot)) ::unlink(slot.Path);
    ::close(slot.Fd);
    slot.Fd = -1;
    slot.State.store(kSlotFree);
}

std::string AbsoluteTokenPath(const std::filesystem::path& dataDir) {
    const std::filesystem::path token = dataDir / RunningTokenFileName;
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(token, error);
    return (error ? token : absolute).lexically_normal().string();
}

// Frees the slots whose file is gone or replaced (a data directory deleted by someone else): their lock no
// longer guards anything.
void ForgetVanishedTokens() {
    for (THeldToken& slot : g_held)
        if (slot.State.load() == kSlotHeld && !StillNamesHeldFile(slot) && Claim(slot, kSlotHeld))
            ReleaseClaimed(slot, false);
}

// Records the open, locked token file fd as held under path. Raises Exception when the table is full.
THeldToken& Register(int fd, const std::string& path) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || path.size() >= PATH_MAX)
        throw Exception("Nelze vytvořit soubor " + path + ": " + SystemText(path.size() >= PATH_MAX ? ENAMETOOLONG : errno));
    for (THeldToken& slot : g_held) {
        if (!Claim(slot, kSlotFree)) continue;
        slot.Fd = fd;
        slot.Owner = ::getpid();
        slot.Device = st.st_dev;
        slot.Inode = st.st_ino;
        std::memcpy(slot.Path, path.c_str(), path.size() + 1);
        slot.State.store(kSlotHeld);
        return slot;
    }
    throw Exception("Nelze vytvořit soubor " + path + ": příliš mnoho současně držených příznaků běhu");
}

// SIGINT, SIGTERM and SIGHUP wait while an object lives, so a token is never created or released half-way
// (the termination handlers delete the tokens in the held table only).
class TTerminationSignalsBlocked {
public:
    TTerminationSignalsBlocked() {
        sigset_t set;
        sigemptyset(&set);
        for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&set, signal);
        ::pthread_sigmask(SIG_BLOCK, &set, &previous_);
    }
    ~TTerminationSignalsBlocked() { ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr); }
    TTerminationSignalsBlocked(const TTerminationSignalsBlocked&) = delete;
    TTerminationSignalsBlocked& operator=(const TTerminationSignalsBlocked&) = delete;

private:
    sigset_t previous_;
};

// Locks and fills an open token file that no other process can see yet.
void LockAndWrite(int fd) {
    ::flock(fd, LOCK_EX);
    // The content is informative only: the token counts once the file exists, even if writing failed.
    WriteAllToDescriptor(fd, TokenLines());
}

[[noreturn]] void RaiseCreateError(const std::string& path, int error) {
    if (error == EEXIST) throw EVELDException(kAlreadyRunning);
    throw Exception("Nelze vytvořit soubor " + path + ": " + SystemText(error));
}

bool IsUnsupported(int error) { return error == EOPNOTSUPP || error == EISDIR || error == EINVAL || error == ENOSYS; }

// Creates the token complete and locked as an unnamed file, then gives it its name; false when the file
// system offers no unnamed files or hard links (the caller then creates it by name).
bool CreateUnnamedThenLink(const std::filesystem::path& dataDir, const std::string& path) {
    const std::string folder = dataDir.empty() ? std::string(".") : dataDir.string();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (IsUnsupported(errno)) return false;
        RaiseCreateError(path, errno);
    }
    (void)!::fchmod(fd, static_cast<mode_t>(NewFileMode(folder)));
    LockAndWrite(fd);
    THeldToken* slot = nullptr;
    try {
        slot = &Register(fd, path);
    } catch (...) {
        ::close(fd);
        throw;
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    const int error = errno;
    Claim(*slot, kSlotHeld);
    ReleaseClaimed(*slot, false);
    // No /proc, or a file system without hard links: creating the file by name gives the real answer.
    if (error == ENOENT || error == EPERM || error == EOPNOTSUPP || error == EXDEV || error == EMLINK) return false;
    RaiseCreateError(path, error);
}

void CreateByName(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) RaiseCreateError(path, errno);
    (void)!::fchmod(fd, static_cast<mode_t>(NewFileMode(std::filesystem::path(path).parent_path().empty()
                                                            ? std::filesystem::path(".")
                                                            : std::filesystem::path(path).parent_path())));
    LockAndWrite(fd);
    try {
        Register(fd, path);
    } catch (...) {
        ::unlink(path.c_str());
        ::close(fd);
        throw;
    }
}

// Reads up to a few kilobytes of the token (it is three short lines) and fills the creator fields.
void ReadCreator(int fd, TRunningTokenState& state) {
    char buffer[4096];
    ssize_t size = ::pread(fd, buffer, sizeof buffer, 0);
    if (size <= 0) return;
    const std::string text = Cp1250ToUtf8(std::string_view(buffer, static_cast<size_t>(size)));
    size_t start = 0;
    for (int line = 0; line < 2; ++line) {
        start = text.find('\n', start);
        if (start == std::string::npos) return;
        ++start;
    }
    std::string third = text.substr(start, text.find('\n', start) - start);
    if (!third.empty() && third.back() == '\r') third.pop_back();
    if (third.rfind(kCreatorPrefix, 0) != 0) return;
    const size_t digits = std::strlen(kCreatorPrefix);
    const size_t infix = third.find(kCreatorInfix, digits);
    if (infix == std::string::npos || infix == digits) return;
    long pid = 0;
    for (size_t i = digits; i < infix; ++i) {
        if (third[i] < '0' || third[i] > '9' || pid > 100000000) return;
        pid = pid * 10 + (third[i] - '0');
    }
    state.ProcessId = pid;
    state.Host = third.substr(infix + std::strlen(kCreatorInfix));
}

// Opens dataDir's token for reading; -1 when there is none. Raises Exception naming the file otherwise.
int OpenToken(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NOCTTY);
    if (fd >= 0) return fd;
    if (errno == ENOENT) return -1;
    throw Exception("Soubor " + path + " nelze otevřít: " + SystemText(errno));
}

// Takes the lock of an open token without waiting: 0 when taken, EWOULDBLOCK when a process holds it,
// another errno when the file system cannot lock. A failed exclusive attempt is retried a few times over
// about a tenth of a second, since a check taking a look holds a shared lock for a moment.
int TryLock(int fd, int operation) {
    for (int attempt = 0;; ++attempt) {
        if (::flock(fd, operation | LOCK_NB) == 0) return 0;
        const int error = errno;
        if (error == EINTR) continue;
        if (error != EWOULDBLOCK || operation != LOCK_EX || attempt == 10) return error;
        const struct timespec pause = {0, 10 * 1000 * 1000};
        ::nanosleep(&pause, nullptr);
    }
}

void NoteLock(int result, TRunningTokenState& state) {
    state.LockKnown = result == 0 || result == EWOULDBLOCK;
    state.Held = result == EWOULDBLOCK;
    if (!state.LockKnown) state.LockError = SystemText(result);
}

}  // namespace

std::string ThisHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == '\0') return "?";
    return name;
}

std::string TRunningTokenState::CreatorText() const {
    if (Host.empty()) return {};
    return "proces " + std::to_string(ProcessId) + " na počítači " + Host;
}

void CreateRunningToken(const std::filesystem::path& dataDir) {
    const std::string path = AbsoluteTokenPath(dataDir);
    TTerminationSignalsBlocked blocked;
    ForgetVanishedTokens();
    if (!CreateUnnamedThenLink(dataDir, path)) CreateByName(path);
}

void RemoveRunningToken(const std::filesystem::path& dataDir) {
    const std::string path = AbsoluteTokenPath(dataDir);
    TTerminationSignalsBlocked blocked;
    for (THeldToken& slot : g_held)
        if (slot.State.load() == kSlotHeld && path == slot.Path && Claim(slot, kSlotHeld)) ReleaseClaimed(slot, true);
}

void RemoveHeldRunningTokens() noexcept {
    for (THeldToken& slot : g_held)
        if (Claim(slot, kSlotHeld)) ReleaseClaimed(slot, true);
}

TRunningTokenState InspectRunningToken(const std::filesystem::path& dataDir) {
    const std::string path = (dataDir / RunningTokenFileName).string();
    TRunningTokenState state;
    const int fd = OpenToken(path);
    if (fd < 0) return state;
    state.Exists = true;
    ReadCreator(fd, state);
    const int result = TryLock(fd, LOCK_SH);
    NoteLock(result, state);
    ::close(fd);  // releases the shared lock
    return state;
}

TStaleTokenRemoval RemoveStaleRunningToken(const std::filesystem::path& dataDir, bool force) {
    const std::string path = (dataDir / RunningTokenFileName).string();
    TStaleTokenRemoval removal;
    const int fd = OpenToken(path);
    if (fd < 0) return removal;
    removal.State.Exists = true;
    ReadCreator(fd, removal.State);
    NoteLock(TryLock(fd, LOCK_EX), removal.State);
    const TRunningTokenState& state = removal.State;
    if (state.Held) {
        removal.Verdict = TStaleTokenVerdict::Held;
    } else if (!force && !state.LockKnown) {
        removal.Verdict = TStaleTokenVerdict::LockUnknown;
    } else if (!force && state.Host.empty()) {
        removal.Verdict = TStaleTokenVerdict::NoCreator;
    } else if (!force && state.Host != ThisHostName()) {
        removal.Verdict = TStaleTokenVerdict::OtherHost;
    } else {
        // The name must still lead to the file whose lock was taken: a token that took its place meanwhile
        // belongs to a program just started.
        struct stat opened;
        struct stat named;
        const bool same = ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
                          opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
        if (!same) {
            removal.Verdict = TStaleTokenVerdict::Held;
            removal.State.Held = true;
        } else if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
            const int error = errno;
            ::close(fd);
            throw Exception("Soubor " + path + " nelze smazat: " + SystemText(error));
        } else {
            removal.Verdict = TStaleTokenVerdict::Removed;
        }
    }
    ::close(fd);
    return removal;
}

}  // namespace tulma
