// The one place every window shows its dialogs modally, so tests can answer a dialog in code
// instead of blocking in its event loop.
#pragma once

#include <functional>

class QDialog;

namespace tulma {

// Shows dialog modally and returns its result (QDialog::Accepted or QDialog::Rejected), through the
// installed runner when there is one, else with QDialog::exec.
int RunModalDialog(QDialog& dialog);

// Installs runner for every later RunModalDialog call; an empty function restores QDialog::exec.
void SetModalRunner(std::function<int(QDialog&)> runner);

}  // namespace tulma
