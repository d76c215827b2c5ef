/*
 * Makes directories in a way that can be undone and forces files or folders to disk; a failure of
 * either ends in an Exception that names the path.
 */
#include "u_admin_Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "u_admin_Messages.h"

namespace tulma::admin {

namespace fs = std::filesystem;

fs::path CreateDirectoryWithParents(const fs::path& dir) {
    // A path with a trailing slash, such as "data/", has no file name, so its parent "data" is
    // taken.
    fs::path target = dir.has_filename() ? dir : dir.parent_path();
    std::error_code error;
    if (fs::exists(target, error)) return {};
    fs::path topmost = target;
    // With only /srv present, /srv/a/b climbs to /srv/a, the point where an undo has to start.
    while (topmost.has_parent_path() && topmost.parent_path() != topmost &&
           !fs::exists(topmost.parent_path(), error))
        topmost = topmost.parent_path();
    fs::create_directories(target, error);
    if (error) {
        // A parent made before the failure is not left behind.
        std::error_code ignored;
        if (fs::is_directory(topmost, ignored)) fs::remove_all(topmost, ignored);
        throw Exception(FileFailure("Adresář nelze vytvořit", dir.string(), error));
    }
    return topmost;
}

void SyncToDisk(const fs::path& path) {
    // A read-only descriptor is enough for fsync and can also be opened on a folder.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    int failure = fd < 0 ? errno : 0;
    if (fd >= 0) {
        // errno is kept before close, which may overwrite it.
        if (::fsync(fd) != 0) failure = errno;
        ::close(fd);
    }
    if (failure != 0)
        throw Exception(FileFailure("Soubor nelze zapsat na disk", path.string(),
                                    std::error_code(failure, std::generic_category())));
}

}  // namespace tulma::admin
