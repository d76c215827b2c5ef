// How long a grid takes to show a big listing beyond the listing itself: the stock card grid over all
// 20 000 cards of dataset M and the loan columns over the vouchers of its last whole year, each a new TDBGrid
// bound to the result table, shown and painted once (offscreen). TULMA_BENCH_DIR names the dataset folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <filesystem>
#include <memory>
#include <system_error>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_BenchQtApplication.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

const std::vector<TGridColumn> kCardColumns{
    {"tocr_no", "Výd."},           {"_artno", "Číslo materiálu"}, {"uom_abbr", "MJ"},
    {"artc_type_cd", "Kusy"},      {"_crib_am", "Ve výdejně"},    {"artr_avail_am", "K dispozici"},
    {"artr_total_am", "Celkem"},   {"_combined_nm", "Název"},     {"artc_price", "Cena za j."},
    {"artc_sort_desc", "Druh evidence"}};

const std::vector<TGridColumn> kLoanColumns{
    {"tocr_no", "Výd."},        {"_voucherno", "Doklad č."},   {"_vouchertype", "Typ dokladu"},
    {"vouc_eff_dt", "Vystaven"}, {"_artno", "Číslo materiálu"}, {"_pieceno", "Č. kusu"},
    {"#vouc_end_dt", "Stav"},   {"vouc_out_am", "Vydáno"},     {"vouc_ret_am", "Vráceno"},
    {"vouc_exp_dt", "Vrátit do"}, {"_workerno", "Prac č."},     {"wrkr_last_nm", "Pracovník"}};

// Binds a new grid to table, shows it and paints it once; the grid is freed with the iteration.
void ShowInGrid(benchmark::State& state, TMemTable& table, const std::vector<TGridColumn>& columns,
                const TCellStyleFn& style) {
    for (auto _ : state) {
        TDBGrid grid(columns);
        grid.SetCellStyle(style);
        grid.resize(1280, 800);
        grid.SetResultTable(&table);
        grid.show();
        grid.repaint();
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.model()->rowCount());
    }
    state.counters["rows"] = table.RecordCount();
}

void BM_ShowStockCardGrid(benchmark::State& state) {
    TFilter_ArticleRecord filter;
    std::unique_ptr<TMemTable> cards = TmgrArticleRecord::Instance().List(filter, 1);
    ShowInGrid(state, *cards, kCardColumns, ArticleTypeCells());
}
BENCHMARK(BM_ShowStockCardGrid)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ShowVoucherGridOfAYear(benchmark::State& state) {
    TFilter_Voucher filter;
    const int year = DatasetHistoryEnd().Year() - 1;  // the last whole year of the history
    filter.SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year, year));
    std::unique_ptr<TMemTable> vouchers = TmgrVoucher::Instance().GetVoucherListing(filter, 3);
    ShowInGrid(state, *vouchers, kLoanColumns, CombineCellStyles({LoanStateCells(), DueDateCells()}));
}
BENCHMARK(BM_ShowVoucherGridOfAYear)->Unit(benchmark::kMillisecond)->UseRealTime();

// The listing itself, for comparison: what the grid time comes on top of.
void BM_StockCardListingAlone(benchmark::State& state) {
    TFilter_ArticleRecord filter;
    for (auto _ : state) {
        std::unique_ptr<TMemTable> cards = TmgrArticleRecord::Instance().List(filter, 1);
        benchmark::DoNotOptimize(cards.get());
    }
}
BENCHMARK(BM_StockCardListingAlone)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::WithQApplication(argc, argv, [&] { return bench::RunOnFreshDatasetM(argc, argv, "screens", bench::kSeed); });
}
