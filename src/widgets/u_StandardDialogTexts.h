// The texts of Qt's own dialogs (the print dialog, the file dialog for saving a report) in Czech, so the
// dialogs a report opens speak the language of the program around them.
#pragma once

namespace tulma {

// Installs Qt's Czech translation of its own dialogs into the running application; true when one was
// found (without the system's Qt translations the dialogs stay in English and nothing else changes).
bool InstallStandardDialogTexts();

}  // namespace tulma
