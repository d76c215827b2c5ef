/*
 * Keeps one process-wide set of program settings: defaults first, then overridden key by key from
 * an XML document, and written back as XML on release. Both constructors lead to ReadDocument,
 * which hands the root's children to ApplyKey; a number outside its range leaves the field as it
 * was, while a data directory that is not found raises. A file that exists but fails to load sets
 * a flag that makes WriteSettings refuse. The log level lives in the logger, so reading settings
 * changes that shared state too.
 */
#include "foundation/u_Settings.h"

#include <limits>
#include <optional>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_XmlDocument.h"

namespace tulma {
namespace {

// Also the upper bound for the journal's commit count and idle seconds, not only for the digest
// parameters.
constexpr int64_t kMaxDigestParameter = std::numeric_limits<int32_t>::max();
constexpr int64_t kMinJournalBytes = 64 * 1024;
constexpr int64_t kMaxJournalBytes = int64_t{1} << 32;

// The trimmed text as a decimal integer within [low, high], or nullopt.
std::optional<int64_t> ParseBoundedInteger(std::string_view text, int64_t low, int64_t high) {
    std::string trimmed = Trim(text);
    // The sentinel lies below every low bound passed in this file, so it cannot hide an acceptable
    // value.
    constexpr int64_t kNotANumber = std::numeric_limits<int64_t>::min();
    int64_t value = StrToInt64Default(trimmed, kNotANumber);
    if (value == kNotANumber || value < low || value > high) return std::nullopt;
    return value;
}

// Function-local, so the holder exists from the first call on; it stays empty until GetSettings or
// ResetSettings fills it.
std::unique_ptr<TTULMASettings>& Instance() {
    static std::unique_ptr<TTULMASettings> instance;
    return instance;
}

}  // namespace

TTULMASettings::TTULMASettings(std::filesystem::path settingsFile) : settingsFile_(std::move(settingsFile)) {
    ReadSettings();
}

TTULMASettings::TTULMASettings(const TXmlDocument& document, std::filesystem::path settingsFile)
    : settingsFile_(std::move(settingsFile)) {
    ReadDocument(document);
}

void TTULMASettings::ReadSettings() {
    TXmlDocument document;
    std::error_code error;
    // Tells a missing file, which WriteSettings may create later, from one that is there but does
    // not load, which it must not overwrite.
    bool present = std::filesystem::exists(settingsFile_, error);
    if (!document.LoadFromFile(settingsFile_)) {
        fileUnreadable_ = present;
        return;
    }
    ReadDocument(document);
}

void TTULMASettings::ReadDocument(const TXmlDocument& document) {
    for (TXmlElement key = document.Root().FirstChild(); key; key = key.NextSibling()) ApplyKey(key);
}

// Tags not listed here are ignored. Keys apply in document order, so of two valid entries for one
// key the later wins; an out-of-range one, such as artno-len 65, keeps the value set before.
void TTULMASettings::ApplyKey(const TXmlElement& element) {
    std::string_view tag = element.Tag();
    std::string_view text = element.Content();
    if (tag == "data-dir") {
        ApplyDataDir(text);
    } else if (tag == "database") {
        databaseAddress_ = Trim(text);
    } else if (tag == "unique-asset-no") {
        // Compared untrimmed and case-sensitively: any text but exactly "T" means false.
        uniqueAssetNo_ = text == "T";
    } else if (tag == "artno-len") {
        if (auto value = ParseBoundedInteger(text, 1, MaxArtNoLen))
            artNoLen_ = static_cast<int32_t>(*value);
    } else if (tag == "artno-mask") {
        SetArtNoMask(std::string(text));
    } else if (tag == "log-level") {
        GetLogger().SetLogLevel(LogLevelFromText(text));
    } else if (tag == "pwd-multiplier") {
        if (auto value = ParseBoundedInteger(text, 0, kMaxDigestParameter)) pwdMultiplier_ = *value;
    } else if (tag == "pwd-modulus") {
        if (auto value = ParseBoundedInteger(text, 2, kMaxDigestParameter)) pwdModulus_ = *value;
    } else if (tag == "pwd-offset") {
        if (auto value = ParseBoundedInteger(text, 0, kMaxDigestParameter)) pwdOffset_ = *value;
    } else if (tag == "journal-max-bytes") {
        if (auto value = ParseBoundedInteger(text, kMinJournalBytes, kMaxJournalBytes)) journalMaxBytes_ = *value;
    } else if (tag == "journal-max-commits") {
        if (auto value = ParseBoundedInteger(text, 1, kMaxDigestParameter)) journalMaxCommits_ = *value;
    } else if (tag == "journal-idle-seconds") {
        if (auto value = ParseBoundedInteger(text, 1, kMaxDigestParameter)) journalIdleSeconds_ = *value;
    }
}

void TTULMASettings::ApplyDataDir(std::string_view text) {
    std::string dir = Trim(text);
    // Drops one trailing backslash, so "data\" is checked and stored as "data".
    if (!dir.empty() && dir.back() == '\\') dir.pop_back();
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, so an inaccessible
    // path raises the same EVELDException as a missing one.
    if (!std::filesystem::is_directory(dir, error))
        throw EVELDException("Adresář s daty nebyl nalezen!\r\n" + dir);
    // Set directly, not through SetDataDir, which would clear a database address read from an
    // earlier key.
    dataDir_ = std::move(dir);
}

bool TTULMASettings::WriteSettings() const {
    if (fileUnreadable_ || settingsFile_.empty()) return false;
    try {
        TXmlDocument document;
        TXmlElement root = document.SetRootTag("tulma-settings");
        root.NewChild("data-dir", dataDir_);
        if (!databaseAddress_.empty()) root.NewChild("database", databaseAddress_);
        root.NewChild("unique-asset-no", uniqueAssetNo_ ? "T" : "F");
        root.NewChild("artno-len", std::to_string(artNoLen_));
        root.NewChild("artno-mask", artNoMask_);
        root.NewChild("log-level", LogLevelWord(GetLogger().LogLevel()));
        root.NewChild("pwd-multiplier", std::to_string(pwdMultiplier_));
        root.NewChild("pwd-modulus", std::to_string(pwdModulus_));
        root.NewChild("pwd-offset", std::to_string(pwdOffset_));
        root.NewChild("journal-max-bytes", std::to_string(journalMaxBytes_));
        root.NewChild("journal-max-commits", std::to_string(journalMaxCommits_));
        root.NewChild("journal-idle-seconds", std::to_string(journalIdleSeconds_));
        document.SaveToFile(settingsFile_);
        return true;
    } catch (...) {
        return false;
    }
}

void TTULMASettings::SetArtNoMask(std::string mask) {
    artNoMask_ = std::move(mask);
    // 0 marks the length as not computed; without this reset ArtNoMaskLength would keep answering
    // for the old mask.
    artNoMaskLength_ = 0;
}

int32_t TTULMASettings::ArtNoMaskLength() const {
    if (artNoMaskLength_ == 0) {
        // Characters, not bytes: a mask may hold Czech letters as literals.
        int32_t length = 0;
        // UTF-8 continuation bytes have the form 10xxxxxx and are skipped. "Č-0\/0" gives 5: Č
        // counts once for its two bytes, the backslash not at all, and "-", "0", "/", "0" once
        // each.
        for (unsigned char c : artNoMask_)
            if (c != '\\' && (c & 0xC0) != 0x80) ++length;
        artNoMaskLength_ = length;
    }
    return artNoMaskLength_;
}

// All three are checked before any is stored, so a refused call changes nothing. Unlike a bad
// value in the file, a bad argument raises.
void TTULMASettings::SetPasswordDigestParameters(int64_t multiplier, int64_t modulus, int64_t offset) {
    if (multiplier < 0 || multiplier > kMaxDigestParameter || modulus < 2 || modulus > kMaxDigestParameter ||
        offset < 0 || offset > kMaxDigestParameter)
        throw Exception("Neplatné parametry otisku hesla");
    pwdMultiplier_ = multiplier;
    pwdModulus_ = modulus;
    pwdOffset_ = offset;
}

// Same all-or-nothing rule; maxBytes may run from 65536 to 4294967296, both included.
void TTULMASettings::SetJournalThresholds(int64_t maxBytes, int64_t maxCommits, int64_t idleSeconds) {
    if (maxBytes < kMinJournalBytes || maxBytes > kMaxJournalBytes || maxCommits < 1 ||
        maxCommits > kMaxDigestParameter || idleSeconds < 1 || idleSeconds > kMaxDigestParameter)
        throw Exception("Neplatné meze deníku změn");
    journalMaxBytes_ = maxBytes;
    journalMaxCommits_ = maxCommits;
    journalIdleSeconds_ = idleSeconds;
}

std::unique_ptr<TObjectEx> TTULMASettings::Clone() const { return std::make_unique<TTULMASettings>(*this); }

// Copies everything, the settings path and the unreadable flag included; a source of another type
// is ignored.
void TTULMASettings::Assign(const TObjectEx& source) {
    if (auto* s = dynamic_cast<const TTULMASettings*>(&source)) *this = *s;
}

// Leaves out the settings path, the unreadable flag and the cached mask length, so equal values
// read from different files compare equal. Null or another type gives false.
bool TTULMASettings::Equals(const TObjectEx* other) const {
    auto* o = dynamic_cast<const TTULMASettings*>(other);
    return o != nullptr && o->dataDir_ == dataDir_ && o->databaseAddress_ == databaseAddress_ && o->uniqueAssetNo_ == uniqueAssetNo_ &&
           o->artNoLen_ == artNoLen_ && o->artNoMask_ == artNoMask_ && o->pwdMultiplier_ == pwdMultiplier_ &&
           o->pwdModulus_ == pwdModulus_ && o->pwdOffset_ == pwdOffset_ && o->journalMaxBytes_ == journalMaxBytes_ &&
           o->journalMaxCommits_ == journalMaxCommits_ && o->journalIdleSeconds_ == journalIdleSeconds_;
}

// If the constructor raises, the holder stays empty and the next call tries again. The returned
// reference is valid only until ResetSettings or ReleaseSettings.
TTULMASettings& GetSettings() {
    auto& instance = Instance();
    if (!instance) instance = std::make_unique<TTULMASettings>();
    return *instance;
}

void ResetSettings(std::unique_ptr<TTULMASettings> settings) { Instance() = std::move(settings); }

void ReleaseSettings() {
    auto& instance = Instance();
    // The result is dropped: the instance is freed even when writing failed.
    if (instance) instance->WriteSettings();
    instance.reset();
}

}  // namespace tulma
