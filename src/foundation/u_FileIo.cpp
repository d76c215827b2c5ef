/*
 * Writes files completely and pushes them to disk, turning errno values into Czech messages. The
 * two WriteAll functions return the error code, while TDurableFileWriter and the directory
 * functions raise an Exception naming the file or folder. Data given to the writer collects in a
 * buffer, goes out in large blocks, and reaches the disk when Finish is called. Finish covers the
 * file's contents; making its directory entry durable takes a separate SyncDirectory or
 * SyncFolderOf call.
 */
#include "foundation/u_FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "foundation/u_Exceptions.h"

namespace tulma {
namespace {

// Flushes directory, naming reported in an error.
void SyncDirectoryNaming(const std::filesystem::path& directory, const std::filesystem::path& reported) {
    int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) RaiseFileSaveError(reported, errno);
    int error = 0;
    // EINVAL and ENOTSUP leave error at 0, since the file system cannot flush directories. The
    // code is saved before close, which may overwrite errno.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    ::close(fd);
    if (error) RaiseFileSaveError(reported, error);
}

}  // namespace

int WriteAllToDescriptor(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            // An interrupted call has written nothing, so the same bytes are tried again.
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

int WriteAllAt(int fd, std::string_view bytes, uint64_t offset) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::pwrite(fd, data, left, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // Without this exit a write that makes no progress would repeat forever.
        if (written == 0) return ENOSPC;
        data += written;
        left -= static_cast<size_t>(written);
        // The offset moves with the data: if 4 of 10 bytes at offset 100 are written, the
        // remaining 6 go to 104.
        offset += static_cast<uint64_t>(written);
    }
    return 0;
}

std::string SystemErrorText(int error) {
    switch (error) {
        case ENOSPC: return "plné místo na disku";
        case EDQUOT: return "překročena disková kvóta";
        case EROFS: return "systém souborů je jen pro čtení";
        case EACCES:
        case EPERM: return "přístup odepřen (chybí oprávnění)";
        case ENOENT: return "soubor nebo adresář neexistuje";
        case ENOTDIR: return "část cesty není adresář";
        case EISDIR: return "je to adresář, ne soubor";
        case ELOOP: return "cesta vede přes symbolický odkaz";
        case EIO: return "chyba čtení nebo zápisu na zařízení";
        case ENAMETOOLONG: return "název je příliš dlouhý";
        case EMFILE:
        case ENFILE: return "příliš mnoho otevřených souborů";
        case ENOMEM: return "nedostatek paměti";
        case EBUSY:
        case ETXTBSY: return "soubor je používán";
        case EEXIST: return "soubor již existuje";
        case EFBIG: return "soubor je příliš velký";
        case EXDEV: return "soubory leží na různých discích";
        case ENXIO:
        case ENODEV: return "zařízení není dostupné";
        // The number is kept in the text, so an error without its own wording can still be
        // identified.
        default: return std::string(std::strerror(error)) + " (chyba " + std::to_string(error) + ")";
    }
}

void RaiseFileSaveError(const std::filesystem::path& path, int error) {
    throw Exception("Nelze uložit soubor " + path.string() + ": " + SystemErrorText(error));
}

TDurableFileWriter::TDurableFileWriter(std::filesystem::path path, std::filesystem::path reportedPath,
                                       unsigned permissions)
    : path_(std::move(path)), reportedPath_(std::move(reportedPath)) {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, static_cast<mode_t>(permissions));
    if (fd_ < 0) Raise(errno);
    // Append adds first and checks the size afterwards, so the buffer can pass kBufferSize. The
    // spare 4096 bytes let small pieces do that without reallocating.
    buffer_.reserve(kBufferSize + 4096);
}

TDurableFileWriter::~TDurableFileWriter() {
    if (fd_ >= 0) ::close(fd_);
}

void TDurableFileWriter::Raise(int error) const { RaiseFileSaveError(reportedPath_.empty() ? path_ : reportedPath_, error); }

void TDurableFileWriter::Append(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) Flush();
}

void TDurableFileWriter::Flush() {
    if (int error = WriteAllToDescriptor(fd_, buffer_)) Raise(error);
    // The size is counted before the buffer is cleared, so Size() gives the same total before and
    // after a flush.
    written_ += buffer_.size();
    buffer_.clear();
}

void TDurableFileWriter::Finish() {
    Flush();
    // The buffer must be written before this call, because fsync covers what the descriptor has
    // received and not buffer_.
    if (::fsync(fd_) != 0) Raise(errno);
    int fd = fd_;
    // The member is reset before closing, so the destructor does not close the same number again,
    // even when close reports an error.
    fd_ = -1;
    if (::close(fd) != 0) Raise(errno);
}

void SyncDirectory(const std::filesystem::path& directory) { SyncDirectoryNaming(directory, directory); }

void SyncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    // A bare name such as "data.xml" has an empty parent path, which open would reject, so "."
    // stands for the working directory.
    SyncDirectoryNaming(folder.empty() ? std::filesystem::path(".") : folder, file);
}

}  // namespace tulma
