// The import of a plant's catalog of 20 000 articles (number, name, manufacturer, unit, price), as the clerk
// runs it from a spreadsheet file into a data directory holding only its units:
//   ParseCsv       reading the CSV text into rows;
//   ReadXlsx       reading the same rows from an .xlsx workbook (shared strings, numbers);
//   Preview        checking every row against the data store (what the preview shows);
//   ImportCsv      the whole import from the file on disk: read, map, check, store in one commit (the
//                  journal record flushed to disk), on a fresh data directory each time.
// TULMA_BENCH_DIR names the folder the data goes into (default: the system's temporary folder).
#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "managers/u_mgr_Import.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr int kArticles = 20000;

std::string CatalogCsv() {
    std::string text = "Číslo;Název;Výrobce;Měrná j.;Cena za MJ\r\n";
    for (int i = 1; i <= kArticles; ++i)
        text += std::to_string(100000 + i) + ";Šroub šestihranný M" + std::to_string(i % 40 + 3) + " délka " +
                std::to_string(i % 200) + " mm;Würth;ks;" + std::to_string(i % 700) + "," + std::to_string(i % 100) + "\r\n";
    return text;
}

const std::string& Csv() {
    static const std::string text = CatalogCsv();
    return text;
}

fs::path WriteFile(const fs::path& dir, const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

fs::path CatalogXlsx(const fs::path& dir) {
    const TImportTable table = ParseCsvText(Csv());
    const fs::path path = dir / "katalog.xlsx";
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Materiál");
    for (size_t c = 0; c < table.Columns.size(); ++c)
        worksheet_write_string(sheet, 0, static_cast<lxw_col_t>(c), table.Columns[c].c_str(), nullptr);
    for (size_t r = 0; r < table.Rows.size(); ++r)
        for (size_t c = 0; c < table.Columns.size(); ++c) {
            const std::string& cell = table.Rows[r][c];
            const auto row = static_cast<lxw_row_t>(r + 1);
            const auto column = static_cast<lxw_col_t>(c);
            if (c == 0) {
                worksheet_write_number(sheet, row, column, std::stod(cell), nullptr);
            } else {
                worksheet_write_string(sheet, row, column, cell.c_str(), nullptr);
            }
        }
    workbook_close(workbook);
    return path;
}

// A new data directory holding only the unit "ks", loaded.
fs::path FreshDataDir() {
    const fs::path dir = MakeBenchDataDir("import");
    WriteFile(dir, "UOM.xml",
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<uoms><unit><id>1</id><name>kus</name><abbrev>ks</abbrev>"
              "<pieces>T</pieces><default>T</default></unit></uoms>\n");
    OpenBenchDataDir(dir);
    return dir;
}

void BM_ParseCsv(benchmark::State& state) {
    for (auto _ : state) {
        TImportTable table = ParseCsvText(Csv());
        benchmark::DoNotOptimize(table.Rows.data());
    }
    state.counters["rows"] = kArticles;
}
BENCHMARK(BM_ParseCsv)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx(benchmark::State& state) {
    const fs::path dir = MakeBenchDataDir("import-xlsx");
    const fs::path path = CatalogXlsx(dir);
    for (auto _ : state) {
        TImportTable table = ReadImportFile(path);
        benchmark::DoNotOptimize(table.Rows.data());
    }
    state.counters["rows"] = kArticles;
    fs::remove_all(dir);
}
BENCHMARK(BM_ReadXlsx)->Unit(benchmark::kMillisecond);

void BM_Preview(benchmark::State& state) {
    const fs::path dir = FreshDataDir();
    const TImportTable table = ParseCsvText(Csv());
    TImportOptions options;
    const TImportMapping mapping = TmgrImport::Instance().ProposeMapping(options.Kind, table.Columns);
    for (auto _ : state) {
        TImportPreview preview = TmgrImport::Instance().Preview(table, mapping, options);
        if (preview.Inserted != kArticles) state.SkipWithError("rows refused");
    }
    ResetDatabase();
    fs::remove_all(dir);
}
BENCHMARK(BM_Preview)->Unit(benchmark::kMillisecond);

void BM_ImportCsv(benchmark::State& state) {
    const fs::path source = MakeBenchDataDir("import-source");
    const fs::path file = WriteFile(source, "katalog.csv", Csv());
    for (auto _ : state) {
        state.PauseTiming();
        const fs::path dir = FreshDataDir();
        state.ResumeTiming();
        TmgrImport& import = TmgrImport::Instance();
        const TImportTable table = import.ReadFile(file);
        TImportOptions options;
        const TImportResult result = import.Import(table, import.ProposeMapping(options.Kind, table.Columns), options);
        state.PauseTiming();
        if (result.Inserted != kArticles || GetDatabase().mdArticle().RecordCount() != kArticles)
            state.SkipWithError("not every article was stored");
        ResetDatabase();
        fs::remove_all(dir);
        state.ResumeTiming();
    }
    state.counters["rows"] = kArticles;
    fs::remove_all(source);
}
BENCHMARK(BM_ImportCsv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

BENCHMARK_MAIN();
