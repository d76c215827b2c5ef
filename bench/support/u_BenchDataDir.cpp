#include "u_BenchDataDir.h"

#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "foundation/u_Settings.h"
#include "store/u_dmDatabase.h"

namespace tulma::bench {

namespace fs = std::filesystem;

fs::path MakeBenchDataDir(std::string_view name) {
    const char* chosen = std::getenv("TULMA_BENCH_DIR");
    fs::path parent = chosen != nullptr && *chosen != '\0' ? fs::path(chosen) : fs::temp_directory_path();
    fs::create_directories(parent);
    std::string pattern = (parent / ("tulma-bench-" + std::string(name) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a folder in " + parent.string());
    return pattern;
}

void OpenBenchDataDir(const fs::path& dir) {
    auto settings = std::make_unique<TTULMASettings>(fs::path());
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
    ResetDatabase();
    GetDatabase().ReloadAll();
}

}  // namespace tulma::bench
