/*
 * Passes messages and yes/no questions to one installed object shared by the whole process. The
 * free functions forward to it, and until another is installed it writes to stderr under a Czech
 * caption. Installing hands the former object to the caller, so a reference from UserInteraction()
 * lasts only as long as its owner keeps that object.
 */
#include "foundation/u_UserInteraction.h"

#include <cstdio>

namespace tulma {
namespace {

void WriteToStdErr(const char* caption, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", caption, text.c_str());
    std::fflush(stderr);
}

// Built on the first call, so it is ready even for code that runs during static initialisation.
std::unique_ptr<TUserInteraction>& Installed() {
    static std::unique_ptr<TUserInteraction> installed = std::make_unique<TStdErrUserInteraction>();
    return installed;
}

}  // namespace

void TStdErrUserInteraction::ShowInfo(const std::string& text) { WriteToStdErr("Upozornění", text); }
void TStdErrUserInteraction::ShowWarning(const std::string& text) { WriteToStdErr("Varování", text); }

bool TStdErrUserInteraction::Confirm(const std::string& text, bool) {
    WriteToStdErr("Otázka", text);
    // Nobody can answer on stderr, so the reply is no, whatever default was asked for.
    return false;
}

void TStdErrUserInteraction::ShowErrorMessage(const std::string& text, bool) { WriteToStdErr("Chyba", text); }

std::unique_ptr<TUserInteraction> InstallUserInteraction(std::unique_ptr<TUserInteraction> implementation) {
    // A null argument brings back the stderr object, so UserInteraction() always has something to
    // dereference.
    if (!implementation) implementation = std::make_unique<TStdErrUserInteraction>();
    // Moved out before the assignment below, which would otherwise destroy it. Dropping the
    // returned pointer destroys it too; installing it again restores it.
    std::unique_ptr<TUserInteraction> previous = std::move(Installed());
    Installed() = std::move(implementation);
    return previous;
}

TUserInteraction& UserInteraction() { return *Installed(); }

void ShowInfo(const std::string& text) { UserInteraction().ShowInfo(text); }
void ShowWarning(const std::string& text) { UserInteraction().ShowWarning(text); }
bool Confirm(const std::string& text, bool defaultNo) { return UserInteraction().Confirm(text, defaultNo); }
void ShowErrorMessage(const std::string& text, bool centred) { UserInteraction().ShowErrorMessage(text, centred); }

}  // namespace tulma
