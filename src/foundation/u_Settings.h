// The program settings (data directory, article number length and mask, password digest parameters) read
// from "settings/tulma.xml" at first use and written back at program end; the log level goes to the logger.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_ObjectEx.h"

namespace tulma {

class TXmlDocument;
class TXmlElement;

class TTULMASettings : public TObjectEx {
public:
    // The settings file every program uses, relative to the working directory.
    static constexpr const char* DefaultSettingsFile = "settings/tulma.xml";

    // Sets the defaults, then reads settingsFile (a missing or unreadable file keeps the defaults). Raises
    // EVELDException "Adresář s daty nebyl nalezen!" CR LF <directory> when the file names a data
    // directory that does not exist.
    explicit TTULMASettings(std::filesystem::path settingsFile = DefaultSettingsFile);
    // Sets the defaults, then reads the keys of a parsed settings document (the children of its root, by
    // the same rules; an empty document keeps the defaults). settingsFile is where WriteSettings writes;
    // with an empty path the settings are never written. Raises as the constructor above.
    TTULMASettings(const TXmlDocument& document, std::filesystem::path settingsFile);

    // Writes every key to the settings file (root "tulma-settings"; the folder is not created). Never raises;
    // false when the file could not be written. A settings file that exists but could not be read is left
    // as it is, so a damaged file is never replaced by defaults; that also gives false, as does an empty
    // settings path.
    bool WriteSettings() const;

    // Directory of the table files, the running token and the backups; relative to the working directory.
    const std::string& DataDir() const { return dataDir_; }
    // Points the settings at a data directory, and so at no database (a tool working on a directory must
    // never reach the database a program's settings name).
    void SetDataDir(std::string dataDir) {
        dataDir_ = std::move(dataDir);
        databaseAddress_.clear();
    }
    // The database the program loads from and commits to instead of the data directory: a libpq connection
    // string or URI (its password, if any, lives in ~/.pgpass or a service file; a connection refuses one
    // written here). Empty: the data directory. Written back only when set.
    const std::string& DatabaseAddress() const { return databaseAddress_; }
    void SetDatabaseAddress(std::string address) { databaseAddress_ = std::move(address); }
    // Kept and written back; nothing else reads it.
    bool UniqueAssetNo() const { return uniqueAssetNo_; }
    void SetUniqueAssetNo(bool value) { uniqueAssetNo_ = value; }
    // Digits to which an article number is padded.
    int32_t ArtNoLen() const { return artNoLen_; }
    void SetArtNoLen(int32_t value) { artNoLen_ = value; }
    // Display mask of an article number.
    const std::string& ArtNoMask() const { return artNoMask_; }
    void SetArtNoMask(std::string mask);
    // Characters of ArtNoMask without its backslashes; computed on the first call and kept until the
    // mask changes.
    int32_t ArtNoMaskLength() const;

    // Parameters of the password digest: per character (its Windows-1250 byte) the running value is
    // multiplied by the multiplier and the byte modulo the modulus is added, in 32-bit arithmetic; at the
    // end the offset is subtracted. Each lies in 0..2147483647 and the modulus is at least 2. An existing
    // data directory accepts its passwords only with the values it was created with.
    int64_t PwdMultiplier() const { return pwdMultiplier_; }
    int64_t PwdModulus() const { return pwdModulus_; }
    int64_t PwdOffset() const { return pwdOffset_; }
    void SetPasswordDigestParameters(int64_t multiplier, int64_t modulus, int64_t offset);

    // When the data store folds its change journal into the table files: once the journal holds this many
    // bytes (at least 64 KiB) or records (at least 1), or this many seconds (at least 1) after the last
    // change while the program waits.
    int64_t JournalMaxBytes() const { return journalMaxBytes_; }
    int64_t JournalMaxCommits() const { return journalMaxCommits_; }
    int64_t JournalIdleSeconds() const { return journalIdleSeconds_; }
    void SetJournalThresholds(int64_t maxBytes, int64_t maxCommits, int64_t idleSeconds);

    const std::filesystem::path& SettingsFile() const { return settingsFile_; }

    std::unique_ptr<TObjectEx> Clone() const override;
    void Assign(const TObjectEx& source) override;
    bool Equals(const TObjectEx* other) const override;

    // Longest article number length accepted from the settings file; a length outside 1..MaxArtNoLen is
    // refused like text that is not a number (it would make every article number empty or enormous).
    static constexpr int32_t MaxArtNoLen = 64;

private:
    void ReadSettings();
    void ReadDocument(const TXmlDocument& document);
    void ApplyKey(const TXmlElement& element);
    void ApplyDataDir(std::string_view text);

    std::filesystem::path settingsFile_;
    std::string dataDir_ = "data";
    std::string databaseAddress_;
    bool uniqueAssetNo_ = true;
    int32_t artNoLen_ = 10;
    std::string artNoMask_ = "0000000000";
    mutable int32_t artNoMaskLength_ = 0;
    int64_t pwdMultiplier_ = 31;
    int64_t pwdModulus_ = 1000000007;
    int64_t pwdOffset_ = 7;
    int64_t journalMaxBytes_ = int64_t{4} << 20;
    int64_t journalMaxCommits_ = 1000;
    int64_t journalIdleSeconds_ = 60;
    bool fileUnreadable_ = false;
};

// The instance, constructed from DefaultSettingsFile on the first call (which may raise as the constructor).
TTULMASettings& GetSettings();
// Replaces the instance without writing the old one (tests and tools); an empty pointer drops it, so the
// next GetSettings reads the file again.
void ResetSettings(std::unique_ptr<TTULMASettings> settings);
// Program end: writes the instance (when one was constructed) and frees it.
void ReleaseSettings();

}  // namespace tulma
