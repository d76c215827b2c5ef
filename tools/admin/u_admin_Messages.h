// How tulma-admin words its failures: every message is one Czech line, and a system error is named in
// Czech words for the cases a user meets (missing file, no permission, full disk ...).
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace tulma::admin {

// The text with every line break (CR LF, LF or CR) replaced by a space.
std::string OneLine(std::string_view text);

// The reason of a failed system call in Czech: "neexistuje" (ENOENT), "chybí oprávnění" (EACCES, EPERM),
// "disk je plný" (ENOSPC, EDQUOT), "již existuje" (EEXIST), "není adresář" (ENOTDIR), "disk je jen pro čtení"
// (EROFS); the system's own text for anything else.
std::string SystemReason(const std::error_code& error);
std::string SystemReason(int errorNumber);

// "<what>: <path> (<SystemReason>)", as in "Adresář nelze vytvořit: /data (chybí oprávnění)".
std::string FileFailure(std::string_view what, const std::string& path, const std::error_code& error);

}  // namespace tulma::admin
