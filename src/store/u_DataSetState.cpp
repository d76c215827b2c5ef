/*
 * Identifies a set of tables by random ids, keeps those ids with a journal sequence in a small XML
 * file, and decides from them whether a change journal continues the tables. A state starts in
 * New, goes to disk through ToXml and WriteInto, and comes back through Read, which hands the text
 * to Parse. JournalRecordsHeld then compares the parsed state with the owner and sequence range of
 * a journal. An absent state file is a normal result, nullopt, while a damaged one raises, so the
 * two are never confused.
 */
#include "store/u_DataSetState.h"

#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_ChangeJournal.h"

namespace tulma {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

[[noreturn]] void RaiseDamaged(const std::filesystem::path& path) {
    throw Exception("Soubor stavu dat " + path.string() +
                    " je poškozen; obnovte data ze zálohy příkazem „tulma-admin restore“.");
}

}  // namespace

bool TDataSetId::IsNone() const {
    for (unsigned char b : Bytes)
        if (b != 0) return false;
    return true;
}

// The high half of a byte comes first, so the byte 10 is written as "0a"; FromText reads the pairs
// in the same order.
std::string TDataSetId::Text() const {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : Bytes) {
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

std::optional<TDataSetId> TDataSetId::FromText(std::string_view text) {
    // The exact length keeps the index 2 * i + 1 below within the text, as its largest value is
    // 31.
    if (text.size() != 32) return std::nullopt;
    TDataSetId id;
    for (size_t i = 0; i < 16; ++i) {
        const int high = HexDigit(text[2 * i]);
        const int low = HexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        // For example "a7" gives 10 * 16 + 7 = 167.
        id.Bytes[i] = static_cast<unsigned char>(high * 16 + low);
    }
    return id;
}

TDataSetId TDataSetId::Random() {
    TDataSetId id;
    size_t filled = 0;
    // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so the loop
    // continues from what is already filled.
    while (filled < id.Bytes.size()) {
        const ssize_t got = ::getrandom(id.Bytes.data() + filled, id.Bytes.size() - filled, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<size_t>(got);
    }
    // When the system call fails, the whole id is drawn again from random_device, including bytes
    // already filled.
    if (filled < id.Bytes.size()) {
        std::random_device device;
        for (auto& b : id.Bytes) b = static_cast<unsigned char>(device());
    }
    // Sixteen zero bytes would read as "no identity", so that one outcome is altered to keep a new
    // id distinct from none.
    if (id.IsNone()) id.Bytes[0] = 1;
    return id;
}

// Nothing needs XML escaping here, because the inserted values consist only of hexadecimal and
// decimal digits.
std::string TDataSetState::ToXml() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<tulma-state>\n\t<data-set>" + DataSet.Text() +
           "</data-set>\n\t<journal>" + Journal.Text() + "</journal>\n\t<journal-sequence>" +
           std::to_string(Sequence) + "</journal-sequence>\n</tulma-state>\n";
}

TDataSetState TDataSetState::Parse(std::string_view text, const std::filesystem::path& path) {
    TXmlDocument document;
    if (!document.LoadFromMemory(text) || !document.Root() || document.Root().Tag() != "tulma-state")
        RaiseDamaged(path);
    std::optional<TDataSetId> dataSet;
    std::optional<TDataSetId> journal;
    // -1 marks a sequence that is absent or unreadable; 0 cannot serve, since it is a valid
    // sequence meaning no record is held yet.
    int64_t sequence = -1;
    // The elements may come in any order and unknown ones are ignored; of a repeated element the
    // last one counts.
    for (TXmlElement key = document.Root().FirstChild(); key; key = key.NextSibling()) {
        if (key.HasTag("data-set")) dataSet = TDataSetId::FromText(Trim(key.Content()));
        else if (key.HasTag("journal")) journal = TDataSetId::FromText(Trim(key.Content()));
        else if (key.HasTag("journal-sequence")) sequence = StrToInt64Default(Trim(key.Content()), -1);
    }
    if (!dataSet || dataSet->IsNone() || !journal || journal->IsNone() || sequence < 0) RaiseDamaged(path);
    return {*dataSet, *journal, static_cast<uint64_t>(sequence)};
}

std::optional<TDataSetState> TDataSetState::Read(const std::filesystem::path& path) {
    std::error_code error;
    // symlink_status does not follow links, so a symbolic link in place of the state file is
    // refused below as not being a regular file.
    const auto status = std::filesystem::symlink_status(path, error);
    if (error || status.type() == std::filesystem::file_type::not_found) {
        // Only true absence gives nullopt. Another error, such as a denied directory, must raise,
        // or the tables would be taken for ones that have no state.
        if (error && error != std::errc::no_such_file_or_directory)
            throw Exception("Soubor stavu dat " + path.string() + " nelze přečíst: " + SystemErrorText(error.value()) + ".");
        return std::nullopt;
    }
    if (status.type() != std::filesystem::file_type::regular) RaiseDamaged(path);
    std::string text;
    {
        FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            // The file may disappear between the status check and the opening; that counts as
            // absent too.
            if (errno == ENOENT) return std::nullopt;
            throw Exception("Soubor stavu dat " + path.string() + " nelze přečíst: " + SystemErrorText(errno) + ".");
        }
        // Reading stops once 65536 bytes are held, so an oversized file cannot fill the memory;
        // Parse judges whatever was read.
        char buffer[4096];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0 && text.size() < (1 << 16)) text.append(buffer, got);
        std::fclose(file);
    }
    return Parse(text, path);
}

void TDataSetState::WriteInto(const std::filesystem::path& dataDir) const {
    const std::filesystem::path path = dataDir / FileName;
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    try {
        TDurableFileWriter writer(temporary, path);
        writer.Append(ToXml());
        writer.Finish();
        // The temporary file lies in the same directory, so the rename replaces the old state in
        // one step and a reader finds either the old or the new file. Finish has to come before
        // it.
        if (::rename(temporary.c_str(), path.c_str()) != 0) RaiseFileSaveError(path, errno);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The rename itself survives a power loss only after the directory is flushed. This runs
    // outside the try block because the temporary name no longer exists by then.
    SyncDirectory(dataDir);
}

TDataSetState TDataSetState::New() { return {TDataSetId::Random(), TDataSetId::Random(), 0}; }

uint64_t JournalRecordsHeld(const std::optional<TDataSetState>& state, const TJournalContents& journal,
                            uint64_t inFlight, const std::filesystem::path& dataDir) {
    if (!journal.Exists || journal.Records.empty()) return inFlight;
    const uint64_t base = journal.BaseSequence;
    // Example with held 40: with no checkpoint in flight the journal must begin exactly at 41.
    // With one in flight, base 30 and next 41 also fit, because records 30 to 40 are skipped as
    // already held; base 42 fails, as record 41 would be missing.
    const uint64_t next = journal.NextSequence();
    // While a checkpoint is unfinished its files hold the journal through inFlight; the journal, not yet
    // emptied, begins at or before the record after it.
    auto continues = [&](uint64_t held) { return inFlight != 0 ? base <= held + 1 && held + 1 <= next : base == held + 1; };
    // The checks run from the data set to the journal to the sequence, because sequence numbers
    // can be compared only within one and the same journal. The first mismatch supplies the reason
    // in the message.
    std::string reason;
    if (journal.Owner.IsNone()) {
        if (!state) return inFlight;
        // An older program's journal beside tables that have a state: only the upgrading checkpoint in
        // flight has them side by side.
        if (inFlight != 0 && state->Sequence == inFlight && continues(state->Sequence)) return state->Sequence;
        reason = "deník je ze starší verze programu než tabulky";
    } else if (!state) {
        reason = std::string("k tabulkám chybí soubor stavu ") + TDataSetState::FileName +
                 ", jsou tedy starší než deník (zřejmě obnovené ze zálohy)";
    } else if (journal.Owner.DataSet != state->DataSet) {
        reason = "deník patří k jiným datům";
    } else if (journal.Owner.Journal != state->Journal) {
        reason = "deník patří k jiné kopii těchto dat (jiný počítač, jiná záloha nebo dřívější stav)";
    } else if (!continues(state->Sequence)) {
        reason = "tabulky obsahují změny do č. " + std::to_string(state->Sequence) + ", deník začíná změnou č. " +
                 std::to_string(base);
    } else {
        return state->Sequence;
    }
    throw Exception("Deník změn " + (dataDir / TChangeJournal::FileName).string() + " nepatří k tabulkám v adresáři " +
                    dataDir.string() + " (" + reason + "), proto se nepoužije. Tabulky ze zálohy obnovte příkazem "
                    "„tulma-admin restore ZÁLOHA " + dataDir.string() + "“, který deník odloží; jinak deník "
                    "přejmenujte (jeho změny se nepoužijí) a postupujte dle manuálu, kap. Řešení problémů.");
}

}  // namespace tulma
