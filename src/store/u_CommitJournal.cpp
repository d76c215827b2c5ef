/*
 * Replaces several files of a data directory as one commit. Stage writes each new file beside the
 * one it replaces, and Complete writes a record listing them, renames them into place and deletes
 * the record. The record decides the outcome: while it is absent a failure discards the staged
 * files, and once it exists Recover carries the renames through. ReadCommittedView works out the
 * same result without changing the disk, by pointing to staged files that still wait for their
 * rename.
 */
#include "store/u_CommitJournal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"

namespace tulma {
namespace {

std::filesystem::path StagedPath(const std::filesystem::path& dataDir, const std::string& fileName) {
    return dataDir / (fileName + TCommitJournal::StagedSuffix);
}

// A name from the commit record must stay a plain file in the data directory.
bool IsPlainFileName(std::string_view name) {
    // Backslashes are refused along with slashes. A zero byte is refused because the system calls
    // take C strings and would see a shorter name than the one checked here.
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos &&
           name.find('\\') == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void RenameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::rename(from.c_str(), to.c_str()) != 0) RaiseFileSaveError(to, errno);
}

void RemoveFile(const std::filesystem::path& path) {
    // A missing file counts as removed, so a recovery that was interrupted can run again over its
    // own work.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) RaiseFileSaveError(path, errno);
}

struct TRecordEntry {
    std::string FileName;
    uint64_t Size = 0;
};

[[noreturn]] void RaiseDamagedRecord(const std::filesystem::path& dataDir) {
    throw Exception("Nedokončený zápis dat v adresáři " + dataDir.string() + " nelze dokončit: záznam " +
                    TCommitJournal::RecordFileName + " je poškozen.");
}

struct TRecordContents {
    std::vector<TRecordEntry> Entries;
    // Stays 0 when the record has no such element, which is how WriteRecord expresses that no
    // sequence was set.
    uint64_t JournalSequence = 0;
};

// The entries of the commit record; raises when it exists but cannot be read as a whole.
TRecordContents ReadRecord(const std::filesystem::path& dataDir) {
    TXmlDocument document;
    if (!document.LoadFromFile(dataDir / TCommitJournal::RecordFileName)) RaiseDamagedRecord(dataDir);
    TRecordContents contents;
    std::vector<TRecordEntry>& entries = contents.Entries;
    TXmlElement root = document.Root();
    for (TXmlElement file = root.FirstChild(); file; file = file.NextSibling()) {
        if (file.Tag() == "journal-sequence") {
            int64_t sequence = StrToInt64Default(Trim(file.Content()), -1);
            // An unusable number falls back to -1 and is refused together with 0 and negative
            // values.
            if (sequence < 1) RaiseDamagedRecord(dataDir);
            contents.JournalSequence = static_cast<uint64_t>(sequence);
            continue;
        }
        if (file.Tag() != "file") continue;
        TRecordEntry entry;
        bool sized = false;
        for (TXmlElement part = file.FirstChild(); part; part = part.NextSibling()) {
            if (part.Tag() == "name") {
                entry.FileName = std::string(part.Content());
            } else if (part.Tag() == "size") {
                int64_t size = StrToInt64Default(Trim(part.Content()), -1);
                sized = size >= 0;
                // A size of -1 turns into a huge number here, but sized is then false and the
                // entry is refused below.
                entry.Size = static_cast<uint64_t>(size);
            }
        }
        // Checked after all parts are read, so name and size may come in either order, and an
        // entry lacking one of them makes the whole record count as damaged.
        if (!IsPlainFileName(entry.FileName) || !sized) RaiseDamagedRecord(dataDir);
        entries.push_back(std::move(entry));
    }
    return contents;
}

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

// The staged file of an entry, checked against the size the record gives; nullopt when already renamed.
bool StagedFilePresent(const std::filesystem::path& dataDir, const TRecordEntry& entry) {
    std::filesystem::path staged = StagedPath(dataDir, entry.FileName);
    std::error_code error;
    uint64_t size = std::filesystem::file_size(staged, error);
    if (error) return false;
    // A staged file of another size is not the one the commit wrote. Raising leaves the record in
    // place, so the commit stays open instead of being finished with wrong data.
    if (size != entry.Size)
        throw Exception("Nedokončený zápis dat nelze dokončit: soubor " + staged.string() + " nemá velikost " +
                        std::to_string(entry.Size) + " B uvedenou v záznamu " + TCommitJournal::RecordFileName +
                        ".");
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------

std::filesystem::path TCommittedView::PathOf(const std::filesystem::path& dataDir, const std::string& fileName) const {
    auto found = staged_.find(fileName);
    return found != staged_.end() ? found->second : dataDir / fileName;
}

TCommitJournal::TCommitJournal(std::filesystem::path dataDir, TCommitFaultHook faultHook)
    : dataDir_(std::move(dataDir)), faultHook_(std::move(faultHook)) {}

void TCommitJournal::Report(TCommitStepKind kind, const std::string& fileName) const {
    if (faultHook_) faultHook_(TCommitStep{kind, fileName});
}

void TCommitJournal::RemoveStaged() noexcept {
    // Results are ignored, as this runs while another error is being handled and a staged file may
    // not have been created yet.
    for (const auto& staged : staged_) ::unlink(StagedPath(dataDir_, staged.FileName).c_str());
    staged_.clear();
}

void TCommitJournal::Stage(const std::string& fileName, const std::function<void(TDurableFileWriter&)>& produce) {
    if (!IsPlainFileName(fileName)) throw Exception("Neplatný název souboru tabulky: " + fileName);
    try {
        // Listed before the writer creates the file, so RemoveStaged also finds a partly written
        // one. The 0 stands until the real size is known after Finish.
        staged_.push_back({fileName, 0});
        // The new file keeps the mode and group of the one it replaces.
        TDurableFileWriter writer(StagedPath(dataDir_, fileName), {}, dataDir_ / fileName);
        produce(writer);
        writer.Finish();
        staged_.back().Size = writer.Size();
        Report(TCommitStepKind::FileStaged, fileName);
    } catch (const std::exception&) {
        // One failed file gives up the whole commit: the files staged earlier are deleted too, and
        // the caller has to stage them all again.
        RemoveStaged();
        throw;
    }
}

void TCommitJournal::WriteRecord() {
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<commit>\n";
    // A sequence of 0 is left out because ReadRecord treats any written value below 1 as damage.
    if (journalSequence_ != 0) text += "\t<journal-sequence>" + std::to_string(journalSequence_) + "</journal-sequence>\n";
    for (const auto& staged : staged_) {
        text += "\t<file>\n\t\t<name>";
        AppendXmlEscaped(text, staged.FileName);
        text += "</name>\n\t\t<size>" + std::to_string(staged.Size) + "</size>\n\t</file>\n";
    }
    text += "</commit>\n";
    std::filesystem::path temporary = dataDir_ / (std::string(RecordFileName) + ".tmp");
    {
        TDurableFileWriter writer(temporary);
        writer.Append(text);
        writer.Finish();
    }
    // The text is finished under a temporary name first, so a reader finds either a whole record
    // or none. The directory sync after it makes the record durable before the first table file is
    // replaced.
    RenameFile(temporary, dataDir_ / RecordFileName);
    SyncDirectory(dataDir_);
}

void TCommitJournal::Complete(const TBeforeRecordDeleted& beforeRecordDeleted) {
    bool recordWritten = false;
    try {
        // The staged names must be on disk before the record that lists them; otherwise a crash
        // could leave a record whose files are gone.
        SyncDirectory(dataDir_);
        Report(TCommitStepKind::StagedFilesSynced);
        WriteRecord();
        recordWritten = true;
        Report(TCommitStepKind::RecordWritten);
        for (const auto& staged : staged_) {
            RenameFile(StagedPath(dataDir_, staged.FileName), dataDir_ / staged.FileName);
            Report(TCommitStepKind::FileRenamed, staged.FileName);
        }
        // The new files must be in place for good before the callback runs and the record goes,
        // since after that nothing could repeat the renames.
        SyncDirectory(dataDir_);
        Report(TCommitStepKind::RenamesSynced);
        if (beforeRecordDeleted) {
            // The record still exists at this point. If the process ends before it is deleted,
            // Recover calls the callback again with the same sequence, so the callback must
            // tolerate a second run.
            beforeRecordDeleted(journalSequence_);
            Report(TCommitStepKind::JournalEmptied);
        }
        RemoveFile(dataDir_ / RecordFileName);
        SyncDirectory(dataDir_);
        Report(TCommitStepKind::RecordDeleted);
        staged_.clear();
    } catch (const std::exception&) {
        // The flag alone is not enough: WriteRecord can fail in its directory sync after the
        // rename, and then the record is there although recordWritten is still false.
        if (!recordWritten && !Exists(dataDir_ / RecordFileName)) {
            RemoveStaged();
            ::unlink((dataDir_ / (std::string(RecordFileName) + ".tmp")).c_str());
            throw;
        }
        // The commit already counts: finish it, so memory and files agree.
        std::vector<std::string> names;
        for (const auto& staged : staged_) names.push_back(staged.FileName);
        staged_.clear();
        // When this succeeds, Complete returns normally and the first error is dropped, because
        // the commit took effect. If the failure came after the record was deleted, Recover only
        // looks for leftovers under the given names.
        Recover(dataDir_, names, beforeRecordDeleted);
    }
}

void TCommitJournal::Recover(const std::filesystem::path& dataDir, const std::vector<std::string>& knownFiles,
                             const TBeforeRecordDeleted& beforeRecordDeleted) {
    std::filesystem::path record = dataDir / RecordFileName;
    if (Exists(record)) {
        TRecordContents contents = ReadRecord(dataDir);
        // Works from any point of interruption: with three entries and a stop after the first
        // rename, the first has no staged file any more and is skipped, and the other two are
        // renamed now.
        for (const auto& entry : contents.Entries)
            if (StagedFilePresent(dataDir, entry))
                RenameFile(StagedPath(dataDir, entry.FileName), dataDir / entry.FileName);
        // Needed even when nothing was renamed here, as an earlier run may have stopped between
        // its renames and its sync.
        SyncDirectory(dataDir);
        if (beforeRecordDeleted) beforeRecordDeleted(contents.JournalSequence);
        RemoveFile(record);
        SyncDirectory(dataDir);
        return;
    }
    // Without a record the staged files never counted, so they are deleted and the old files stay
    // valid. Only names in knownFiles are looked for; other staged files remain.
    bool removed = false;
    for (const auto& name : knownFiles) {
        std::filesystem::path staged = StagedPath(dataDir, name);
        if (Exists(staged)) {
            RemoveFile(staged);
            removed = true;
        }
    }
    std::filesystem::path temporary = dataDir / (std::string(RecordFileName) + ".tmp");
    if (Exists(temporary)) {
        RemoveFile(temporary);
        removed = true;
    }
    if (removed) SyncDirectory(dataDir);
}

// Entries without a staged file are left out of the map, so PathOf falls back to the plain name,
// where the renamed file already lies. A staged path holds only until a commit or recovery renames
// that file.
TCommittedView TCommitJournal::ReadCommittedView(const std::filesystem::path& dataDir) {
    TCommittedView view;
    if (!Exists(dataDir / RecordFileName)) return view;
    view.inFlight_ = true;
    TRecordContents contents = ReadRecord(dataDir);
    view.journalSequence_ = contents.JournalSequence;
    for (const auto& entry : contents.Entries)
        if (StagedFilePresent(dataDir, entry)) view.staged_[entry.FileName] = StagedPath(dataDir, entry.FileName);
    return view;
}

// The record alone answers this; staged files without one belong to no commit that counts.
bool TCommitJournal::CommitInFlight(const std::filesystem::path& dataDir) { return Exists(dataDir / RecordFileName); }

}  // namespace tulma
