/*
 * Runs a dialog through the runner function installed by SetModalRunner, or through the dialog's
 * own exec while none is installed.
 */
#include "reports/framework/u_ModalRunner.h"

#include <QDialog>

namespace tulma {

namespace {
std::function<int(QDialog&)>& Runner() {
    static std::function<int(QDialog&)> runner;
    return runner;
}
}  // namespace

int RunModalDialog(QDialog& dialog) {
    if (Runner()) return Runner()(dialog);
    return dialog.exec();
}

void SetModalRunner(std::function<int(QDialog&)> runner) { Runner() = std::move(runner); }

}  // namespace tulma
