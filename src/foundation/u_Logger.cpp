/*
 * Turns each message into one log line and appends it to the file, which is open only for that
 * write. The level routines pass through LogAt, which filters by level_ and hands what remains to
 * the virtual Log, so an override of Log receives their messages too. A direct call to Log skips
 * the filter.
 */
#include "foundation/u_Logger.h"

#include "foundation/u_FileIo.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "foundation/u_CodePage.h"
#include "foundation/u_DateTime.h"
#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

void AppendToFile(const std::filesystem::path& path, const std::string& bytes) {
    // O_APPEND puts each write at the file's current end, even when another process has added
    // lines since the open; the mode 0600 counts only when the file is created.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return;
    WriteAllToDescriptor(fd, bytes);  // logging never raises: a failed write is dropped
    ::close(fd);
}

}  // namespace

const char* LogLevelWord(TLogLevel level) {
    switch (level) {
        case TLogLevel::Debug: return "DEBUG";
        case TLogLevel::Info: return "INFO";
        case TLogLevel::Warning: return "WARNING";
        case TLogLevel::Error: return "ERROR";
        case TLogLevel::None: break;
    }
    return "NONE";
}

TLogLevel LogLevelFromText(std::string_view text) {
    // None is not in the list because its word gives the same result through the final return.
    for (TLogLevel level : {TLogLevel::Debug, TLogLevel::Info, TLogLevel::Warning, TLogLevel::Error})
        if (SameTextIgnoringAsciiCase(text, LogLevelWord(level))) return level;
    return TLogLevel::None;
}

TFileLogger::TFileLogger() : path_(DefaultLogFilePath()) {}

std::filesystem::path TFileLogger::DefaultLogFilePath() {
    std::error_code error;
    std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || program.parent_path().empty()) return "tulma.log";
    return program.parent_path() / "tulma.log";
}

void TFileLogger::Log(std::string_view levelWord, std::string_view message) {
    try {
        std::string line = TDateTime::SystemNow().DateTimeText();
        line += ": ";
        line += levelWord;
        line += " - ";
        line += message;
        AppendToFile(path_, Utf8ToCp1250(line) + "\r\n");
    } catch (...) {
        // Logging never disturbs the operation that logs.
    }
}

void TFileLogger::LogAt(TLogLevel level, std::string_view message) {
    // At Warning (2), Error (3) passes and Info (1) does not. The second test stops a None
    // message, which 4 <= 4 would let through.
    if (level_ <= level && level != TLogLevel::None) Log(LogLevelWord(level), message);
}

void TFileLogger::Debug(std::string_view message) { LogAt(TLogLevel::Debug, message); }
void TFileLogger::Error(std::string_view message) { LogAt(TLogLevel::Error, message); }
void TFileLogger::Info(std::string_view message) { LogAt(TLogLevel::Info, message); }
void TFileLogger::Warning(std::string_view message) { LogAt(TLogLevel::Warning, message); }

TFileLogger& GetLogger() {
    static TFileLogger logger;
    return logger;
}

}  // namespace tulma
