// Opening the article list and the storage place list on the reference dataset M (20 000 articles, 60 000
// storage rows) until the first row is painted, beside the manager listings they stand on, so the figures
// show what the screens add. Offscreen; TULMA_BENCH_DIR names the folder the dataset goes into.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <system_error>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_BenchQtApplication.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

// Shows the window, lets it paint once and checks that its grid shows rows.
template <class TWindow>
int OpenAndPaint(const char* gridName) {
    TWindow window;
    window.resize(1100, 760);
    window.show();
    QApplication::processEvents();
    window.repaint();
    auto* grid = window.template findChild<TDBGrid*>(QString::fromLatin1(gridName));
    return grid != nullptr ? grid->model()->rowCount() : 0;
}

void BM_ArticleListing(benchmark::State& state) {
    TFilter_Article filter;
    int rows = 0;
    for (auto _ : state) {
        auto table = TmgrArticle::Instance().List(filter, 1);
        rows = table->RecordCount();
        benchmark::DoNotOptimize(table.get());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ArticleListing)->Unit(benchmark::kMillisecond);

void BM_ArticleListWindowOpen(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = OpenAndPaint<TfrmArticleList>("dbgArticles");
    state.counters["rows"] = rows;
}
BENCHMARK(BM_ArticleListWindowOpen)->Unit(benchmark::kMillisecond);

void BM_StoragePlaceListings(benchmark::State& state) {
    // What the window lists when it opens: the first crib's places and the first place's storage rows.
    auto cribs = TmgrToolCrib::Instance().List();
    const int32_t crib = cribs->IsEmpty() ? -1 : cribs->FieldByName("tocr_id").AsInteger();
    int rows = 0;
    for (auto _ : state) {
        TFilter_StoragePlace places;
        places.ToolCribId = crib;
        auto table = TmgrStoragePlace::Instance().List(places);
        TFilter_Storage storage;
        storage.PlaceId = table->IsEmpty() ? -1 : table->FieldByName("stpl_id").AsInteger();
        auto rowsTable = TmgrStorage::Instance().List(storage);
        rows = table->RecordCount();
        benchmark::DoNotOptimize(rowsTable.get());
    }
    state.counters["places"] = rows;
}
BENCHMARK(BM_StoragePlaceListings)->Unit(benchmark::kMillisecond);

void BM_StoragePlaceListWindowOpen(benchmark::State& state) {
    int rows = 0;
    for (auto _ : state) rows = OpenAndPaint<TfrmStoragePlaceList>("dbgPlaces");
    state.counters["places"] = rows;
}
BENCHMARK(BM_StoragePlaceListWindowOpen)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::WithQApplication(
        argc, argv, [&] { return bench::RunOnFreshDatasetM(argc, argv, "screens-catalog", bench::kSeed); });
}
