/*
 * Keeps the program running when an event handler throws, and keeps Alt shortcuts from typing into
 * text fields. Events pass through notify, which catches what escapes and hands it to
 * ShowUnhandledError; the guard installed by the constructor sees them on the way, before their
 * receivers do.
 */
#include "screens/kit/u_Application.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <string>

#include "foundation/u_UserInteraction.h"

namespace tulma {

TTULMAApplication::TTULMAApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // The application is the guard's parent and so deletes it.
    installEventFilter(new TAccessKeyTextGuard(this));
}

bool TAccessKeyTextGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<const QKeyEvent*>(event);
        // Shift and the keypad flag are dropped before the comparison: Alt+Shift+A still counts as
        // Alt alone, while Ctrl+Alt+E does not and passes.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
        // Keys such as F4 or the arrows have no letter or digit as text, so Alt+F4 and Alt+Down
        // get through.
        const QString text = key->text();
        // Alt alone: AltGr (the Czech keyboard's @, #, ...) comes without it.
        if (modifiers == Qt::AltModifier && text.size() == 1 && text.at(0).isLetterOrNumber() &&
            (qobject_cast<QLineEdit*>(watched) != nullptr || qobject_cast<QAbstractSpinBox*>(watched) != nullptr ||
             qobject_cast<QComboBox*>(watched) != nullptr ||
             qobject_cast<QPlainTextEdit*>(watched) != nullptr || qobject_cast<QTextEdit*>(watched) != nullptr))
            return true;
    }
    return QObject::eventFilter(watched, event);
}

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
    std::string text = error != nullptr ? error->what() : std::string();
    if (text.empty()) text = "Neočekávaná chyba programu.";
    try {
        ShowErrorMessage(text, false);
    } catch (...) {
        // Showing the error must never end the program.
    }
}

}  // namespace tulma
