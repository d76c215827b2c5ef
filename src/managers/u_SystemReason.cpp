/*
 * Turns error numbers and error codes into a short Czech reason and joins it with an action and a
 * path into one line; the error_code form passes on to the number form where it can.
 */
#include "managers/u_SystemReason.h"

#include <cerrno>

namespace tulma {

std::string SystemReason(int errorNumber) {
    switch (errorNumber) {
        case ENOENT: return "neexistuje";
        case EACCES:
        case EPERM: return "chybí oprávnění";
        case ENOSPC:
        case EDQUOT: return "disk je plný";
        case EEXIST: return "již existuje";
        case ENOTDIR: return "není adresář";
        case EROFS: return "disk je jen pro čtení";
        default: return std::generic_category().message(errorNumber);
    }
}

std::string SystemReason(const std::error_code& error) {
    // The categories std::filesystem and the C library report in carry errno values on this system.
    if (error.category() == std::generic_category() || error.category() == std::system_category())
        return SystemReason(error.value());
    // Numbers of other categories have their own meaning and must not be read as errno values.
    return error.message();
}

std::string FileFailure(std::string_view what, const std::string& path, const std::error_code& error) {
    return std::string(what) + ": " + path + " (" + SystemReason(error) + ")";
}

}  // namespace tulma
