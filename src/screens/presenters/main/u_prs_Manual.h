// The messages of the help key (F1): when the manual cannot be shown, the clerk learns where it lies, so it
// can be opened by hand, and what to install; the advice inside the PDF is out of reach exactly then.
#pragma once

#include <filesystem>
#include <string>

namespace tulma {

// The manual file is not where the program looked for it (path: the first place looked at).
std::string ManualMissingMessage(const std::filesystem::path& path);
// No program opened the existing manual (no PDF viewer, or no desktop opener at all).
std::string ManualNotOpenedMessage(const std::filesystem::path& path);

}  // namespace tulma
