// The crash-safe commit of several table files at once: every file of a commit becomes current together,
// or none does, whatever moment the program is killed or the machine loses power.
//
// How a commit runs in the data directory:
//   1. each changed file's new content goes to "<File>.new" and is flushed to disk (fsync);
//   2. the directory is flushed, so those files exist on disk;
//   3. the commit record "tulma-commit.xml", listing each file with its byte size, is written to a
//      temporary file, flushed, renamed into place and the directory flushed: from this moment the commit
//      counts as done;
//   4. each "<File>.new" is renamed over "<File>"; the directory is flushed;
//   5. the commit record is deleted and the directory flushed.
// Recovery, before the next load that may write: a commit record means step 3 was reached, so every
// listed "<File>.new" still present is renamed over its file (roll forward) and the record is deleted; no
// record means the commit never counted, so stray "<File>.new" files are deleted (roll back). A directory
// with no commit in flight holds only the ordinary table files, in their ordinary format.
// Read-only loading never recovers: it reads each file of an unfinished commit from "<File>.new" while
// that exists, which is exactly the state recovery will produce.
// A checkpoint of the change journal is such a commit whose record also names the journal sequence the
// files now hold ("journal-sequence"); the journal is emptied after the renames and before the record is
// deleted, so while the record exists, journal records up to that sequence are already in the files.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_FileIo.h"

namespace tulma {

// A moment of a commit, reported to the fault hook right after it has happened.
// The last four are the steps of appending a record to the change journal (and of replacing the journal),
// reported through the same hook by the data store.
enum class TCommitStepKind {
    FileStaged, StagedFilesSynced, RecordWritten, FileRenamed, RenamesSynced, JournalEmptied, RecordDeleted,
    JournalSpaceAllocated, JournalRecordWritten, JournalRecordSynced, JournalReplaced
};

// FileStaged: a table's new content is staged, in "<File>.new" by a checkpoint, in the journal record being
// built by a commit.
struct TCommitStep {
    TCommitStepKind Kind;
    std::string FileName;  // the table file for FileStaged and FileRenamed, empty otherwise
};

// Called after every step of a commit (tests inject faults with it). An exception derived from
// std::exception is a failure the commit handles (it cleans up or finishes and then raises or returns);
// any other exception stands for the process dying at that moment: it passes through and nothing is
// cleaned up.
using TCommitFaultHook = std::function<void(const TCommitStep&)>;

// Where each file of the committed state lies: the staged "<File>.new" of an unfinished commit, else the
// file itself.
class TCommittedView {
public:
    std::filesystem::path PathOf(const std::filesystem::path& dataDir, const std::string& fileName) const;
    bool CommitInFlight() const { return inFlight_; }
    // The journal sequence an unfinished checkpoint's files hold; 0 when none is in flight.
    uint64_t JournalSequence() const { return journalSequence_; }

private:
    friend class TCommitJournal;
    std::map<std::string, std::filesystem::path> staged_;
    bool inFlight_ = false;
    uint64_t journalSequence_ = 0;
};

// Called once the files of a commit are in place and before its record is deleted, with the journal
// sequence the record names (0 for none): a checkpoint empties the change journal here.
using TBeforeRecordDeleted = std::function<void(uint64_t journalSequence)>;

// One commit in one data directory. Stage every file, then Complete; a journal destroyed without
// Complete leaves the directory to recovery.
class TCommitJournal {
public:
    static constexpr const char* RecordFileName = "tulma-commit.xml";
    static constexpr const char* StagedSuffix = ".new";

    explicit TCommitJournal(std::filesystem::path dataDir, TCommitFaultHook faultHook = {});
    const std::filesystem::path& DataDir() const { return dataDir_; }
    // Makes this commit a checkpoint whose files hold the change journal up to sequence.
    void SetJournalSequence(uint64_t sequence) { journalSequence_ = sequence; }

    // Writes the new content of fileName (a plain name in the data directory) to "<fileName>.new" through
    // produce, and flushes it to disk. Raises Exception naming the file on failure; the staged files are
    // then removed and the commit is over.
    void Stage(const std::string& fileName, const std::function<void(TDurableFileWriter&)>& produce);
    // Makes every staged file current at once: flushes the directory, writes the commit record, renames the
    // staged files over their files and deletes the record. A failure before the commit record is on disk
    // removes the staged files and raises: the old files stay current. A failure after it finishes the
    // commit by recovery; only when that fails too does it raise, and the next recovery finishes it.
    void Complete(const TBeforeRecordDeleted& beforeRecordDeleted = {});

    // Finishes an unfinished commit (roll forward) or removes the staged files of one that never counted
    // (roll back); knownFiles are the file names whose stray "<name>.new" may be removed. Raises Exception
    // when the commit record cannot be read or a staged file does not have the size the record gives.
    static void Recover(const std::filesystem::path& dataDir, const std::vector<std::string>& knownFiles,
                        const TBeforeRecordDeleted& beforeRecordDeleted = {});
    // The committed state as recovery would leave it, without changing anything. Raises as Recover.
    static TCommittedView ReadCommittedView(const std::filesystem::path& dataDir);
    static bool CommitInFlight(const std::filesystem::path& dataDir);

private:
    struct TStaged {
        std::string FileName;
        uint64_t Size;
    };
    void Report(TCommitStepKind kind, const std::string& fileName = {}) const;
    void RemoveStaged() noexcept;
    void WriteRecord();

    std::filesystem::path dataDir_;
    TCommitFaultHook faultHook_;
    std::vector<TStaged> staged_;
    uint64_t journalSequence_ = 0;
};

}  // namespace tulma
