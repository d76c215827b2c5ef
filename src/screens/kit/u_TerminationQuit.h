// The desktop program's answer to SIGINT, SIGTERM and SIGHUP (the end of the user's session, kill): its
// event loops end, so the program shuts down in its usual order and removes its running token.
#pragma once

#include <QObject>
#include <QTimer>

class QSocketNotifier;

namespace tulma {

class TTerminationQuit : public QObject {
public:
    // From now on the first termination signal ends every running event loop with the exit code 128 + the
    // signal's number, and so does every loop started after it (a dialog of the start-up), until this
    // object is destroyed; the code after the main loop then runs as after a normal end. A second signal
    // before that ends the process at once, its running token removed.
    // Needs the application object.
    TTerminationQuit();
    // Later signals end the process at once, its running token removed.
    ~TTerminationQuit() override;
    TTerminationQuit(const TTerminationQuit&) = delete;
    TTerminationQuit& operator=(const TTerminationQuit&) = delete;

    // The signal that arrived, or 0.
    int ReceivedSignal() const { return signal_; }

private:
    void OnSignalByte();

    int pipe_[2] = {-1, -1};
    QSocketNotifier* notifier_ = nullptr;
    QTimer exitAgain_;
    int signal_ = 0;
};

}  // namespace tulma
