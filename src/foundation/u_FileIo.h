// Low-level file output shared by every unit that writes files itself (log, running token, XML documents,
// table files, commit journal): complete writes, files flushed to disk, directory entries flushed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tulma {

// Writes every byte to the open descriptor, retrying short writes and EINTR. Returns 0 on success, else
// the errno of the failing write (the bytes before it may have been written).
int WriteAllToDescriptor(int fd, std::string_view bytes);

// Writes every byte at offset, retrying short writes and EINTR; 0 or the errno of the failure (ENOSPC for a
// write that makes no progress).
int WriteAllAt(int fd, std::string_view bytes, uint64_t offset);

// The reason an errno value stands for, in Czech words a user can act on ("plné místo na disku",
// "přístup odepřen" ...); a value without its own text gives the C library's text with its number.
std::string SystemErrorText(int error);

// Raises Exception "Nelze uložit soubor <path>: <reason>", the reason being SystemErrorText(error).
[[noreturn]] void RaiseFileSaveError(const std::filesystem::path& path, int error);

// Writes a file through a buffer and flushes it to disk on Finish. Every failure raises as
// RaiseFileSaveError, naming the file (or reportedPath when one is given, for a temporary file that stands
// for it).
class TDurableFileWriter {
public:
    // Creates or truncates the file with the given permissions (less the process's umask).
    explicit TDurableFileWriter(std::filesystem::path path, std::filesystem::path reportedPath = {},
                                unsigned permissions = 0644);
    // Closes an unfinished file without flushing it.
    ~TDurableFileWriter();
    TDurableFileWriter(const TDurableFileWriter&) = delete;
    TDurableFileWriter& operator=(const TDurableFileWriter&) = delete;

    void Append(std::string_view bytes);
    void Append(char c) {
        buffer_.push_back(c);
        if (buffer_.size() >= kBufferSize) Flush();
    }
    // The buffer itself, for a writer that composes its text in place; FlushIfFull after each piece.
    std::string& Buffer() { return buffer_; }
    void FlushIfFull() {
        if (buffer_.size() >= kBufferSize) Flush();
    }
    // Writes what is buffered, flushes the file to disk and closes it.
    void Finish();
    // Bytes appended so far.
    uint64_t Size() const { return written_ + buffer_.size(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    static constexpr size_t kBufferSize = 1 << 20;
    void Flush();
    [[noreturn]] void Raise(int error) const;

    std::filesystem::path path_;
    std::filesystem::path reportedPath_;
    int fd_ = -1;
    std::string buffer_;
    uint64_t written_ = 0;
};

// Flushes a directory's entries to disk, so the files created or renamed in it survive a crash. A file
// system that cannot flush a directory (EINVAL, ENOTSUP) makes them as durable as it can; any other
// failure raises as RaiseFileSaveError naming the directory.
void SyncDirectory(const std::filesystem::path& directory);
// SyncDirectory of the folder holding file (the working directory for a bare name), naming file in an error.
void SyncFolderOf(const std::filesystem::path& file);

}  // namespace tulma
