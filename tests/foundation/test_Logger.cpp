/*
 * Checks the shared file logger: which levels reach the file, how a line is built and encoded, and
 * what happens when the path cannot be written. The Logger tests take their folders and log file
 * from the fixture and set the level themselves, because GetLogger() is shared state. The
 * LoggerLevels tests need no fixture, as they look at functions and freshly made objects.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "foundation/u_CodePage.h"
#include "foundation/u_Logger.h"
#include "support/u_TestEnvironment.h"

namespace tulma {
namespace {

using testsupport::TTestEnvironment;

class Logger : public TTestEnvironment {
protected:
    // Logs one message through each of the four routines, at the given level, and answers the file.
    std::string LogAllFourAt(TLogLevel level) {
        // The logger appends, so without this the answer would also hold the lines of the previous
        // level.
        std::filesystem::remove(LogFile());
        GetLogger().SetLogLevel(level);
        GetLogger().Debug("d");
        GetLogger().Info("i");
        GetLogger().Warning("w");
        GetLogger().Error("e");
        return ReadFile(LogFile());
    }
};

TEST_F(Logger, WritesOnlyMessagesAtOrAboveItsLevel) {
    const std::regex stamp("\\d\\d\\.\\d\\d\\.\\d{4} \\d\\d:\\d\\d:\\d\\d: ");
    struct Case {
        TLogLevel level;
        const char* lines;
    };
    const Case cases[] = {
        {TLogLevel::Debug, "DEBUG - d|INFO - i|WARNING - w|ERROR - e|"},
        {TLogLevel::Info, "INFO - i|WARNING - w|ERROR - e|"},
        {TLogLevel::Warning, "WARNING - w|ERROR - e|"},
        {TLogLevel::Error, "ERROR - e|"},
        {TLogLevel::None, ""},
    };
    for (const auto& c : cases) {
        std::string text = std::regex_replace(LogAllFourAt(c.level), stamp, "");
        // Line ends become "|", so the table also proves that each line is closed by CR LF: "ERROR
        // - e\r\n" is compared as "ERROR - e|".
        EXPECT_EQ(std::regex_replace(text, std::regex("\r\n"), "|"), c.lines) << LogLevelWord(c.level);
    }
}

TEST_F(Logger, ALineCarriesTheSystemTimeAndIsWrittenInWindows1250) {
    GetLogger().SetLogLevel(TLogLevel::Debug);
    // The clock is read on both sides of the call and only dates are compared, so a run across
    // midnight still passes.
    TDateTime before = TDateTime::SystemNow();
    GetLogger().Debug("TdmDatabase.StoreChanged() ... konec, účet č. 5");
    TDateTime after = TDateTime::SystemNow();
    std::string line = ReadFile(LogFile());
    // A stamp "dd.MM.yyyy hh:mm:ss" takes 10 + 1 + 8 = 19 characters and ": " two more; a shorter
    // line would make the substr calls below meaningless or let them throw.
    ASSERT_GE(line.size(), 21u);
    // The stamp comes from the system clock, not the program clock the fixture fixed in 2024.
    auto stamp = TDateTime::TryParseShortDate(line.substr(0, 10));
    ASSERT_TRUE(stamp.has_value()) << line;
    EXPECT_GE(*stamp, before.DatePart()) << line;
    EXPECT_LE(*stamp, after.DatePart()) << line;
    EXPECT_EQ(line.substr(19), Utf8ToCp1250(": DEBUG - TdmDatabase.StoreChanged() ... konec, účet č. 5\r\n"));
    GetLogger().Info("druhý");
    // Skips the whole first line and the 19 characters of the second stamp, which also shows that
    // the second message was appended.
    EXPECT_EQ(ReadFile(LogFile()).substr(line.size() + 19), Utf8ToCp1250(": INFO - druhý\r\n"));
}

TEST_F(Logger, AFileThatCannotBeWrittenIsIgnored) {
    GetLogger().SetLogLevel(TLogLevel::Debug);
    // Two ways to fail: a folder that does not exist, and a path that is itself a folder.
    for (const auto& path : {TempDir() / "missing" / "tulma.log", TempDir()}) {
        GetLogger().SetLogFilePath(path);
        EXPECT_NO_THROW(GetLogger().Error("nic"));
    }
}

TEST(LoggerLevels, LevelWordsAreComparedWithoutRegardToCase) {
    struct Case {
        const char* text;
        TLogLevel level;
    };
    const Case cases[] = {{"DEBUG", TLogLevel::Debug}, {"info", TLogLevel::Info}, {"Warning", TLogLevel::Warning},
                          {"eRRoR", TLogLevel::Error}, {"NONE", TLogLevel::None},  {"", TLogLevel::None},
                          {" DEBUG", TLogLevel::None}, {"verbose", TLogLevel::None}};
    // The text is not trimmed, so " DEBUG" counts as unknown, and an unknown word gives None.
    for (const auto& c : cases) EXPECT_EQ(LogLevelFromText(c.text), c.level) << c.text;
    EXPECT_EQ(TFileLogger().LogLevel(), TLogLevel::None);
}

TEST(LoggerLevels, TheLogFileLiesBesideTheProgramFile) {
    EXPECT_EQ(TFileLogger::DefaultLogFilePath(), std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tulma.log");
}

}  // namespace
}  // namespace tulma
