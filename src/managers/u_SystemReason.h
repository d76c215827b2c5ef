// Failed system calls worded for the person at the desk: the reason in Czech for the cases a user meets
// (missing file, no permission, full disk ...), in one line with the path it concerns.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tulma {

// The reason of a failed system call in Czech, as SystemErrorText words it ("plné místo na disku",
// "přístup odepřen (chybí oprávnění)" ...).
std::string SystemReason(const std::error_code& error);
std::string SystemReason(int errorNumber);

// "<what>: <path> (<SystemReason>)", as in "Adresář nelze vytvořit: /data (chybí oprávnění)".
std::string FileFailure(std::string_view what, const std::string& path, const std::error_code& error);

}  // namespace tulma
