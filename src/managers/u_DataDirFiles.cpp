/*
 * Creates a folder path level by level, takes back only what it created itself when a level fails,
 * and forces files or folders to disk with fsync, raising failures as Exception.
 */
#include "managers/u_DataDirFiles.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "managers/u_SystemReason.h"

namespace tulma {

namespace fs = std::filesystem;

std::vector<fs::path> CreateMissingFolders(const fs::path& dir) {
    std::vector<fs::path> missing;
    std::error_code error;
    // Climbs from dir until a folder exists, inserting at the front so the outermost comes first:
    // for "/srv/a/b" with only "/srv" present, missing becomes "/srv/a", "/srv/a/b".
    for (fs::path folder = dir.lexically_normal(); !folder.empty() && folder.has_relative_path();
         folder = folder.parent_path()) {
        if (folder.filename().empty()) continue;  // the trailing separator of "a/b/"
        if (fs::exists(folder, error)) break;
        missing.insert(missing.begin(), folder);
        if (folder.parent_path() == folder) break;
    }
    std::vector<fs::path> created;
    for (const fs::path& folder : missing) {
        // A folder another process made at the same moment is used, not claimed.
        const int failure = MakeFolder(folder);
        if (failure == 0) {
            created.push_back(folder);
        } else if (failure != EEXIST || !fs::is_directory(folder, error)) {
            RemoveCreatedFolders(created);
            throw Exception(FileFailure("Adresář nelze vytvořit", dir.string(),
                                        std::error_code(failure, std::generic_category())));
        }
    }
    return created;
}

void RemoveCreatedFolders(const std::vector<fs::path>& created) noexcept {
    // Goes backwards because a parent is empty only once its child is gone.
    for (auto folder = created.rbegin(); folder != created.rend(); ++folder) {
        std::error_code error;
        fs::remove(*folder, error);  // removes only an empty folder
    }
}

void SyncToDisk(const fs::path& path) {
    // Read-only is enough for fsync and also opens a folder, which a write mode would refuse.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // errno is saved before close, which could overwrite it.
        if (::fsync(fd) != 0) failure = errno;
        ::close(fd);
    }
    if (failure != 0)
        throw Exception(FileFailure("Soubor nelze zapsat na disk", path.string(),
                                    std::error_code(failure, std::generic_category())));
}

}  // namespace tulma
