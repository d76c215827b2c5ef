/*
 * Reads a workbook through LibreOffice, as a check independent of the code that wrote it. The
 * constructor finds soffice on the PATH, has it convert the workbook to CSV in a temporary folder,
 * splits the lines into rows_ and removes the folder again. Cell then answers from memory, so the
 * workbook and LibreOffice are no longer needed once construction has succeeded.
 */
#include "u_LibreOfficeSheet.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

#include "u_XlsxTestReader.h"

namespace tulma::test {

namespace {

// One CSV line (",", fields optionally quoted with "" as an escaped quote) into its fields.
std::vector<std::string> SplitCsvLine(const std::string& line) {
    // Starts with one field, so an empty line gives one empty field and a trailing comma adds an
    // empty last one.
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            // The doubled quote is tested before the closing one, or it would end the field early:
            // "a ""b"", c" becomes the single field a "b", c.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                fields.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                fields.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}

// Runs program with arguments, its output discarded; the exit status (or -1 when it could not run).
int RunQuietly(const std::vector<std::string>& arguments) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        std::vector<char*> argv;
        // The cast is for execvp's signature; the strings stay owned by arguments, which outlives
        // the call.
        for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        // Redirected after the fork, so the test's own output is unaffected.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) < 0) return -1;
    // A program that could not be started gives 127 from the child; one ended by a signal has no
    // exit status and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::optional<std::filesystem::path> FindLibreOffice() {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / "soffice";
        // Empty PATH entries are skipped rather than taken as the current folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

TLibreOfficeSheet::TLibreOfficeSheet(const std::filesystem::path& workbook) {
    const std::optional<std::filesystem::path> soffice = FindLibreOffice();
    if (!soffice) throw std::runtime_error("LibreOffice (soffice) is not installed");
    std::random_device random;
    // The random name keeps parallel test runs out of each other's folders.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tulma-calc-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(folder);
    // UTF-8 CSV (character set 76), values as shown (the last token), in a profile of its own so a running
    // LibreOffice of the user neither interferes nor is changed.
    const int status = RunQuietly({soffice->string(), "-env:UserInstallation=file://" + (folder / "profile").string(),
                                   "--headless", "--convert-to", "csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true,true",
                                   "--outdir", folder.string(), workbook.string()});
    // The converted file keeps the workbook's stem: book.xlsx becomes book.csv.
    const std::filesystem::path csv = folder / (workbook.stem().string() + ".csv");
    std::ifstream in(csv);
    // The exit status alone is not relied on; the CSV must also open.
    if (status != 0 || !in) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        throw std::runtime_error("LibreOffice could not convert " + workbook.string());
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        rows_.push_back(SplitCsvLine(line));
    }
    in.close();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

std::string TLibreOfficeSheet::Cell(const std::string& reference) const {
    const auto [row, column] = ParseCellReference(reference);
    // References count from 1 and the vectors from 0: B3 is row 3, column 2, read from rows_[2] at
    // index 1. A cell outside the converted range answers an empty text, the same as an empty
    // cell.
    if (row < 1 || row > RowCount()) return {};
    const auto& fields = rows_[static_cast<size_t>(row - 1)];
    if (column < 1 || column > static_cast<int>(fields.size())) return {};
    return fields[static_cast<size_t>(column - 1)];
}

}  // namespace tulma::test
