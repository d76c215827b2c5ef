// Fuzz target of the table loader: the input is one table file (its first byte picks the table, the rest
// is the file) in a data directory of its own. Whatever the bytes, loading either fails with an Exception
// or gives a table that, written back and loaded again, writes the very same file. The one difference the
// file format makes itself: an amount whose element was missing is null and written empty, and an empty
// amount reads as 0.
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "foundation/u_Exceptions.h"
#include "store/u_dmDatabase.h"
#include "store/u_TableSchema.h"

namespace {

namespace fs = std::filesystem;
using namespace tulma;

// A private data directory in memory (or the temporary folder), removed when the fuzzer ends.
const fs::path& ScratchDir() {
    static const fs::path dir = [] {
        std::string pattern = (fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                              "tulma-fuzz-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) abort();
        std::atexit([] {
            std::error_code error;
            fs::remove_all(ScratchDir(), error);
        });
        return fs::path(pattern);
    }();
    return dir;
}

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteAll(const fs::path& path, const uint8_t* data, size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) abort();
}

// Loads the data directory, marks the table changed and commits: the table's file as the store writes it.
// False when the load refused the file.
bool LoadAndWriteBack(TTableId id, const fs::path& file, std::string& written) {
    // One data store for every run: each load empties every table first.
    TdmDatabase& database = GetDatabase();
    try {
        database.ReloadAll(ScratchDir(), TOpenMode::ReadWrite);
    } catch (const Exception&) {
        return false;
    }
    if (!database.IsLoaded()) abort();
    TdmDatabase::MarkChanged(database.Table(id));
    database.Commit();
    written = ReadAll(file);
    return true;
}

// The file as it reads back: every empty amount element holds 0.
std::string WithEmptyAmountsZero(const TTableSchema& schema, std::string text) {
    for (const TColumnSchema& column : schema.Columns) {
        if (column.Rule != TReadRule::Amount) continue;
        const std::string empty = std::string("\t\t<") + column.Tag + " />\n";
        const std::string zero = std::string("\t\t<") + column.Tag + ">0</" + column.Tag + ">\n";
        for (size_t at = text.find(empty); at != std::string::npos; at = text.find(empty, at + zero.size()))
            text.replace(at, empty.size(), zero);
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const TTableSchema& schema = TableSchemas()[data[0] % kTableCount];
    const fs::path file = ScratchDir() / schema.FileName;
    WriteAll(file, data + 1, size - 1);

    std::string first;
    if (LoadAndWriteBack(schema.Id, file, first)) {
        std::string second;
        if (!LoadAndWriteBack(schema.Id, file, second)) {
            std::fprintf(stderr, "%s as written by the store does not load again:\n%s\n", schema.FileName, first.c_str());
            abort();
        }
        if (WithEmptyAmountsZero(schema, first) != second) {
            std::fprintf(stderr, "%s changes when loaded and written again:\n--- first\n%s\n--- second\n%s\n",
                         schema.FileName, first.c_str(), second.c_str());
            abort();
        }
    }
    std::error_code error;
    fs::remove(file, error);
    return 0;
}
