#include "managers/u_SystemReason.h"

#include "foundation/u_FileIo.h"

namespace tulma {

// The reasons have one home, the foundation's file unit, so every file error a user reads uses one wording.
std::string SystemReason(int errorNumber) { return SystemErrorText(errorNumber); }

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
