/*
 * Routes a termination signal one of three ways: a byte to the event loop, a number parked until
 * the last deferral ends, or removal of the held tokens followed by death from that signal.
 * Atomics carry the state, since the handler can interrupt ordinary code anywhere.
 */
#include "foundation/u_TerminationSignals.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

#include "foundation/u_RunningToken.h"

namespace tulma {
namespace {

std::atomic<int> g_deferrals{0};
std::atomic<int> g_pending{0};
std::atomic<int> g_notifyFd{-1};
std::atomic<bool> g_notified{false};

extern "C" void OnTerminationSignal(int signal) {
    const int savedErrno = errno;
    const int notifyFd = g_notifyFd.load();
    // The exchange lets only one signal through to the pipe, even during a deferral; later ones
    // take the other branches.
    if (notifyFd >= 0 && !g_notified.exchange(true)) {
        const unsigned char byte = static_cast<unsigned char>(signal);
        [[maybe_unused]] ssize_t written = ::write(notifyFd, &byte, 1);
    } else if (g_deferrals.load() > 0) {
        g_pending.store(signal);
    } else {
        EndProcessBySignal(signal);
    }
    errno = savedErrno;
}

void Install() {
    struct sigaction action = {};
    action.sa_handler = OnTerminationSignal;
    sigemptyset(&action.sa_mask);
    // Blocks all three during the handler, so they can't interrupt one another.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

}  // namespace

void InstallTerminationHandlers() {
    g_notifyFd.store(-1);
    Install();
}

void InstallTerminationHandlers(int notifyFd) {
    g_notified.store(false);
    g_notifyFd.store(notifyFd);
    Install();
}

void EndProcessBySignal(int signal) {
    RemoveHeldRunningTokens();
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    // The signal is blocked while its handler runs; without unblocking, the raise would stay
    // pending.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(signal);
    // A signal whose default action does not end the process (it cannot be one of ours) still ends it.
    ::_exit(128 + signal);
}

TTerminationDeferral::TTerminationDeferral() { g_deferrals.fetch_add(1); }

TTerminationDeferral::~TTerminationDeferral() {
    // fetch_sub returns the previous count: 2 means an outer deferral remains, 1 means this was
    // the last.
    if (g_deferrals.fetch_sub(1) != 1) return;
    if (const int signal = g_pending.exchange(0)) EndProcessBySignal(signal);
}

}  // namespace tulma
