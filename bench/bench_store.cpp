// The data store on the reference dataset M, generated once per run into a temporary folder. Each figure
// is printed beside the physical cost of the same work on the same files, measured in the same run:
//   Memory        heap and resident memory the loaded tables hold, against the size of their XML files;
//   ReloadAll     loading all 22 tables and building the indexes, against parsing the 22 files with
//                 pugixml alone (on one thread, file after file), at M and at M with 1 000 000 vouchers (the
//                 postings benchmark's largest dataset, generated once into $TULMA_BENCH_DIR);
//   StoreVoucher  a commit of Voucher.xml, against writing the same bytes with write, fsync and rename;
//   ArticleNoIndex.FindFirst and VoucherWorkerIndex.FindAll, per look-up.
// TULMA_BENCH_DIR names the folder the dataset goes into (default: the system's temporary folder), so the
// figures can be taken on the disk the program's data live on.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <algorithm>
#include <vector>

#include "foundation/u_Settings.h"
#include "foundation/u_XmlDocument.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"
#include "support/u_DatasetRandom.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240314;
constexpr double kTimeGoal = 1.5;  // at most this many times the physical baseline

fs::path g_dataDir;

double SecondsOf(const std::function<void()>& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

uint64_t XmlBytesOnDisk() {
    uint64_t bytes = 0;
    for (const auto& schema : TableSchemas()) bytes += fs::file_size(g_dataDir / schema.FileName);
    return bytes;
}

// Bytes the allocator has handed out and not taken back.
double HeapInUse() {
    struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double ResidentBytes() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE));
}

void ReportAgainstBaseline(benchmark::State& state, double ownSeconds, double baselineSeconds, const char* unit) {
    double scale = std::string(unit) == "ms" ? 1e3 : 1.0;
    double ratio = baselineSeconds > 0 ? ownSeconds / baselineSeconds : 0;
    state.counters[std::string("own_") + unit] = ownSeconds * scale;
    state.counters[std::string("baseline_") + unit] = baselineSeconds * scale;
    state.counters["ratio"] = ratio;
    state.SetLabel(ratio <= kTimeGoal ? "goal <= 1.5x baseline: met" : "goal <= 1.5x baseline: MISSED");
}

// The per-iteration ratios of own to baseline time: their median and p95.
void ReportRatioSpread(benchmark::State& state, std::vector<double> ratios) {
    if (ratios.empty()) return;
    std::sort(ratios.begin(), ratios.end());
    auto quantile = [&](double q) { return ratios[static_cast<size_t>(q * static_cast<double>(ratios.size() - 1) + 0.5)]; };
    state.counters["ratio_median"] = quantile(0.5);
    state.counters["ratio_p95"] = quantile(0.95);
}

void UseDataDir(const fs::path& dir) {
    auto settings = std::make_unique<TTULMASettings>(std::filesystem::path());
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
}

TdmDatabase& LoadedDatabase() {
    TdmDatabase& database = GetDatabase();
    if (!database.IsLoaded()) database.ReloadAll();
    return database;
}

// Runs first, on a data store that has never been loaded, so the growth is the loaded tables' own.
void BM_LoadedMemoryM(benchmark::State& state) {
    for (auto _ : state) {
        ResetDatabase();
        malloc_trim(0);
        double heapBefore = HeapInUse(), residentBefore = ResidentBytes();
        // As the program loads: the load itself gives the parse memory back.
        GetDatabase().ReloadAll();
        double heap = HeapInUse() - heapBefore, resident = ResidentBytes() - residentBefore;
        double xml = static_cast<double>(XmlBytesOnDisk());
        state.counters["heap_MB"] = heap / 1e6;
        state.counters["rss_growth_MB"] = resident / 1e6;
        state.counters["xml_on_disk_MB"] = xml / 1e6;
        state.counters["heap_per_xml"] = heap / xml;
        state.counters["rss_per_xml"] = resident / xml;
        state.SetLabel(std::max(heap, resident) <= xml ? "goal <= XML size: met" : "goal <= XML size: MISSED");
    }
}
BENCHMARK(BM_LoadedMemoryM)->Iterations(1)->Unit(benchmark::kMillisecond);

// The floor of any loader of these files: each file read whole and parsed in place on one thread with the
// loader's own options, building nothing from it.
void ParseWithPugixml(const fs::path& dir) {
    std::vector<char> text;
    for (const auto& schema : TableSchemas()) {
        std::FILE* file = std::fopen((dir / schema.FileName).c_str(), "rb");
        if (file == nullptr) continue;
        text.resize(static_cast<size_t>(fs::file_size(dir / schema.FileName)));
        const size_t read = std::fread(text.data(), 1, text.size(), file);
        std::fclose(file);
        pugi::xml_document document;
        pugi::xml_parse_result result =
            document.load_buffer_inplace(text.data(), read, XmlParseOptions(), pugi::encoding_auto);
        benchmark::DoNotOptimize(result.status);
        benchmark::DoNotOptimize(document.first_child().internal_object());
    }
}

// Loads of dir (the settings' data directory) as the program loads, against the parse floor of the same
// files, each right after the other.
void ReloadAgainstParse(benchmark::State& state, const fs::path& dir) {
    TdmDatabase& database = GetDatabase();
    double own = 0;
    int runs = 0;
    double baseline = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double mine = SecondsOf([&] { database.ReloadAll(); });
        own += mine;
        ++runs;
        // The baseline runs right after each load, so both find the allocator and the page cache alike.
        state.PauseTiming();
        const double floor = SecondsOf([&] { ParseWithPugixml(dir); });
        baseline += floor;
        ratios.push_back(mine / floor);
        state.ResumeTiming();
    }
    ReportAgainstBaseline(state, own / runs, baseline / runs, "ms");
    ReportRatioSpread(state, ratios);
    state.counters["vouchers"] = database.mdVoucher().RecordCount();
}

void BM_ReloadAllM(benchmark::State& state) { ReloadAgainstParse(state, g_dataDir); }
BENCHMARK(BM_ReloadAllM)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_ReloadAll1M(benchmark::State& state) {
    TDatasetCounts counts = DatasetCounts(TDatasetSize::M);
    counts.Vouchers = 1000000;
    // A copy, since a writing load adds its state and journal to the folder it loads.
    const fs::path dir = CopyDataset(CachedDataset("postings-1000000", counts, kSeed), "store-1M");
    UseDataDir(dir);
    ReloadAgainstParse(state, dir);
    ResetDatabase();
    UseDataDir(g_dataDir);
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(BM_ReloadAll1M)->Iterations(5)->Unit(benchmark::kMillisecond);

std::string FileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// What the disk has to do at least to replace a file safely: write it, flush it, rename it into place.
void WriteFsyncRename(const std::string& bytes, const fs::path& target) {
    fs::path temporary = target;
    temporary += ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) throw std::runtime_error("open " + temporary.string());
    for (size_t done = 0; done < bytes.size();) {
        ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (written <= 0) throw std::runtime_error("write " + temporary.string());
        done += static_cast<size_t>(written);
    }
    if (::fsync(fd) != 0) throw std::runtime_error("fsync " + temporary.string());
    ::close(fd);
    if (std::rename(temporary.c_str(), target.c_str()) != 0) throw std::runtime_error("rename " + target.string());
}

void Touch(TMemTable& table) {
    table.First();
    table.Edit();
    table.Post();
}

void BM_StoreVoucherM(benchmark::State& state) {
    TdmDatabase& database = LoadedDatabase();
    double own = 0;
    int runs = 0;
    const std::string bytes = FileBytes(g_dataDir / "Voucher.xml");
    const fs::path target = g_dataDir / "baseline-Voucher.xml";
    double baseline = 0;
    std::vector<double> ratios;
    for (auto _ : state) {
        // One changed voucher in the journal, so the checkpoint writes Voucher.xml (and only it).
        state.PauseTiming();
        Touch(database.mdVoucher());
        database.Commit();
        state.ResumeTiming();
        const double mine = SecondsOf([&] { database.Checkpoint(); });
        own += mine;
        ++runs;
        state.PauseTiming();
        const double floor = SecondsOf([&] { WriteFsyncRename(bytes, target); });
        baseline += floor;
        ratios.push_back(mine / floor);
        state.ResumeTiming();
    }
    fs::remove(target);
    ReportAgainstBaseline(state, own / runs, baseline / runs, "ms");
    ReportRatioSpread(state, ratios);
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_StoreVoucherM)->Iterations(10)->Unit(benchmark::kMillisecond);

// Every key of a field, in a random (fixed) order.
std::vector<std::string> KeysOf(TMemTable& table, const char* field) {
    std::vector<std::string> keys;
    for (table.First(); !table.Eof(); table.Next()) keys.push_back(table.FieldByName(field).AsString());
    TDatasetRandom(kSeed).Shuffle(keys);
    return keys;
}

void BM_ArticleNoIndexFindFirstM(benchmark::State& state) {
    TdmDatabase& database = LoadedDatabase();
    std::vector<std::string> keys = KeysOf(database.mdArticle(), "artc_no");
    size_t next = 0;
    for (auto _ : state) {
        int recNo = database.ArticleNoIndex().FindFirst(keys[next]);
        benchmark::DoNotOptimize(recNo);
        if (++next == keys.size()) next = 0;
    }
}
BENCHMARK(BM_ArticleNoIndexFindFirstM)->Unit(benchmark::kMicrosecond);

void BM_VoucherWorkerIndexFindAllM(benchmark::State& state) {
    TdmDatabase& database = LoadedDatabase();
    std::vector<std::string> keys = KeysOf(database.mdWorker(), "wrkr_id");
    size_t next = 0;
    double found = 0;
    for (auto _ : state) {
        std::vector<int> recNos = database.VoucherWorkerIndex().FindAll(keys[next]);
        found += static_cast<double>(recNos.size());
        benchmark::DoNotOptimize(recNos.data());
        if (++next == keys.size()) next = 0;
    }
    state.counters["vouchers_per_worker"] = found / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VoucherWorkerIndexFindAllM)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::g_dataDir = bench::MakeBenchDataDir("store");
    double seconds = bench::SecondsOf([] { bench::GenerateDataset(bench::g_dataDir, bench::TDatasetSize::M, bench::kSeed); });
    std::cerr << "bench_store: dataset M (seed " << bench::kSeed << ") generated in " << seconds << " s into "
              << bench::g_dataDir.string() << ", " << static_cast<double>(bench::XmlBytesOnDisk()) / 1e6
              << " MB of XML\n";
    bench::UseDataDir(bench::g_dataDir);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    std::error_code error;
    std::filesystem::remove_all(bench::g_dataDir, error);
    return 0;
}
