// The stock managers on the reference datasets S and M (generated once per run into temporary folders):
//   CardList/all       TmgrArticleRecord.List of every stock card of tool crib 1, by number and by name;
//   CardList/article   the same list narrowed to one article, answered through ArticleRecordIndex;
//   ArticleList/name   TmgrArticle.List with a name condition "obsahuje";
//   StorageMove        TmgrStorageMove.Move of one unit between two places, its commit included.
// Each runs on S (argument 0) and M (argument 1), so a figure that should not grow with the tables can be
// read against the tenfold larger dataset. TULMA_BENCH_DIR names the folder the datasets go into.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StorageMove.h"
#include "managers/u_mgr_StoragePlace.h"
#include "store/u_dmDatabase.h"
#include "support/u_CzechVocabulary.h"
#include "support/u_BenchDataDir.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t kSeed = 20240314;
constexpr int kMainCrib = 1;

fs::path g_dirs[2];
int g_loaded = -1;

// Makes the data store hold dataset 0 (S) or 1 (M), loading it when another one is loaded.
TdmDatabase& UseDataset(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    if (g_loaded != size) {
        OpenBenchDataDir(g_dirs[size]);
        g_loaded = size;
    }
    state.SetLabel(size == 0 ? "S" : "M");
    return GetDatabase();
}

void CardListAllOfCrib(benchmark::State& state, int sortMode) {
    UseDataset(state);
    TFilter_ArticleRecord filter;
    filter.ToolCribId = kMainCrib;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TMemTable> list = TmgrArticleRecord::Instance().List(filter, sortMode);
        rows = list->RecordCount();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["rows"] = rows;
}

void BM_CardListAllOfCrib(benchmark::State& state) { CardListAllOfCrib(state, 1); }
BENCHMARK(BM_CardListAllOfCrib)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same list in the name order ("artc_nm;_artno"), every name keyed for Czech alphabetical order.
void BM_CardListAllOfCribByName(benchmark::State& state) { CardListAllOfCrib(state, 2); }
BENCHMARK(BM_CardListAllOfCribByName)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_CardListOfOneArticle(benchmark::State& state) {
    TdmDatabase& database = UseDataset(state);
    // Articles spread over the catalog, taken in turn.
    std::vector<int32_t> articles;
    TMemTable& table = database.mdArticle();
    for (int recNo = 1; recNo <= table.RecordCount(); recNo += table.RecordCount() / 50 + 1) {
        table.SetRecNo(recNo);
        articles.push_back(table.FieldByName("artc_id").AsInteger());
    }
    size_t next = 0;
    double rows = 0;
    for (auto _ : state) {
        TFilter_ArticleRecord filter;
        filter.ToolCribId = kMainCrib;
        filter.ArticleId = articles[next];
        std::unique_ptr<TMemTable> list = TmgrArticleRecord::Instance().List(filter);
        rows += list->RecordCount();
        if (++next == articles.size()) next = 0;
    }
    state.counters["rows_per_list"] = rows / static_cast<double>(state.iterations());
}
BENCHMARK(BM_CardListOfOneArticle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ArticleListNameContains(benchmark::State& state) {
    UseDataset(state);
    // A word many articles are named with: the first three letters of the first kind of material.
    const std::string word = Utf8Left(SearchForm(MaterialKinds().front().Name), 3);
    TFilter_Article filter;
    filter.SetNameCriterion(TextExpression(TExpressionOperator::Contains(), word));
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TMemTable> list = TmgrArticle::Instance().List(filter, 2);
        rows = list->RecordCount();
        benchmark::DoNotOptimize(list.get());
    }
    state.counters["rows"] = rows;
    state.SetLabel(state.range(0) == 0 ? "S, \"" + word + "\"" : "M, \"" + word + "\"");
}
BENCHMARK(BM_ArticleListNameContains)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One unit of a bulk article, to and fro between its place and the crib's "Neumístěno".
void BM_StorageMove(benchmark::State& state) {
    UseDataset(state);
    TFilter_Storage filter;
    filter.ToolCribId = kMainCrib;
    filter.SetAmountCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), 2));
    std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
    std::unique_ptr<TModel_StoragePlace> unplaced = TmgrStoragePlace::Instance().GetUnplaced(kMainCrib);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (rows->FieldByName("pice_id").IsNull() && rows->FieldByName("_avail_am").AsFloat() >= 2 &&
            rows->FieldByName("stpl_id").AsInteger() != unplaced->Id)
            break;
    }
    if (rows->Eof()) {
        state.SkipWithError("no bulk storage row with two free units");
        return;
    }
    auto shelf = TmgrStoragePlace::Instance().GetById(rows->FieldByName("stpl_id").AsInteger());
    auto article = TmgrArticle::Instance().GetById(rows->FieldByName("artc_id").AsInteger());
    bool outward = true;
    for (auto _ : state) {
        TModel_StorageMove move;
        move.SetSourcePlace(CopyOwned(outward ? shelf.get() : unplaced.get()));
        move.SetDestinationPlace(CopyOwned(outward ? unplaced.get() : shelf.get()));
        move.SetArticle(CopyOwned(article.get()));
        move.Amount = 1;
        TmgrStorageMove::Instance().Move(move, false);
        outward = !outward;
    }
}
BENCHMARK(BM_StorageMove)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::g_dirs[0] = bench::MakeBenchDataDir("stock-S");
    bench::g_dirs[1] = bench::MakeBenchDataDir("stock-M");
    bench::GenerateDataset(bench::g_dirs[0], bench::TDatasetSize::S, bench::kSeed);
    bench::GenerateDataset(bench::g_dirs[1], bench::TDatasetSize::M, bench::kSeed);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    ResetDatabase();
    std::error_code error;
    for (const auto& dir : bench::g_dirs) std::filesystem::remove_all(dir, error);
    return 0;
}
