// The standard message boxes as seen from below the screens: information, warning, yes/no question and error
// message, forwarded to an installable implementation (the desktop program's dialogs, a test script).
#pragma once

#include <memory>
#include <string>

namespace tulma {

class TUserInteraction {
public:
    virtual ~TUserInteraction() = default;

    // Information (caption "Upozornění"), one OK button.
    virtual void ShowInfo(const std::string& text) = 0;
    // Warning (caption "Varování"), one OK button.
    virtual void ShowWarning(const std::string& text) = 0;
    // Yes/no question (caption "Otázka"); true when the answer is yes. With defaultNo, No is the default
    // button, so pressing Enter at once answers false.
    virtual bool Confirm(const std::string& text, bool defaultNo) = 0;
    // Error message: centred, a modal error dialog placed at the middle of the screen; otherwise a system
    // message box with the caption "Chyba".
    virtual void ShowErrorMessage(const std::string& text, bool centred) = 0;
};

// Writes every message to standard error and answers every question with false: the safe answer for a
// program nobody sits at.
class TStdErrUserInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string& text) override;
    void ShowWarning(const std::string& text) override;
    bool Confirm(const std::string& text, bool defaultNo) override;
    void ShowErrorMessage(const std::string& text, bool centred) override;
};

// Installs implementation (an empty pointer installs a TStdErrUserInteraction) and hands back the one it
// replaces, so a caller can put it back.
std::unique_ptr<TUserInteraction> InstallUserInteraction(std::unique_ptr<TUserInteraction> implementation);
// The installed implementation (a TStdErrUserInteraction until something else is installed).
TUserInteraction& UserInteraction();

// Each forwards to the installed implementation. A warning and an error are also logged (WARNING and ERROR,
// line breaks as " / "), so the log records every problem the clerk was shown.
void ShowInfo(const std::string& text);
void ShowWarning(const std::string& text);
bool Confirm(const std::string& text, bool defaultNo = false);
void ShowErrorMessage(const std::string& text, bool centred);

}  // namespace tulma
