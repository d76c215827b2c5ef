/*
 * Writes and copies files with their bytes flushed to the disk, and gives new files and folders
 * modes that fit the folder they lie in. The lower functions return 0 or an errno value;
 * RaiseFileSaveError turns such a value into an Exception, which is how TDurableFileWriter and the
 * directory flushes report failure. The writer collects bytes in buffer_, and Flush hands them to
 * WriteOut, on a second thread when pipelined_. Finish must come last: the destructor only closes
 * the file and drops what is still buffered.
 */
#include "foundation/u_FileIo.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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
    // A file system that cannot flush a directory answers EINVAL or ENOTSUP, which is accepted.
    // The error is kept in a variable because close may change errno.
    if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) error = errno;
    ::close(fd);
    if (error) RaiseFileSaveError(reported, error);
}

}  // namespace

// Returns 0 or the errno of the failed write. A write may take fewer bytes than asked: if 4 of 10
// are taken, data moves on by 4 and the loop goes round with 6 left.
int WriteAllToDescriptor(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return 0;
}

// Like WriteAllToDescriptor, but at a given offset; pwrite leaves the descriptor's own file
// position where it was.
int WriteAllAt(int fd, std::string_view bytes, uint64_t offset) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t written = ::pwrite(fd, data, left, static_cast<off_t>(offset));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        // A write of zero bytes makes no progress and sets no errno, so it is reported as a full
        // disk instead of looping forever.
        if (written == 0) return ENOSPC;
        data += written;
        left -= static_cast<size_t>(written);
        offset += static_cast<uint64_t>(written);
    }
    return 0;
}

// The texts complete the sentence begun in RaiseFileSaveError, hence no capital and no full stop.
// A code without its own text shows the system's wording and the number.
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
        default: return std::string(std::strerror(error)) + " (chyba " + std::to_string(error) + ")";
    }
}

void RaiseFileSaveError(const std::filesystem::path& path, int error) {
    throw Exception("Nelze uložit soubor " + path.string() + ": " + SystemErrorText(error));
}

namespace {

std::filesystem::path FolderOf(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

// The set-group-ID bit marks a folder as shared. A folder that cannot be examined counts as not
// shared, so what is made in it gets the private modes.
bool IsSharedFolder(const std::filesystem::path& folder) {
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & S_ISGID) != 0;
}

}  // namespace

unsigned NewFileMode(const std::filesystem::path& folder) { return IsSharedFolder(folder) ? 0660 : 0600; }

// The mode for a shared parent includes the set-group-ID bit itself, so the new folder is again
// recognised as shared by IsSharedFolder.
unsigned NewFolderMode(const std::filesystem::path& parent) { return IsSharedFolder(parent) ? 02770 : 0700; }

// Gives the open file the owner, group and mode of existing. When existing is missing or not a
// regular file, fd gets the mode of a new file in that folder. A refused change of owner or group
// is not an error; only a failed fchmod is.
int TakeModeOf(int fd, const std::filesystem::path& existing) {
    struct stat info {};
    if (::stat(existing.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::filesystem::path folder = FolderOf(existing);
        return ::fchmod(fd, static_cast<mode_t>(NewFileMode(folder))) == 0 ? 0 : errno;
    }
    // The owner first (only root may give a file away), then at least the group (a member may).
    if (::fchown(fd, info.st_uid, info.st_gid) != 0) (void)!::fchown(fd, static_cast<uid_t>(-1), info.st_gid);
    // The mode comes after the owner because a change of owner can clear the set-user-ID and
    // set-group-ID bits.
    return ::fchmod(fd, info.st_mode & 07777) == 0 ? 0 : errno;
}

int MakeFolder(const std::filesystem::path& folder) {
    const mode_t mode = static_cast<mode_t>(NewFolderMode(FolderOf(folder.lexically_normal())));
    // mkdir's mode is cut by the process's umask, so the folder starts private and chmod then sets
    // the exact mode.
    if (::mkdir(folder.c_str(), 0700) != 0) return errno;
    return ::chmod(folder.c_str(), mode) == 0 ? 0 : errno;
}

// Makes the missing parents first, by recursion: for "a/b/c" with only "a" present it makes "a/b",
// then "a/b/c". An empty path or one that already exists returns 0 at once.
int MakeFolders(const std::filesystem::path& folder) {
    struct stat info {};
    if (folder.empty() || ::stat(folder.c_str(), &info) == 0) return 0;
    const std::filesystem::path normal = folder.lexically_normal();
    std::filesystem::path parent = normal.parent_path();
    // A trailing slash leaves an empty file name: the parent_path of "a/b/" is "a/b", the folder
    // itself, so the real parent "a" is one step further up.
    if (!normal.has_filename()) parent = normal.parent_path().parent_path();
    if (!parent.empty() && parent != normal)
        if (int error = MakeFolders(parent)) return error;
    const int error = MakeFolder(normal.has_filename() ? normal : normal.parent_path());
    // Another process may have made the folder since the stat above; that is as good as making it
    // here.
    return error == EEXIST ? 0 : error;
}

int CopyFileDurably(const std::filesystem::path& source, const std::filesystem::path& target) {
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno;
    struct stat info {};
    if (::fstat(in, &info) != 0) {
        const int error = errno;
        ::close(in);
        return error;
    }
    // The copy is built beside the target, on the same file system, so the rename at the end
    // replaces the target in one step and a failed copy leaves the old one as it was.
    std::filesystem::path temporary = target;
    temporary += ".tmp";
    int error = 0;
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (out < 0) error = errno;
    if (error == 0) {
        struct stat replaced {};
        // A replaced file passes its owner, group and mode on to the copy; a new target takes the
        // permission bits of the source.
        if (::stat(target.c_str(), &replaced) == 0 && S_ISREG(replaced.st_mode)) error = TakeModeOf(out, target);
        else if (::fchmod(out, info.st_mode & 0777) != 0) error = errno;
    }
    // The kernel copies the bytes itself, and each step is started on its way to the disk at once, so the
    // copying and the disk's writing overlap and the closing fsync finds little left to write. Where the
    // kernel cannot copy between these files, the bytes pass through a buffer.
    constexpr size_t kStep = size_t{8} << 20;
    off_t copied = 0;
    bool inKernel = true;
    std::string buffer;
    while (error == 0) {
        ssize_t got;
        if (inKernel) {
            // Null offsets make the kernel use and advance both descriptors' own positions, so the
            // next call continues where this one stopped.
            got = ::copy_file_range(in, nullptr, out, nullptr, kStep, 0);
            // The buffer takes over only while nothing has been copied: both positions are then
            // still at the start, so read begins with the first byte. The same error later on ends
            // the copy.
            if (got < 0 && copied == 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS ||
                                           errno == EOPNOTSUPP || errno == EBADF)) {
                inKernel = false;
                continue;
            }
        } else {
            if (buffer.empty()) buffer.resize(1 << 20);
            got = ::read(in, buffer.data(), buffer.size());
        }
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) error = errno;
        if (got <= 0) break;
        if (!inKernel) error = WriteAllToDescriptor(out, std::string_view(buffer.data(), static_cast<size_t>(got)));
        ::sync_file_range(out, copied, got, SYNC_FILE_RANGE_WRITE);
        copied += got;
    }
    // The flush precedes the rename, so that after a crash the target's name cannot stand for a
    // file whose bytes did not reach the disk.
    if (error == 0 && ::fsync(out) != 0) error = errno;
    if (out >= 0 && ::close(out) != 0 && error == 0) error = errno;
    ::close(in);
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0 && out >= 0) ::unlink(temporary.c_str());
    return error;
}

TDurableFileWriter::TDurableFileWriter(std::filesystem::path path, std::filesystem::path reportedPath,
                                       std::filesystem::path replaces)
    : path_(std::move(path)), reportedPath_(std::move(reportedPath)) {
    // The file whose owner and mode are taken over: the replaced one if named, else the reported
    // one, else the written path itself.
    const std::filesystem::path& model = !replaces.empty() ? replaces : !reportedPath_.empty() ? reportedPath_ : path_;
    struct stat before {};
    // This must be asked before the open below, which would create the file when the model is
    // path_ itself.
    const bool modelExisted = ::stat(model.c_str(), &before) == 0;
    // Created private; the mode it is meant to have follows before any byte is written.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) Raise(errno);
    const int error = modelExisted ? TakeModeOf(fd_, model)
                                   : (::fchmod(fd_, static_cast<mode_t>(NewFileMode(FolderOf(model)))) == 0 ? 0 : errno);
    if (error != 0) Raise(error);
    buffer_.reserve(kBufferSize + 4096);
}

TDurableFileWriter::~TDurableFileWriter() {
    // The running task still uses fd_ and inFlight_, so it has to end before the descriptor is
    // closed and the members go.
    if (writing_.valid()) writing_.wait();
    if (fd_ >= 0) ::close(fd_);
}

void TDurableFileWriter::Raise(int error) const { RaiseFileSaveError(reportedPath_.empty() ? path_ : reportedPath_, error); }

void TDurableFileWriter::Append(std::string_view bytes) {
    buffer_.append(bytes);
    if (buffer_.size() >= kBufferSize) Flush();
}

// Writes piece without copying it into the buffer. What was appended earlier is flushed first to
// keep the order; piece comes back empty, ready to be filled again.
void TDurableFileWriter::AppendPiece(std::string& piece) {
    if (!buffer_.empty()) Flush();
    if (piece.empty()) return;
    std::swap(buffer_, piece);
    Flush();
    piece.clear();
}

int TDurableFileWriter::WriteOut(const std::string& bytes, uint64_t at) {
    if (int error = WriteAllToDescriptor(fd_, bytes)) return error;
    if (!writeBehind_ || bytes.empty()) return 0;
    // Errors surface in Finish's fsync; these calls only pace the writing. The bytes go to the disk in
    // steps far smaller than a buffer, and all but the last two steps are waited for, so whatever the disk's
    // queue would take, a journal's flush meanwhile queues behind half a megabyte of this file at most.
    constexpr uint64_t kStep = 256 << 10;
    const uint64_t end = at + bytes.size();
    for (uint64_t step = at; step < end; step += kStep) {
        ::sync_file_range(fd_, static_cast<off_t>(step), static_cast<off_t>(std::min(kStep, end - step)),
                          SYNC_FILE_RANGE_WRITE);
        // With behindFrom_ at 0 and a 1 MiB buffer written at 0, the steps at 0 and 256 KiB only
        // start writing. The step at 512 KiB waits for the first 256 KiB, the one at 768 KiB for
        // the next, and the last 512 KiB stay unwaited until later bytes follow.
        if (step >= behindFrom_ + 2 * kStep) {
            const uint64_t waited = step - kStep;
            ::sync_file_range(fd_, static_cast<off_t>(behindFrom_), static_cast<off_t>(waited - behindFrom_),
                              SYNC_FILE_RANGE_WAIT_BEFORE | SYNC_FILE_RANGE_WRITE | SYNC_FILE_RANGE_WAIT_AFTER);
            behindFrom_ = waited;
        }
    }
    return 0;
}

void TDurableFileWriter::WaitForWrite() {
    if (!writing_.valid()) return;
    // get() hands over the task's result and leaves writing_ invalid, so an error is raised once
    // and the destructor has nothing more to wait for.
    if (int error = writing_.get()) Raise(error);
}

void TDurableFileWriter::Flush() {
    const uint64_t at = written_;
    if (!pipelined_) {
        if (int error = WriteOut(buffer_, at)) Raise(error);
        written_ += buffer_.size();
        buffer_.clear();
        return;
    }
    // The previous task reads inFlight_ and updates behindFrom_, so it must be finished before the
    // swap. Its error therefore surfaces here, one flush later than the write that failed.
    WaitForWrite();
    std::swap(buffer_, inFlight_);
    buffer_.clear();
    if (buffer_.capacity() < kBufferSize) buffer_.reserve(kBufferSize + 4096);
    written_ += inFlight_.size();
    // The offset is captured by value because written_ has already moved past this buffer.
    writing_ = std::async(std::launch::async, [this, at] { return WriteOut(inFlight_, at); });
}

void TDurableFileWriter::Finish() {
    Flush();
    WaitForWrite();
    if (::fsync(fd_) != 0) Raise(errno);
    int fd = fd_;
    // Cleared before close, so that the destructor does not close the same number again when Raise
    // throws.
    fd_ = -1;
    if (::close(fd) != 0) Raise(errno);
}

void SyncDirectory(const std::filesystem::path& directory) { SyncDirectoryNaming(directory, directory); }

// Flushes the folder holding file, so that a newly made or renamed entry lasts; an error names the
// file, not the folder. A bare file name has an empty parent and means the current folder.
void SyncFolderOf(const std::filesystem::path& file) {
    std::filesystem::path folder = file.parent_path();
    SyncDirectoryNaming(folder.empty() ? std::filesystem::path(".") : folder, file);
}

}  // namespace tulma
