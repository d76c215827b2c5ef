// TTULMAApplication: the desktop program's application object. Its exception handler shows every error
// that escapes an event handler and keeps the program running.
#pragma once

#include <QApplication>
#include <exception>

namespace tulma {

class TTULMAApplication : public QApplication {
    Q_OBJECT
public:
    TTULMAApplication(int& argc, char** argv);

    // Delivers the event; an exception escaping its handler is shown with ShowUnhandledError and the
    // event counts as not handled.
    bool notify(QObject* receiver, QEvent* event) override;
};

// The application-wide display of an unhandled error: its message in the "Chyba" message box (an error
// without message shows a general text).
void ShowUnhandledError(const std::exception* error);

}  // namespace tulma
