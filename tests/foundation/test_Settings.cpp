/*
 * Checks how the program settings are read from XML, corrected to defaults and written back.
 * Constructing a TTULMASettings reads its file or a parsed document at once, and a data directory
 * that does not exist makes the constructor throw. The log level is not kept apart: reading hands
 * it to the shared logger and writing takes it from there, so tests that look at it set the logger
 * first. The last test covers the single instance, which GetSettings creates on first use and
 * ReleaseSettings writes back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "foundation/u_Settings.h"
#include "foundation/u_XmlDocument.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

// The settings folder does not exist when a test starts. Tests that write without a prior file
// have to create it, since WriteSettings does not.
class Settings : public TTestEnvironment {
protected:
    std::filesystem::path SettingsFile() const { return TempDir() / "settings" / "tulma.xml"; }

    // Settings read from a file holding the given children under a root of the given name.
    std::unique_ptr<TTULMASettings> ReadFrom(const std::string& children, const std::string& root = "tulma-settings") {
        // The children go into the file as they are, without escaping, so a caller passes ready
        // XML. Each call replaces the file of the call before.
        WriteFile("settings/tulma.xml", "<" + root + ">" + children + "</" + root + ">");
        return std::make_unique<TTULMASettings>(SettingsFile());
    }

    // (tag, content) of every child of the written settings file, in order.
    std::vector<std::pair<std::string, std::string>> WrittenKeys() const {
        TXmlDocument document;
        EXPECT_TRUE(document.LoadFromFile(SettingsFile()));
        EXPECT_EQ(document.Root().Tag(), "tulma-settings");
        std::vector<std::pair<std::string, std::string>> keys;
        // File order and repeated tags are kept, because tests pick entries by position: 0 is
        // data-dir, 2 artno-len and 4 log-level.
        for (TXmlElement e = document.Root().FirstChild(); e; e = e.NextSibling()) keys.emplace_back(e.Tag(), e.Content());
        return keys;
    }
};

TEST_F(Settings, WithoutAFileTheDefaultsApplyAndAreWrittenBack) {
    // The logger is shared by the whole process. A level left by an earlier test would be written
    // below in place of NONE.
    GetLogger().SetLogLevel(TLogLevel::None);
    TTULMASettings settings(SettingsFile());
    EXPECT_EQ(settings.DataDir(), "data");
    EXPECT_TRUE(settings.UniqueAssetNo());
    EXPECT_EQ(settings.ArtNoLen(), 10);
    EXPECT_EQ(settings.ArtNoMask(), "0000000000");
    EXPECT_EQ(settings.ArtNoMaskLength(), 10);

    // A failed write is reported by the result, not by an exception, and the same object can write
    // once the folder exists.
    EXPECT_FALSE(settings.WriteSettings()) << "the settings folder is not created";
    EXPECT_FALSE(std::filesystem::exists(TempDir() / "settings"));

    std::filesystem::create_directory(TempDir() / "settings");
    EXPECT_TRUE(settings.WriteSettings());
    // The defaults are written out in full and in this order; no database entry appears while none
    // is set.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"data-dir", "data"},     {"unique-asset-no", "T"},     {"artno-len", "10"},
        {"artno-mask", "0000000000"}, {"log-level", "NONE"},    {"pwd-multiplier", "31"},
        {"pwd-modulus", "1000000007"}, {"pwd-offset", "7"}, {"journal-max-bytes", "4194304"},
        {"journal-max-commits", "1000"}, {"journal-idle-seconds", "60"},
    };
    EXPECT_EQ(WrittenKeys(), expected);
}

TEST_F(Settings, KeysAreReadInAnyOrderUnderAnyRootAndUnknownOnesIgnored) {
    const std::string dir = DataDir().string();
    // Data-Dir with capitals counts as an unknown key, so tags are matched by exact case, although
    // the value of log-level is not.
    auto settings = ReadFrom("<artno-mask> 000\\-000</artno-mask><colour>blue</colour><log-level>warning</log-level>"
                             "<artno-len> 8 </artno-len><Data-Dir>/nowhere</Data-Dir><unique-asset-no>F</unique-asset-no>"
                             "<data-dir>  " + dir + "\\  </data-dir><pwd-modulus> 97 </pwd-modulus>",
                             "anything");
    EXPECT_EQ(settings->DataDir(), dir) << "trimmed, one trailing backslash removed";
    EXPECT_EQ(settings->ArtNoMask(), " 000\\-000") << "taken unchanged";
    // The backslash is not counted: the mask has nine characters, one of them a backslash, which
    // leaves 8. The leading space does count.
    EXPECT_EQ(settings->ArtNoMaskLength(), 8);
    EXPECT_EQ(settings->ArtNoLen(), 8);
    EXPECT_FALSE(settings->UniqueAssetNo());
    EXPECT_EQ(GetLogger().LogLevel(), TLogLevel::Warning);
    EXPECT_EQ(settings->PwdModulus(), 97);
    EXPECT_EQ(settings->PwdMultiplier(), 31);
}

TEST_F(Settings, EachKeyFollowsItsReadingRule) {
    using Check = std::function<void(const TTULMASettings&)>;
    // Each case is a fragment of XML and a check on the settings read from it; keys the fragment
    // leaves out keep their defaults.
    struct Case {
        const char* xml;
        Check check;
    };
    // A bad value is dropped whole, not repaired: 8x gives 10, not 8. A bad repeat leaves the
    // earlier good value, so 7 followed by x stays 7. Mask length counts characters, not UTF-8
    // bytes, and skips backslashes: two accented letters, two backslashes and two zeros make 4.
    const Case cases[] = {
        {"<unique-asset-no>T</unique-asset-no>", [](auto& s) { EXPECT_TRUE(s.UniqueAssetNo()); }},
        {"<unique-asset-no>t</unique-asset-no>", [](auto& s) { EXPECT_FALSE(s.UniqueAssetNo()); }},
        {"<unique-asset-no>True</unique-asset-no>", [](auto& s) { EXPECT_FALSE(s.UniqueAssetNo()); }},
        {"<unique-asset-no> T</unique-asset-no>", [](auto& s) { EXPECT_FALSE(s.UniqueAssetNo()); }},
        {"<artno-len>abc</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len></artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len>8x</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len>0</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len>-3</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len>2000000000</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 10); }},
        {"<artno-len>64</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 64); }},
        {"<artno-len>7</artno-len><artno-len>x</artno-len>", [](auto& s) { EXPECT_EQ(s.ArtNoLen(), 7); }},
        {"<artno-mask>000\\-000</artno-mask>", [](auto& s) { EXPECT_EQ(s.ArtNoMaskLength(), 7); }},
        {"<artno-mask>ČŠ\\\\00</artno-mask>", [](auto& s) { EXPECT_EQ(s.ArtNoMaskLength(), 4); }},
        {"<artno-mask>   </artno-mask>", [](auto& s) { EXPECT_EQ(s.ArtNoMask(), "   "); }},
        {"<journal-max-bytes>65536</journal-max-bytes><journal-max-commits>3</journal-max-commits>"
         "<journal-idle-seconds>5</journal-idle-seconds>",
         [](auto& s) {
             EXPECT_EQ(s.JournalMaxBytes(), 65536);
             EXPECT_EQ(s.JournalMaxCommits(), 3);
             EXPECT_EQ(s.JournalIdleSeconds(), 5);
         }},
        {"<journal-max-bytes>100</journal-max-bytes><journal-max-commits>0</journal-max-commits>"
         "<journal-idle-seconds>x</journal-idle-seconds>",
         [](auto& s) {
             // 100 bytes is a valid number but below what is accepted, so the default returns, as
             // it does for 0 commits and for a text that is no number.
             EXPECT_EQ(s.JournalMaxBytes(), 4194304);
             EXPECT_EQ(s.JournalMaxCommits(), 1000);
             EXPECT_EQ(s.JournalIdleSeconds(), 60);
         }},
        {"<pwd-multiplier>37</pwd-multiplier><pwd-offset>0</pwd-offset>", [](auto& s) {
             // Zero is a valid offset and has to be kept, not taken for a missing value.
             EXPECT_EQ(s.PwdMultiplier(), 37);
             EXPECT_EQ(s.PwdOffset(), 0);
         }},
        {"<pwd-modulus>1</pwd-modulus><pwd-multiplier>-2</pwd-multiplier><pwd-offset>9999999999</pwd-offset>",
         [](auto& s) {
             // Each of the three is out of its range, and each falls back to its own default.
             EXPECT_EQ(s.PwdModulus(), 1000000007);
             EXPECT_EQ(s.PwdMultiplier(), 31);
             EXPECT_EQ(s.PwdOffset(), 7);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        // The settings object is a temporary that lives until the end of this statement, long
        // enough for the check to use the reference.
        c.check(*ReadFrom(c.xml));
    }
}

TEST_F(Settings, TheLogLevelGoesToTheLoggerAndIsWrittenBackFromIt) {
    struct Case {
        const char* text;
        TLogLevel level;
        const char* written;
    };
    const Case cases[] = {{"warning", TLogLevel::Warning, "WARNING"}, {"Debug", TLogLevel::Debug, "DEBUG"},
                          {"", TLogLevel::None, "NONE"},            {"loud", TLogLevel::None, "NONE"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Error is none of the expected levels, so a read that left the logger untouched would
        // show. An empty or unknown name sets None and does not keep the level before it.
        GetLogger().SetLogLevel(TLogLevel::Error);
        auto settings = ReadFrom(std::string("<log-level>") + c.text + "</log-level>");
        EXPECT_EQ(GetLogger().LogLevel(), c.level);
        ASSERT_TRUE(settings->WriteSettings());
        // The written name is the logger's own upper-case form, not the text read: Debug comes
        // back as DEBUG and loud as NONE.
        EXPECT_EQ(WrittenKeys()[4], (std::pair<std::string, std::string>{"log-level", c.written}));
    }
}

TEST_F(Settings, WrittenSettingsReadBackEqual) {
    std::filesystem::create_directory(TempDir() / "settings");
    TTULMASettings settings(SettingsFile());
    // The directory has to exist, or reading the file back would throw.
    settings.SetDataDir(DataDir().string());
    settings.SetUniqueAssetNo(false);
    settings.SetArtNoLen(6);
    // The ampersand and angle brackets must be escaped on writing, or the file would not parse
    // again. Without its backslash the mask has 13 characters, the length expected after reading.
    settings.SetArtNoMask("00\\-0000 & <x>");
    settings.SetPasswordDigestParameters(131, 65521, 3);
    ASSERT_TRUE(settings.WriteSettings());
    TTULMASettings reread(SettingsFile());
    EXPECT_TRUE(reread.Equals(&settings));
    EXPECT_EQ(reread.ArtNoMaskLength(), 13);
    // A zero in the middle argument is refused with an exception, unlike a bad value in a file,
    // which quietly falls back to the default.
    EXPECT_THROW(settings.SetPasswordDigestParameters(1, 0, 1), Exception);
}

TEST_F(Settings, ADatabaseIsNamedOnlyWhenSetAndReadsBackEqual) {
    std::filesystem::create_directory(TempDir() / "settings");
    TTULMASettings settings(SettingsFile());
    EXPECT_EQ(settings.DatabaseAddress(), "");
    ASSERT_TRUE(settings.WriteSettings());
    for (const auto& [tag, content] : WrittenKeys()) EXPECT_NE(tag, "database") << "a data directory desk names none";

    std::unique_ptr<TTULMASettings> read =
        ReadFrom("<data-dir>" + DataDir().string() + "</data-dir><database> service=tulma host='/run/pg a' </database>");
    // Spaces are trimmed at the ends only; the one inside the quotes belongs to the value and
    // stays.
    EXPECT_EQ(read->DatabaseAddress(), "service=tulma host='/run/pg a'");
    ASSERT_TRUE(read->WriteSettings());
    TTULMASettings reread(SettingsFile());
    EXPECT_EQ(reread.DatabaseAddress(), "service=tulma host='/run/pg a'");
    EXPECT_TRUE(reread.Equals(read.get()));
    EXPECT_FALSE(reread.Equals(&settings));
    // Pointed at a data directory, the settings name no database any more.
    reread.SetDataDir(DataDir().string());
    // Setting a data directory clears the address, so the two do not have to be reset separately.
    EXPECT_EQ(reread.DatabaseAddress(), "");
}

TEST_F(Settings, AMissingDataDirectoryFailsTheRead) {
    const std::string missing = (TempDir() / "no-such-dir").string();
    try {
        // Spaces and the closing backslash are removed before the directory is looked up, so the
        // message names the bare path.
        ReadFrom("<data-dir> " + missing + "\\ </data-dir>");
        // Without this line a read that did not throw would pass the test unnoticed.
        FAIL() << "read succeeded";
    } catch (const EVELDException& error) {
        EXPECT_EQ(error.Message(), "Adresář s daty nebyl nalezen!\r\n" + missing);
    }
    // An empty entry is an error, whereas a missing one leaves the default directory.
    EXPECT_THROW(ReadFrom("<data-dir></data-dir>"), EVELDException);
}

TEST_F(Settings, AFileThatCannotBeReadIsNeverReplaced) {
    // The root element is never closed, so parsing fails. The constructor then keeps the defaults
    // without throwing, but the object refuses to write, because saving those defaults would
    // destroy what the file still holds. A file that does not exist is different and may be
    // written.
    const std::string damaged = "<tulma-settings><data-dir>/srv/tulma</data-dir>";  // cut short
    WriteFile("settings/tulma.xml", damaged);
    TTULMASettings settings(SettingsFile());
    EXPECT_EQ(settings.DataDir(), "data");
    EXPECT_FALSE(settings.WriteSettings());
    EXPECT_EQ(ReadFile(SettingsFile()), damaged);
}

TEST_F(Settings, AParsedDocumentReadsByTheSameRulesAndIsWrittenOnlyToAGivenPath) {
    TXmlDocument document;
    ASSERT_TRUE(document.LoadFromMemory("<any><artno-len> 7 </artno-len><data-dir>" + DataDir().string() +
                                        "\\</data-dir><pwd-offset>x</pwd-offset></any>"));
    // The second argument is where WriteSettings will write, not where anything is read from; an
    // empty path turns writing off.
    TTULMASettings settings(document, std::filesystem::path());
    EXPECT_EQ(settings.ArtNoLen(), 7);
    EXPECT_EQ(settings.DataDir(), DataDir().string());
    EXPECT_EQ(settings.PwdOffset(), 7) << "a value that is not a number keeps the default";
    EXPECT_FALSE(settings.WriteSettings()) << "no settings path, nothing written";

    std::filesystem::create_directory(TempDir() / "settings");
    TTULMASettings written(TXmlDocument(), SettingsFile());
    EXPECT_EQ(written.ArtNoLen(), 10) << "an empty document keeps the defaults";
    EXPECT_TRUE(written.WriteSettings());
    EXPECT_EQ(WrittenKeys()[2], (std::pair<std::string, std::string>{"artno-len", "10"}));

    // The same document is loaded again with new content. A missing directory makes this
    // constructor throw just as the one reading a file does.
    ASSERT_TRUE(document.LoadFromMemory("<s><data-dir>" + (TempDir() / "none").string() + "</data-dir></s>"));
    EXPECT_THROW(TTULMASettings(document, SettingsFile()), EVELDException);
}

// GetSettings reads "settings/tulma.xml" of the working directory; a read that fails leaves no instance,
// so releasing writes nothing.
TEST_F(Settings, TheSingleInstanceReadsTheWorkingDirectorysFile) {
    // The member initializer of previous runs before the constructor body, so it holds the old
    // directory before the change. The destructor goes back to it even when the test leaves early,
    // and does so before the fixture is torn down.
    struct TWorkingDirectory {
        explicit TWorkingDirectory(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
        ~TWorkingDirectory() { std::filesystem::current_path(previous); }
        std::filesystem::path previous = std::filesystem::current_path();
    } workingDirectory(TempDir());
    const std::string failing = "<tulma-settings><artno-len>5</artno-len><data-dir>missing</data-dir></tulma-settings>";
    WriteFile("settings/tulma.xml", failing);
    // Clears whatever instance exists, so that the next GetSettings has to read the file just
    // written.
    ResetSettings(nullptr);
    EXPECT_THROW(GetSettings(), EVELDException);
    ReleaseSettings();
    // Had the failed read left an instance behind, releasing it would have overwritten the file
    // the user still has to correct.
    EXPECT_EQ(ReadFile(SettingsFile()), failing);

    WriteFile("settings/tulma.xml", "<tulma-settings><artno-len>5</artno-len><data-dir>data</data-dir></tulma-settings>");
    EXPECT_EQ(GetSettings().ArtNoLen(), 5);
    // Both calls must return the same object, so a change made through one caller is seen by the
    // others.
    EXPECT_EQ(&GetSettings(), &GetSettings());
    ReleaseSettings();
    // The release wrote the settings: the file read held two entries, and now it holds the full
    // set of eleven.
    EXPECT_EQ(WrittenKeys()[0], (std::pair<std::string, std::string>{"data-dir", "data"}));
    EXPECT_EQ(WrittenKeys().size(), 11u);
}

}  // namespace
}  // namespace tulma
