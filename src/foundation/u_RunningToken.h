// The running token "tulma-running.tok" in the data directory: it keeps a second program away from data
// that one program already works on, and tells a token in use from one a program left behind.
#pragma once

#include <filesystem>
#include <string>

namespace tulma {

// Name of the token file inside the data directory.
constexpr const char* RunningTokenFileName = "tulma-running.tok";

// Creates the token in dataDir with its two informative lines and a third one naming its creator
// ("Proces 1234 na počítači stroj"). The file appears only when it is complete and exclusively locked
// (flock) by this process, and the lock is held until RemoveRunningToken or the end of the process, so a
// token whose lock is free was left by a program that ended without removing it. The file is created
// exclusively, so of two programs starting at the same moment only one succeeds. Raises EVELDException
// "Aplikace TULMA je již spuštěna." CR LF "Pokud jste si jisti, že není, postupujte dle manuálu, kap. Řešení
// problémů" when a token exists (it is left in place), and Exception with the system's error text when the
// file cannot be created. Once the file exists, a failure to write its lines is ignored: the token counts
// as created.
void CreateRunningToken(const std::filesystem::path& dataDir);

// Deletes the token of dataDir when this process created it, and releases its lock. A token another
// program created, also one that took the place of this process's token, stays. Never raises.
void RemoveRunningToken(const std::filesystem::path& dataDir);

// Deletes every token this process created and still holds. Uses only async-signal-safe calls, for the
// termination handlers.
void RemoveHeldRunningTokens() noexcept;

// What a data directory's token says about the program that holds it.
struct TRunningTokenState {
    bool Exists = false;
    // Whether the lock tells anything: false on a file system that cannot lock files (LockError says why).
    bool LockKnown = false;
    // A process holds the token's lock (this process included): the program runs.
    bool Held = false;
    std::string LockError;
    // The creator named by the third line; ProcessId 0 and Host empty when the token has no such line
    // (made by an older program).
    long ProcessId = 0;
    std::string Host;

    // "proces 1234 na počítači stroj", or "" without a creator line.
    std::string CreatorText() const;
};

// Looks at dataDir's token without changing it (the lock is tested with a shared lock that is released at
// once). Raises Exception naming the file when it exists but cannot be read.
TRunningTokenState InspectRunningToken(const std::filesystem::path& dataDir);

// What RemoveStaleRunningToken found and did.
enum class TStaleTokenVerdict {
    NoToken,      // there is no token
    Removed,      // the token was deleted
    Held,         // a process holds it: left in place
    OtherHost,    // its creator line names another computer, whose programs cannot be seen: left in place
    NoCreator,    // it names no creator (an older program made it): left in place
    LockUnknown,  // the file system cannot lock it, so a holder cannot be seen: left in place
};

struct TStaleTokenRemoval {
    TStaleTokenVerdict Verdict = TStaleTokenVerdict::NoToken;
    TRunningTokenState State;  // the token as found
};

// Deletes dataDir's token when no process holds it. Leaves it while a process holds its lock and, unless
// force is set, when it cannot be told whether its program still runs (OtherHost, NoCreator, LockUnknown).
// The lock is held from the test to the deletion, so a program holding the token never loses it. Raises
// Exception naming the file when the token cannot be opened or deleted.
TStaleTokenRemoval RemoveStaleRunningToken(const std::filesystem::path& dataDir, bool force);

// This computer's name as the token's creator line gives it.
std::string ThisHostName();

}  // namespace tulma
