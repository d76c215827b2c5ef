/*
 * Turns a termination signal into a normal end of the Qt event loops. The installed handlers get
 * the write end of a pipe, the notifier calls OnSignalByte from the event loop, and the byte read
 * there sets the exit code: 15 gives 128 + 15 = 143.
 */
#include "screens/kit/u_TerminationQuit.h"

#include <fcntl.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TerminationSignals.h"

namespace tulma {

TTerminationQuit::TTerminationQuit() {
    // Non-blocking reads let the loop in OnSignalByte stop once the pipe is empty.
    if (::pipe2(pipe_, O_NONBLOCK | O_CLOEXEC) != 0) throw Exception("Nelze připravit obsluhu signálů ukončení.");
    notifier_ = new QSocketNotifier(pipe_[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &TTerminationQuit::OnSignalByte);
    // A loop entered after the first exit (the next dialog of the start-up) ends too.
    exitAgain_.setInterval(20);
    connect(&exitAgain_, &QTimer::timeout, this, [this] { QCoreApplication::exit(128 + signal_); });
    InstallTerminationHandlers(pipe_[1]);
}

TTerminationQuit::~TTerminationQuit() {
    // The handlers give up the pipe before it closes; otherwise a late signal could write to a
    // closed or reused descriptor.
    InstallTerminationHandlers();
    ::close(pipe_[0]);
    ::close(pipe_[1]);
}

void TTerminationQuit::OnSignalByte() {
    unsigned char byte = 0;
    while (::read(pipe_[0], &byte, 1) == 1) signal_ = byte;
    if (signal_ == 0) return;
    QCoreApplication::exit(128 + signal_);
    exitAgain_.start();
}

}  // namespace tulma
