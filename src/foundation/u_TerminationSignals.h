// How the programs end on SIGINT, SIGTERM and SIGHUP (Ctrl-C, kill, the end of a session): never with a
// running token of their own left behind, and never inside a section that asks them to wait.
#pragma once

namespace tulma {

// Installs the handlers of SIGINT, SIGTERM and SIGHUP. Outside a TTerminationDeferral a signal removes the
// running tokens this process created and ends the process by the signal itself (its parent sees it killed
// by that signal, a shell reports 128 + its number); inside one the signal waits for the outermost deferral
// to end.
void InstallTerminationHandlers();

// As InstallTerminationHandlers, for a program with an event loop: the first signal only writes its number
// as one byte to notifyFd (a non-blocking pipe the loop watches), so the program can end in its own order;
// a further signal before it has ended acts as above.
void InstallTerminationHandlers(int notifyFd);

// Ends the process as the handlers do: removes the held running tokens, restores the signal's default
// action and raises it.
[[noreturn]] void EndProcessBySignal(int signal);

// While an object lives, a termination signal is held back: it ends the process (as above) when the
// outermost deferral ends. For sections that must finish once begun, such as a commit.
class TTerminationDeferral {
public:
    TTerminationDeferral();
    ~TTerminationDeferral();
    TTerminationDeferral(const TTerminationDeferral&) = delete;
    TTerminationDeferral& operator=(const TTerminationDeferral&) = delete;
};

}  // namespace tulma
