/*
 * Runs Qt's event delivery inside a catch-all, so an exception that leaves an event handler ends
 * in a message box instead of unwinding into the event loop.
 */
#include "screens/kit/u_Application.h"

#include <string>

#include "foundation/u_UserInteraction.h"

namespace tulma {

TTULMAApplication::TTULMAApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool TTULMAApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ShowUnhandledError(&error);
    } catch (...) {
        ShowUnhandledError(nullptr);
    }
    return false;
}

void ShowUnhandledError(const std::exception* error) {
    // A thrown object that is no std::exception arrives as nullptr and gets the general text.
    std::string text = error != nullptr ? error->what() : std::string();
    if (text.empty()) text = "Neočekávaná chyba programu.";
    try {
        ShowErrorMessage(text, false);
    } catch (...) {
        // Showing the error must never end the program.
    }
}

}  // namespace tulma
