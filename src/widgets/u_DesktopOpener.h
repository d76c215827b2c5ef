// Opening a file with the desktop's program for its type (a PDF viewer, a spreadsheet program) without
// waiting for that program, and learning when no program took it.
#pragma once

#include <filesystem>
#include <functional>

namespace tulma {

// Opens path with xdg-open (else QDesktopServices) and returns at once. onFailed runs (from the event loop
// when xdg-open had to be waited for) when no program opened the file: xdg-open missing or exiting non-zero
// (it only writes to its standard error, which goes nowhere), or QDesktopServices refusing.
void OpenWithDesktop(const std::filesystem::path& path, std::function<void()> onFailed);

// Replaces how OpenWithDesktop asks the desktop (true = opened), for tests; an empty function restores it.
void SetDesktopOpener(std::function<bool(const std::filesystem::path&)> opener);

}  // namespace tulma
