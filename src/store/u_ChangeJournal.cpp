/*
 * Appends numbered records to one binary file and uses checksums to tell finished records from
 * broken ones. ReadOpened walks the file from its header, takes records until one fails, and tells
 * a half-written end from real damage. Open takes over what was read, Append writes at end_ into
 * space already filled with zeros, and Rewrite builds a whole new file beside the old one and
 * renames it into place. The members fd_, end_, allocated_ and nextSequence_ must change together;
 * an fd_ of -1 means no file is open, and Append then makes one first.
 */
#include "store/u_ChangeJournal.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"

namespace tulma {
namespace {

constexpr char kMagic[8] = {'T', 'U', 'L', 'M', 'A', 'J', 'N', 'L'};
constexpr uint32_t kVersion = 2;
constexpr uint32_t kRecordMagic = 0x3152'4A54;  // "TJR1" read as little-endian
constexpr uint64_t kAllocationStep = uint64_t{1} << 20;
// Both header sizes (32 and 64) are multiples of this too, so the search in ReadOpened can step by
// 8 and still meet every possible record start.
constexpr size_t kAlignment = 8;

void PutU32(char* at, uint32_t value) {
    // Shifting byte by byte gives the same file on a host of any byte order: 0x31524A54 is stored
    // as 54 4A 52 31.
    for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
void PutU64(char* at, uint64_t value) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}
uint32_t GetU32(const char* at) {
    uint32_t value = 0;
    // Starts at the highest byte. Without the unsigned cast a byte such as 0xFF could be
    // sign-extended and overwrite the bits gathered before it.
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}
uint64_t GetU64(const char* at) {
    uint64_t value = 0;
    for (int i = 7; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(at[i]);
    return value;
}

// Rounds up to a multiple of 8 and leaves exact multiples alone: a 24-byte record header with 5
// bytes of payload is 29 and becomes 32.
uint64_t Aligned(uint64_t size) { return (size + kAlignment - 1) / kAlignment * kAlignment; }

// The owner alone picks the format: without one the short version 1 header is written. Each
// checksum covers all bytes before it, so it has to be computed after the other fields are filled
// in.
std::string Header(uint64_t baseSequence, const TJournalOwner& owner) {
    if (owner.IsNone()) {
        std::string header(TChangeJournal::Version1HeaderSize, '\0');
        std::memcpy(header.data(), kMagic, sizeof kMagic);
        PutU32(header.data() + 8, 1);
        PutU64(header.data() + 16, baseSequence);
        PutU32(header.data() + 24, TChangeJournal::Crc32(std::string_view(header.data(), 24)));
        return header;
    }
    std::string header(TChangeJournal::HeaderSize, '\0');
    std::memcpy(header.data(), kMagic, sizeof kMagic);
    PutU32(header.data() + 8, kVersion);
    PutU64(header.data() + 16, baseSequence);
    std::memcpy(header.data() + 24, owner.DataSet.Bytes.data(), 16);
    std::memcpy(header.data() + 40, owner.Journal.Bytes.data(), 16);
    PutU32(header.data() + 56, TChangeJournal::Crc32(std::string_view(header.data(), 56)));
    return header;
}

// The checksum of a record: its length and sequence fields, then its payload.
uint32_t RecordChecksum(const char* lengthAndSequence, std::string_view payload) {
    // The 12 bytes are the length (4) and the sequence (8). The record magic is left out because
    // RecordAt compares it directly. The first result seeds the second call, which gives the
    // checksum of both parts as if they lay side by side.
    return TChangeJournal::Crc32(payload, TChangeJournal::Crc32(std::string_view(lengthAndSequence, 12)));
}

// The record at offset when it is complete and right and has the expected sequence; its size in the file
// (padding included) goes to size. expected 0 accepts any sequence.
bool RecordAt(std::string_view bytes, uint64_t offset, uint64_t expected, TJournalRecord* record, uint64_t& size) {
    // This check comes first because the subtraction in the length test below would wrap around if
    // the header did not fit.
    if (offset + TChangeJournal::RecordHeaderSize > bytes.size()) return false;
    const char* at = bytes.data() + offset;
    if (GetU32(at) != kRecordMagic) return false;
    const uint32_t length = GetU32(at + 4);
    const uint64_t sequence = GetU64(at + 8);
    if (expected != 0 && sequence != expected) return false;
    // The length comes from the file and is not yet covered by a verified checksum, so it is held
    // against the bytes that are left before a view of the payload is made.
    if (length > bytes.size() - offset - TChangeJournal::RecordHeaderSize) return false;
    std::string_view payload(at + TChangeJournal::RecordHeaderSize, length);
    if (RecordChecksum(at + 4, payload) != GetU32(at + 16)) return false;
    size = Aligned(TChangeJournal::RecordHeaderSize + length);
    if (record != nullptr) {
        record->Sequence = sequence;
        record->Payload.assign(payload);
    }
    return true;
}

[[noreturn]] void RaiseDamaged(const std::filesystem::path& path, const std::string& why) {
    throw Exception("Deník změn " + path.string() + " je poškozen: " + why + ".");
}

int OpenJournal(const std::filesystem::path& path) {
    // O_NONBLOCK keeps the open from hanging when a FIFO lies under this name; ReadWhole then
    // refuses anything but a regular file. O_NOFOLLOW makes a symbolic link fail with ELOOP, which
    // gets its own message below.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd >= 0) return fd;
    if (errno == ENOENT) return -1;
    if (errno == ELOOP) throw Exception("Deník změn " + path.string() + " je symbolický odkaz, nelze jej použít.");
    throw Exception("Deník změn " + path.string() + " nelze přečíst: " + SystemErrorText(errno) + ".");
}

std::string ReadWhole(const std::filesystem::path& path, int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw Exception("Deník změn " + path.string() + " není obyčejný soubor.");
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    size_t filled = 0;
    while (filled < bytes.size()) {
        ssize_t got = ::pread(fd, bytes.data() + filled, bytes.size() - filled, static_cast<off_t>(filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw Exception("Deník změn " + path.string() + " nelze přečíst: " + SystemErrorText(errno) + ".");
        // The file became shorter after fstat. The resize below then keeps just what was read, so
        // callers do not take the unread rest for zeros of the file.
        if (got == 0) break;
        filled += static_cast<size_t>(got);
    }
    bytes.resize(filled);
    return bytes;
}

}  // namespace

// The inversion at the start undoes the one at the end of the previous call, so Crc32(b, Crc32(a))
// equals the checksum of a followed by b. The table holds the effect of each byte value and is
// built once, on the first call.
uint32_t TChangeJournal::Crc32(std::string_view bytes, uint32_t crc) {
    static const std::array<uint32_t, 256> kTable = [] {
        std::array<uint32_t, 256> table{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB8'8320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        return table;
    }();
    crc = ~crc;
    for (char ch : bytes) crc = kTable[(crc ^ static_cast<unsigned char>(ch)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

int TChangeJournal::OpenForReading(const std::filesystem::path& dataDir) { return OpenJournal(dataDir / FileName); }

TJournalContents TChangeJournal::Read(const std::filesystem::path& dataDir) {
    const int fd = OpenForReading(dataDir);
    // ReadOpened leaves the descriptor open for its caller, so this closes it, also when reading
    // raises.
    struct TCloser {
        int fd;
        ~TCloser() {
            if (fd >= 0) ::close(fd);
        }
    } closer{fd};
    return ReadOpened(dataDir, fd);
}

TJournalContents TChangeJournal::ReadOpened(const std::filesystem::path& dataDir, int fd) {
    const std::filesystem::path path = dataDir / FileName;
    TJournalContents contents;
    if (fd < 0) return contents;
    contents.Exists = true;
    const std::string bytes = ReadWhole(path, fd);
    contents.FileSize = bytes.size();
    // The size test guards the comparison and the reads of the version and the base sequence,
    // which lie within the first 32 bytes of both formats.
    if (bytes.size() < Version1HeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0)
        RaiseDamaged(path, "chybí nebo nesouhlasí jeho hlavička");
    contents.Version = GetU32(bytes.data() + 8);
    if (contents.Version != 1 && contents.Version != kVersion) RaiseDamaged(path, "neznámá verze formátu");
    // The version has to be read before its checksum can be verified, since it decides where the
    // checksum lies: at 24 for a 32-byte header, at 56 for a 64-byte one.
    const size_t headerSize = contents.Version == 1 ? Version1HeaderSize : HeaderSize;
    const size_t checked = headerSize - 8;
    if (bytes.size() < headerSize || GetU32(bytes.data() + checked) != Crc32(std::string_view(bytes.data(), checked)))
        RaiseDamaged(path, "chybí nebo nesouhlasí jeho hlavička");
    contents.BaseSequence = GetU64(bytes.data() + 16);
    if (contents.Version != 1) {
        std::memcpy(contents.Owner.DataSet.Bytes.data(), bytes.data() + 24, 16);
        std::memcpy(contents.Owner.Journal.Bytes.data(), bytes.data() + 40, 16);
        // Header writes version 2 only for a journal with an owner, so an empty owner here
        // contradicts the format even when the checksum fits.
        if (contents.Owner.IsNone()) RaiseDamaged(path, "chybí nebo nesouhlasí jeho hlavička");
    }
    uint64_t offset = headerSize;
    uint64_t size = 0;
    for (;;) {
        TJournalRecord record;
        // NextSequence moves on with each record pushed, so a record that is intact but out of
        // order ends the walk as well. Space allocated ahead ends it too, as zeros do not match
        // the record magic.
        if (!RecordAt(bytes, offset, contents.NextSequence(), &record, size)) break;
        contents.Records.push_back(std::move(record));
        offset += size;
    }
    contents.ValidEnd = offset;
    for (uint64_t i = offset; i < bytes.size(); ++i) {
        if (bytes[i] != '\0') {
            contents.TornTail = true;
            break;
        }
    }
    // A torn append only ever damages the last record; a complete later record means the journal itself
    // was damaged, and dropping what follows would lose commits.
    if (contents.TornTail) {
        const uint64_t expected = contents.NextSequence();
        // The length of the broken record cannot be relied on, so every aligned position after it
        // is tried. Only a sequence above the expected one proves a loss: if 7 is unreadable, a
        // whole record 8 raises, while an intact record 5 lying in the tail does not.
        for (uint64_t at = offset + kAlignment; at + RecordHeaderSize <= bytes.size(); at += kAlignment) {
            TJournalRecord later;
            if (RecordAt(bytes, at, 0, &later, size) && later.Sequence > expected)
                RaiseDamaged(path, "záznam " + std::to_string(expected) + " nelze přečíst, ač záznam " +
                                       std::to_string(later.Sequence) + " za ním je celý");
        }
    }
    return contents;
}

TChangeJournal::TChangeJournal(std::filesystem::path dataDir, TJournalFaultHook faultHook)
    : dataDir_(std::move(dataDir)), path_(dataDir_ / FileName), faultHook_(std::move(faultHook)) {}

TChangeJournal::~TChangeJournal() { Close(); }

void TChangeJournal::Close() noexcept {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

void TChangeJournal::Report(TJournalStepKind kind) const {
    if (faultHook_) faultHook_(kind);
}

// The contents must describe the file as it is now, because the offsets are taken from them and
// not checked against the disk again.
void TChangeJournal::Open(const TJournalContents& contents, uint64_t nextSequence) {
    Close();
    recordCount_ = contents.Records.size();
    // Nothing is created yet: fd_ stays -1, and owner_ keeps what SetOwner gave it for the header
    // that Rewrite will write.
    if (!contents.Exists) {
        nextSequence_ = nextSequence;
        end_ = allocated_ = 0;
        return;
    }
    nextSequence_ = contents.NextSequence();
    owner_ = contents.Owner;
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) RaiseFileSaveError(path_, errno);
    end_ = contents.ValidEnd;
    allocated_ = contents.FileSize;
    if (contents.TornTail) {
        // The tail of an append that never finished: cut off, so the next record follows the last good one.
        if (::ftruncate(fd_, static_cast<off_t>(end_)) != 0 || ::fsync(fd_) != 0) RaiseFileSaveError(path_, errno);
        // With no allocated space left after the cut, the next append goes through EnsureSpace and
        // writes fresh zeros first.
        allocated_ = end_;
    }
}

namespace {

// A record as the file holds it: its header, its payload, zero padding.
std::string RecordBytes(uint64_t sequence, std::string_view payload) {
    std::string record(Aligned(TChangeJournal::RecordHeaderSize + payload.size()), '\0');
    PutU32(record.data(), kRecordMagic);
    PutU32(record.data() + 4, static_cast<uint32_t>(payload.size()));
    PutU64(record.data() + 8, sequence);
    PutU32(record.data() + 16, RecordChecksum(record.data() + 4, payload));
    std::memcpy(record.data() + TChangeJournal::RecordHeaderSize, payload.data(), payload.size());
    return record;
}

}  // namespace

// Records are numbered anew from baseSequence; their own Sequence fields are not looked at, so the
// caller has to pass them in order and without gaps.
void TChangeJournal::Rewrite(uint64_t baseSequence, const std::vector<TJournalRecord>& records) {
    const std::filesystem::path temporary = dataDir_ / (std::string(FileName) + ".tmp");
    const std::string header = Header(baseSequence, owner_);
    uint64_t used = header.size();
    uint64_t size = 0;
    try {
        TDurableFileWriter writer(temporary, path_);
        writer.Append(header);
        uint64_t sequence = baseSequence;
        for (const auto& record : records) {
            const std::string bytes = RecordBytes(sequence++, record.Payload);
            writer.Append(bytes);
            used += bytes.size();
        }
        // Adding a full step before dividing always leaves free space: 64 used bytes give a file
        // of 1048576, and exactly 1048576 used bytes give 2097152.
        size = (used + kAllocationStep) / kAllocationStep * kAllocationStep;
        writer.Append(std::string(static_cast<size_t>(size - used), '\0'));
        writer.Finish();
        if (::rename(temporary.c_str(), path_.c_str()) != 0) RaiseFileSaveError(path_, errno);
        // Syncing the directory makes the rename itself durable; syncing the file covers only its
        // content.
        SyncDirectory(dataDir_);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The old descriptor still refers to the file that was replaced, and appends through it would
    // go to a file that no longer has this name.
    Close();
    fd_ = ::open(path_.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
    if (fd_ < 0) RaiseFileSaveError(path_, errno);
    end_ = used;
    allocated_ = size;
    nextSequence_ = baseSequence + records.size();
    recordCount_ = records.size();
    Report(TJournalStepKind::JournalReplaced);
}

void TChangeJournal::EnsureSpace(uint64_t bytes) {
    if (end_ + bytes <= allocated_) return;
    // Rounds the needed end up to a full step: with end_ at 1048560 and a record of 32 bytes,
    // 1048592 are needed and the file grows to 2097152.
    const uint64_t target = (end_ + bytes + kAllocationStep - 1) / kAllocationStep * kAllocationStep;
    const std::string zeros(static_cast<size_t>(target - allocated_), '\0');
    int error = WriteAllAt(fd_, zeros, allocated_);
    if (error == 0 && ::fsync(fd_) != 0) error = errno;
    if (error != 0) {
        // The file keeps the size it had, so a later append tries again from the same place.
        (void)!::ftruncate(fd_, static_cast<off_t>(allocated_));
        RaiseFileSaveError(path_, error);
    }
    // Set only once the zeros and the new size are on disk. Append relies on this when it syncs a
    // record with fdatasync alone.
    allocated_ = target;
    Report(TJournalStepKind::SpaceAllocated);
}

uint64_t TChangeJournal::Append(std::string_view payload) {
    // The length field has 32 bits and RecordBytes narrows the size without a check of its own, so
    // larger payloads must stop here.
    if (payload.size() > UINT32_MAX - RecordHeaderSize) throw Exception("Záznam deníku změn je příliš velký.");
    if (fd_ < 0) Rewrite(nextSequence_, {});
    const uint64_t sequence = nextSequence_;
    const std::string record = RecordBytes(sequence, payload);
    // Stays outside the try block: a failure here comes before any byte of the record is written,
    // so there is nothing to zero.
    EnsureSpace(record.size());
    try {
        if (int error = WriteAllAt(fd_, record, end_)) RaiseFileSaveError(path_, error);
        Report(TJournalStepKind::RecordWritten);
        if (::fdatasync(fd_) != 0) RaiseFileSaveError(path_, errno);
        Report(TJournalStepKind::RecordSynced);
    } catch (const std::exception&) {
        // The record must not count later: its bytes become zeros again, as the space was before.
        const std::string zeros(record.size(), '\0');
        if (WriteAllAt(fd_, zeros, end_) == 0) (void)::fdatasync(fd_);
        throw;
    }
    // The position and the numbering advance only after the sync, so after a failed append the
    // next one reuses the same offset and sequence number.
    end_ += record.size();
    ++nextSequence_;
    ++recordCount_;
    return sequence;
}

void TChangeJournal::Empty(uint64_t nextSequence) { Rewrite(nextSequence, {}); }

void TChangeJournal::Remove() {
    Close();
    // A file that is already gone counts as removed. nextSequence_ is kept, so a later Append
    // makes a new journal that continues the numbering.
    if (::unlink(path_.c_str()) != 0 && errno != ENOENT) RaiseFileSaveError(path_, errno);
    SyncDirectory(dataDir_);
    end_ = allocated_ = 0;
    recordCount_ = 0;
}

}  // namespace tulma
