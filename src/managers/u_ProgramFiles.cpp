/*
 * Locates the program's companion files by trying candidate folders in order, without throwing on
 * file system errors.
 */
#include "managers/u_ProgramFiles.h"

#include <system_error>

#ifndef TULMA_SHARE_DIR
#define TULMA_SHARE_DIR "/usr/share/tulma"
#endif

namespace tulma {

namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // A failed link read falls back to the working directory, which is itself empty if that lookup
    // fails too.
    if (error || program.parent_path().empty()) return fs::current_path(error);
    return program.parent_path();
}

fs::path FindProgramFileFrom(const fs::path& programFolder, const fs::path& relative) {
    const fs::path candidates[] = {
        programFolder / relative,
        programFolder.parent_path() / "share" / "tulma" / relative,
        fs::path(TULMA_SHARE_DIR) / relative,
    };
    std::error_code error;
    // A candidate that is a directory or cannot be examined counts as absent, and the search goes
    // on.
    for (const fs::path& candidate : candidates)
        if (fs::is_regular_file(candidate, error)) return candidate;
    return candidates[0];
}

fs::path FindProgramFile(const fs::path& relative) { return FindProgramFileFrom(ProgramFolder(), relative); }

}  // namespace tulma
