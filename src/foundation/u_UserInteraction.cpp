/*
 * Routes user messages through one process-wide implementation held behind an owning pointer. The
 * free functions look it up on each call, so a newly installed one takes effect at the next
 * message. Warnings and errors also go to the logger first, flattened to one line.
 */
#include "foundation/u_UserInteraction.h"

#include <cstdio>

#include "foundation/u_Logger.h"

namespace tulma {
namespace {

void WriteToStdErr(const char* caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    std::fflush(stderr);
}

// Built on first use, so a message shown during static initialisation still finds an
// implementation.
std::unique_ptr<TUserInteraction>& Installed() {
    static std::unique_ptr<TUserInteraction> installed = std::make_unique<TStdErrUserInteraction>();
    return installed;
}

}  // namespace

void TStdErrUserInteraction::ShowInfo(const std::string& text) { WriteToStdErr("Upozornění", text); }
void TStdErrUserInteraction::ShowWarning(const std::string& text) { WriteToStdErr("Varování", text); }

bool TStdErrUserInteraction::Confirm(const std::string& text, bool) {
    WriteToStdErr("Otázka", text);
    return false;
}

void TStdErrUserInteraction::ShowErrorMessage(const std::string& text, bool) { WriteToStdErr("Chyba", text); }

std::unique_ptr<TUserInteraction> InstallUserInteraction(std::unique_ptr<TUserInteraction> implementation) {
    // Keeps the held pointer non-null, which UserInteraction relies on when it dereferences it.
    if (!implementation) implementation = std::make_unique<TStdErrUserInteraction>();
    std::unique_ptr<TUserInteraction> previous = std::move(Installed());
    Installed() = std::move(implementation);
    return previous;
}

TUserInteraction& UserInteraction() { return *Installed(); }

void ShowInfo(const std::string& text) { UserInteraction().ShowInfo(text); }
namespace {

// What the clerk was shown, on one log line: a message's own line breaks would split its log entry.
std::string OneLogLine(std::string text) {
    for (size_t at = text.find_first_of("\r\n"); at != std::string::npos; at = text.find_first_of("\r\n", at)) {
        const size_t end = text.find_first_not_of("\r\n", at);
        // A run of breaks becomes one separator: "a\r\nb\n" turns into "a / b / ". At the end of
        // the text, npos is replaced by the size.
        text.replace(at, (end == std::string::npos ? text.size() : end) - at, " / ");
        at += 3;
    }
    return text;
}

}  // namespace

void ShowWarning(const std::string& text) {
    // Logged before showing, so the entry precedes any wait for the clerk.
    GetLogger().Warning(OneLogLine(text));
    UserInteraction().ShowWarning(text);
}
bool Confirm(const std::string& text, bool defaultNo) { return UserInteraction().Confirm(text, defaultNo); }
void ShowErrorMessage(const std::string& text, bool centred) {
    GetLogger().Error(OneLogLine(text));
    UserInteraction().ShowErrorMessage(text, centred);
}

}  // namespace tulma
