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

// Keeps Alt + a letter or digit out of text fields: it is an access key, and one whose button is disabled
// (confirming a dialog not yet complete) would otherwise type its letter into the field with the focus.
// The program installs it on its application object.
class TAccessKeyTextGuard : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The application-wide display of an unhandled error: its message in the "Chyba" message box (an error
// without message shows a general text).
void ShowUnhandledError(const std::exception* error);

}  // namespace tulma
