// Low-level file output shared by every unit that writes files itself (log, running token, XML documents,
// table files, commit journal): complete writes, files flushed to disk, directory entries flushed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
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

// What TULMA creates is private to its owner (files 0600, folders 0700, whatever the umask), unless the
// folder it goes into is shared with a group: a folder with the set-group-ID bit gives new files 0660 and
// new folders 02770 (the kernel gives them the folder's group). A file that replaces another keeps that
// file's mode, owner (where allowed) and group, so what an administrator set once stays.
unsigned NewFileMode(const std::filesystem::path& folder);
unsigned NewFolderMode(const std::filesystem::path& parent);
// Gives the open descriptor fd (a file just created) the mode, owner and group of existing when that
// exists, else NewFileMode of its folder; the owner and group only as far as the process may set them.
// Returns 0 or the errno of a failing chmod.
int TakeModeOf(int fd, const std::filesystem::path& existing);
// Creates one folder with NewFolderMode of its parent, exactly (umask ignored). 0, or the errno (EEXIST for
// an existing one).
int MakeFolder(const std::filesystem::path& folder);
// Creates folder and every missing parent (the parents as MakeFolder would, too). 0 or the errno.
int MakeFolders(const std::filesystem::path& folder);
// Copies the regular file source to target through a temporary file beside it, flushed to disk and renamed
// into place: the target is never left half written. The copy keeps the mode of a target it replaces, else
// takes the source's mode bits. 0, or the errno of the first failure (the temporary file is then removed).
int CopyFileDurably(const std::filesystem::path& source, const std::filesystem::path& target);

// Writes a file through a buffer and flushes it to disk on Finish. Every failure raises as
// RaiseFileSaveError, naming the file (or reportedPath when one is given, for a temporary file that stands
// for it).
class TDurableFileWriter {
public:
    // Creates or truncates the file. It gets the mode, owner and group of the file it will replace
    // (replaces, default reportedPath) when that exists, else NewFileMode of its folder (TakeModeOf).
    explicit TDurableFileWriter(std::filesystem::path path, std::filesystem::path reportedPath = {},
                                std::filesystem::path replaces = {});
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
    // Writes out what is buffered, then piece, taking piece's bytes over without copying them; piece comes
    // back empty (holding a spent buffer's memory, for the caller to fill again).
    void AppendPiece(std::string& piece);
    // Writes what is buffered, flushes the file to disk and closes it.
    void Finish();
    // From now on what is written out goes on to the disk at once, in steps of a quarter megabyte of which
    // at most two are under way: a large file never holds more than about a buffer of unwritten data, so
    // its Finish is short and other files' flushes meanwhile (a journal's commits) do not queue behind the
    // whole file.
    void WriteBehind() { writeBehind_ = true; }
    // From now on a full buffer is written out by a thread while the caller fills the next one, so
    // composing the text and the kernel taking it overlap; a write's failure raises from the next Flush or
    // Finish.
    void WriteWhileComposing() { pipelined_ = true; }
    // Bytes appended so far.
    uint64_t Size() const { return written_ + buffer_.size(); }
    const std::filesystem::path& Path() const { return path_; }

private:
    static constexpr size_t kBufferSize = 1 << 20;
    void Flush();
    // Writes bytes at offset at (WriteBehind's pacing included); 0 or the errno.
    int WriteOut(const std::string& bytes, uint64_t at);
    // Waits for the buffer being written by the thread; raises its failure.
    void WaitForWrite();
    [[noreturn]] void Raise(int error) const;

    std::filesystem::path path_;
    std::filesystem::path reportedPath_;
    int fd_ = -1;
    std::string buffer_;
    uint64_t written_ = 0;
    bool writeBehind_ = false;
    bool pipelined_ = false;
    std::string inFlight_;        // the buffer the thread writes
    std::future<int> writing_;
    uint64_t behindFrom_ = 0;  // the start of the bytes whose write to disk was started and not waited for
};

// Flushes a directory's entries to disk, so the files created or renamed in it survive a crash. A file
// system that cannot flush a directory (EINVAL, ENOTSUP) makes them as durable as it can; any other
// failure raises as RaiseFileSaveError naming the directory.
void SyncDirectory(const std::filesystem::path& directory);
// SyncDirectory of the folder holding file (the working directory for a bare name), naming file in an error.
void SyncFolderOf(const std::filesystem::path& file);

}  // namespace tulma
