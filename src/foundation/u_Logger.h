// The log file: one line per message, "dd.MM.yyyy hh:mm:ss: LEVEL - message", CR LF, in Windows-1250,
// written only when the message's level reaches the logger's level. Logging never raises.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace tulma {

// The logger's levels; a message is written when the logger's level is at most the message's level.
// None (the default) writes nothing.
enum class TLogLevel : uint8_t { Debug = 0, Info = 1, Warning = 2, Error = 3, None = 4 };

// "DEBUG", "INFO", "WARNING", "ERROR" or "NONE".
const char* LogLevelWord(TLogLevel level);
// The level whose word equals text without regard to case ("warning" gives Warning); any other text,
// "NONE" and an empty one included, gives None.
TLogLevel LogLevelFromText(std::string_view text);

class TFileLogger {
public:
    // A logger at level None writing to "tulma.log" beside the program file.
    TFileLogger();
    virtual ~TFileLogger() = default;

    // Appends one line with the system clock's time stamp, the level word and the message to the log file:
    // the file is opened for appending (created when missing), written and closed. Every failure is
    // swallowed. Writes regardless of the level; the four routines below filter.
    virtual void Log(std::string_view levelWord, std::string_view message);
    virtual void Debug(std::string_view message);
    virtual void Error(std::string_view message);
    virtual void Info(std::string_view message);
    virtual void Warning(std::string_view message);

    TLogLevel LogLevel() const { return level_; }
    void SetLogLevel(TLogLevel level) { level_ = level; }

    const std::filesystem::path& LogFilePath() const { return path_; }
    void SetLogFilePath(std::filesystem::path path) { path_ = std::move(path); }

    // "tulma.log" in the folder of the running program file (or the working directory when that folder
    // cannot be found).
    static std::filesystem::path DefaultLogFilePath();

private:
    void LogAt(TLogLevel level, std::string_view message);

    std::filesystem::path path_;
    TLogLevel level_ = TLogLevel::None;
};

// The single instance, created on first use; it lives until the program ends.
TFileLogger& GetLogger();

}  // namespace tulma
