/*
 * Prepares dataset folders on disk and points the process-wide settings and data store at one of
 * them. A kept dataset is found again by its name, while a fresh folder gets a unique name per
 * call. A folder has to be filled before it is opened, since the tables are loaded at that moment.
 */
#include "u_BenchDataDir.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/u_Settings.h"
#include "store/u_dmDatabase.h"
#include "u_DatasetGenerator.h"

namespace tulma::bench {

namespace fs = std::filesystem;

namespace {

fs::path BenchParent() {
    const char* chosen = std::getenv("TULMA_BENCH_DIR");
    return chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
}

}  // namespace

fs::path CachedDataset(std::string_view name, const TDatasetCounts& counts, uint64_t seed) {
    const fs::path dir = BenchParent() / ("tulma-dataset-" + std::string(name));
    // Written only after GenerateDataset returns, so an interrupted run leaves no mark and the
    // next call starts over. Only the name is looked up: other counts or another seed need another
    // name.
    const fs::path mark = dir / ".complete";
    if (fs::exists(mark)) return dir;
    fs::remove_all(dir);
    GenerateDataset(dir, counts, seed);
    std::FILE* file = std::fopen(mark.c_str(), "w");
    if (file == nullptr) throw std::runtime_error("cannot mark " + dir.string());
    std::fclose(file);
    return dir;
}

fs::path CopyDataset(const fs::path& source, std::string_view name) {
    const fs::path dir = MakeBenchDataDir(name);
    for (const auto& entry : fs::directory_iterator(source))
        if (entry.is_regular_file() && entry.path().extension() == ".xml")
            fs::copy_file(entry.path(), dir / entry.path().filename());
    return dir;
}

fs::path MakeBenchDataDir(std::string_view name) {
    fs::path parent = BenchParent();
    fs::create_directories(parent);
    std::string pattern = (parent / ("tulma-bench-" + std::string(name) + "-XXXXXX")).string();
    // mkdtemp replaces the six X in place, so pattern then holds the real folder name.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder in " + parent.string());
    return pattern;
}

void OpenBenchDataDir(const fs::path& dir) {
    auto settings = std::make_unique<TTULMASettings>(fs::path());
    settings->SetDataDir(dir.string());
    // The settings must be in place before the new data store loads.
    ResetSettings(std::move(settings));
    ResetDatabase();
    GetDatabase().ReloadAll();
}

}  // namespace tulma::bench
