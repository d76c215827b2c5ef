#include "widgets/u_ModalRunner.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

namespace tulma {

namespace {
std::function<int(QDialog&)>& Runner() {
    static std::function<int(QDialog&)> runner;
    return runner;
}

// The window to hand the keyboard back to: the one active before the dialog, else the dialog's own
// window's parent, else the program's visible main window (a dialog may open while the activation of the
// window under it is still on its way, so nothing is active yet).
QWidget* WindowToReturnTo(QWidget* previous, const QDialog& dialog) {
    if (previous) return previous;
    if (QWidget* parent = dialog.parentWidget()) return parent->window();
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->inherits("QMainWindow")) return top;
    return nullptr;
}
}  // namespace

int RunModalDialog(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    // The dialog takes the keyboard once it is shown, and the window and control that had it get it back
    // when the dialog closes, also where no window manager passes the focus on (the screens' F-keys need it).
    const QPointer<QWidget> previousWindow = QApplication::activeWindow();
    const QPointer<QWidget> previousFocus = QApplication::focusWidget();
    QTimer::singleShot(0, &dialog, [&dialog] { dialog.activateWindow(); });
    const int result = dialog.exec();
    if (QWidget* window = WindowToReturnTo(previousWindow, dialog)) window->activateWindow();
    if (previousFocus && previousFocus->isVisible()) previousFocus->setFocus(Qt::OtherFocusReason);
    return result;
}

void SetModalRunner(std::function<int(QDialog&)> runner) { Runner() = std::move(runner); }

}  // namespace tulma
