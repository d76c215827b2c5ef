// The append-only change journal of a data directory ("tulma-journal.bin"): every commit is one record
// appended and flushed to disk, so a commit costs its own size instead of the size of the tables it touches.
//
// File layout (integers little-endian):
//   header, 64 bytes: "TULMAJNL", version u32 = 2, reserved u32 = 0, base sequence u64 (the sequence number
//     of the first record), the owner: data set identity (16 bytes) and journal identity (16 bytes) as the
//     state file of the tables names them (u_DataSetState.h), CRC-32 u32 of the 56 bytes before it,
//     reserved u32 = 0;
//   records, each starting at a multiple of 8: magic u32 "TJR1", payload length u32, sequence u64,
//     CRC-32 u32 of (length, sequence, payload), reserved u32 = 0, payload, zero padding to a multiple of 8;
//   zero bytes up to the end of the file (space allocated ahead, so an append changes no file size).
// Version 1 (older programs) has a 32-byte header without the owner: base sequence at 16, CRC-32 of the 24
// bytes before it at 24; it is read, and appended to, as it stands.
// Sequence numbers rise by one from record to record and never restart within a data set: a journal made
// after a checkpoint begins after the last record the tables hold. The
// records that count are those from the header on whose magic, length, checksum and sequence are right;
// the first record that is not ends them (a torn tail of an append the program did not finish). A valid
// record further on means damage, not a torn tail, and reading raises.
// The header is only ever written whole into a new file that is then renamed into place.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/u_DataSetState.h"

namespace tulma {

// A moment of an append or of emptying the journal, reported to the fault hook right after it happened.
enum class TJournalStepKind { SpaceAllocated, RecordWritten, RecordSynced, JournalReplaced };

// Called after every step (tests inject faults with it). An exception derived from std::exception is a
// failure the journal handles (it undoes the partial record and raises); any other exception stands for the
// process dying at that moment and passes through with nothing undone.
using TJournalFaultHook = std::function<void(TJournalStepKind)>;

struct TJournalRecord {
    uint64_t Sequence = 0;
    std::string Payload;
};

// What a read of the journal found.
struct TJournalContents {
    bool Exists = false;
    uint32_t Version = 0;                // of the header; 1 has no owner
    TJournalOwner Owner;                 // none in version 1
    uint64_t BaseSequence = 1;           // the sequence of the first record
    std::vector<TJournalRecord> Records;
    uint64_t ValidEnd = 0;               // the byte offset just after the last valid record
    uint64_t FileSize = 0;
    bool TornTail = false;               // bytes after ValidEnd that are not zero
    uint64_t NextSequence() const { return Records.empty() ? BaseSequence : Records.back().Sequence + 1; }
};

class TChangeJournal {
public:
    static constexpr const char* FileName = "tulma-journal.bin";
    static constexpr size_t HeaderSize = 64;        // version 2, the one written
    static constexpr size_t Version1HeaderSize = 32;
    static constexpr size_t RecordHeaderSize = 24;

    // Reads the journal of dataDir without changing anything; Exists false when there is none. Raises
    // Exception naming the journal when it is not a regular file, cannot be read, has a damaged header or a
    // damaged record followed by valid ones.
    static TJournalContents Read(const std::filesystem::path& dataDir);
    // The same from the journal the caller holds open as fd (-1: there is none).
    static TJournalContents ReadOpened(const std::filesystem::path& dataDir, int fd);
    // Opens the journal of dataDir for ReadOpened: -1 when there is none; raises as Read.
    static int OpenForReading(const std::filesystem::path& dataDir);

    // A journal for appending, not yet opened.
    explicit TChangeJournal(std::filesystem::path dataDir, TJournalFaultHook faultHook = {});
    ~TChangeJournal();
    TChangeJournal(const TChangeJournal&) = delete;
    TChangeJournal& operator=(const TChangeJournal&) = delete;

    // Takes up the journal as read: appends go after contents.ValidEnd with contents.NextSequence(); a torn
    // tail is cut off on disk first. With no journal on disk, the first append creates one whose first
    // sequence is nextSequence (the files' state is never older than that).
    // An existing journal keeps its owner; a new one is made with the owner of SetOwner.
    void Open(const TJournalContents& contents, uint64_t nextSequence = 1);
    void SetFaultHook(TJournalFaultHook hook) { faultHook_ = std::move(hook); }
    // The owner every header written from now on names (none: a version 1 header, for an older directory
    // until its first checkpoint).
    void SetOwner(const TJournalOwner& owner) { owner_ = owner; }
    const TJournalOwner& Owner() const { return owner_; }

    // Appends one record with payload and flushes it to disk: when Append returns, the record is durable.
    // Any failure raises Exception naming the journal and leaves no trace of the record (its bytes are
    // zeroed again), so the journal holds exactly the records before it.
    uint64_t Append(std::string_view payload);
    // Makes the file of a journal that has none yet (an empty journal, its space allocated), so the first
    // Append does not pay for it; nothing when it has one.
    void Prepare() {
        if (fd_ < 0) Rewrite(nextSequence_, {});
    }
    // Replaces the journal by an empty one whose first record will be nextSequence (a new file renamed into
    // place, so a crash leaves either the old or the empty journal).
    void Empty(uint64_t nextSequence);
    // Replaces the journal, the same way, by one holding exactly records (consecutive from baseSequence).
    void Rewrite(uint64_t baseSequence, const std::vector<TJournalRecord>& records);
    // Deletes the journal file (a clean exit after its records are in the table files).
    void Remove();

    uint64_t NextSequence() const { return nextSequence_; }
    uint64_t RecordCount() const { return recordCount_; }
    uint64_t UsedBytes() const { return end_; }
    const std::filesystem::path& Path() const { return path_; }

    // The CRC-32 (IEEE) of bytes, continuing from crc.
    static uint32_t Crc32(std::string_view bytes, uint32_t crc = 0);

private:
    void Report(TJournalStepKind kind) const;
    void Close() noexcept;
    void EnsureSpace(uint64_t bytes);

    std::filesystem::path dataDir_;
    std::filesystem::path path_;
    TJournalFaultHook faultHook_;
    TJournalOwner owner_;
    int fd_ = -1;
    uint64_t end_ = 0;        // where the next record goes
    uint64_t allocated_ = 0;  // the file's size
    uint64_t nextSequence_ = 1;
    uint64_t recordCount_ = 0;
};

}  // namespace tulma
