// The state of a data directory's tables ("tulma-state.xml" beside the table files): which data set they
// are, which change journal continues them and the last journal record they hold, so a journal is applied
// only to the tables it was written for (never to a restored backup, a sibling copy, or twice).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

struct TJournalContents;

// A random 128-bit identity; all zeros stands for none.
struct TDataSetId {
    std::array<unsigned char, 16> Bytes{};

    bool IsNone() const;
    // 32 lower-case hexadecimal digits.
    std::string Text() const;
    // The identity of exactly 32 hexadecimal digits, else nullopt.
    static std::optional<TDataSetId> FromText(std::string_view text);
    // A new identity from the system's random source.
    static TDataSetId Random();
    bool operator==(const TDataSetId&) const = default;
};

// Whom a journal belongs to: its data set and the journal (one writing session's) identity.
struct TJournalOwner {
    TDataSetId DataSet;
    TDataSetId Journal;
    bool IsNone() const { return DataSet.IsNone(); }
    bool operator==(const TJournalOwner&) const = default;
};

struct TDataSetState {
    static constexpr const char* FileName = "tulma-state.xml";

    TDataSetId DataSet;    // made when the data set is made, kept by every checkpoint and copy
    TDataSetId Journal;    // the journal that continues these tables; a new one at each writing start
    uint64_t Sequence = 0;  // the last journal record the table files hold (0: none yet)

    TJournalOwner Owner() const { return {DataSet, Journal}; }
    // The file's text: root "tulma-state" with "data-set", "journal" and "journal-sequence".
    std::string ToXml() const;
    // The state of a file's text; raises Exception naming path when it is not a complete state.
    static TDataSetState Parse(std::string_view text, const std::filesystem::path& path);
    // The state file at path, nullopt when there is none; raises Exception naming the file when it cannot
    // be read or is damaged.
    static std::optional<TDataSetState> Read(const std::filesystem::path& path);
    // Writes the state file of dataDir on its own: a temporary file flushed and renamed into place, the
    // folder flushed; it keeps the mode and group of the file it replaces. Raises Exception naming the file.
    void WriteInto(const std::filesystem::path& dataDir) const;
    // A new data set: new identities, sequence 0.
    static TDataSetState New();
    bool operator==(const TDataSetState&) const = default;
};

// The journal sequence through which the table files in state already hold journal's records (records up
// to it are skipped, the later ones applied), or raises Exception with one Czech line naming the journal
// and what to do when the journal does not continue these tables. inFlight is the journal sequence of an
// unfinished checkpoint (0 for none); state is then the state that checkpoint writes. A journal without
// records never raises (there is nothing in it to apply). A journal of the first format (no owner) beside
// tables without a state file is applied as before: the upgrade of an older data directory.
uint64_t JournalRecordsHeld(const std::optional<TDataSetState>& state, const TJournalContents& journal,
                            uint64_t inFlight, const std::filesystem::path& dataDir);

}  // namespace tulma
