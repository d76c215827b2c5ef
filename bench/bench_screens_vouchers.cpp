// The voucher list and the worker's card on the reference dataset M, offscreen, generated once per run:
//   VoucherListReceipts  a new voucher list window shown on the dataset's busiest year until the receipts
//                        page's first row can be painted (listing, model, detail panel);
//   WorkersCardBusiest   the worker with the most vouchers looked up by number in an open worker's card
//                        until the short-term loans page shows its first row;
//   WorkersCardAllPages  the same, then the two other pages shown as well.
// TULMA_BENCH_DIR names the folder the dataset goes into (default: the system's temporary folder).
#include <benchmark/benchmark.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <filesystem>
#include <iostream>
#include <map>

#include "foundation/u_Clock.h"
#include "store/u_dmDatabase.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/vouchers/u_frm_VoucherList.h"
#include "screens/workers/u_frm_WorkersCard.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchRun.h"
#include "support/u_BenchQtApplication.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr uint64_t kSeed = 20240314;

// The value of field that the most vouchers share.
int MostCommon(const char* field) {
    TMemTable& vouchers = GetDatabase().mdVoucher();
    const int index = vouchers.FieldByName(field).Index();
    std::map<int64_t, int> counts;
    for (int row = 0; row < vouchers.RecordCount(); ++row)
        if (!vouchers.CellIsNull(row, index)) ++counts[vouchers.CellInteger(row, index)];
    int64_t best = 0;
    int most = -1;
    for (const auto& [value, count] : counts)
        if (count > most) best = value, most = count;
    return static_cast<int>(best);
}

int WorkerNumberOf(int workerId) {
    TMemTable& workers = GetDatabase().mdWorker();
    for (workers.First(); !workers.Eof(); workers.Next())
        if (workers.FieldByName("wrkr_id").AsInteger() == workerId) return workers.FieldByName("wrkr_no").AsInteger();
    return 0;
}

void BM_VoucherListReceipts(benchmark::State& state) {
    double rows = 0;
    for (auto _ : state) {
        TfrmVoucherList list;
        list.show();
        QAbstractItemModel* model = list.Grid(vlpEntries)->model();
        benchmark::DoNotOptimize(model->index(0, 1).data());
        rows += model->rowCount();
    }
    state.counters["rows"] = rows / static_cast<double>(state.iterations());
}
BENCHMARK(BM_VoucherListReceipts)->Unit(benchmark::kMillisecond);

void CardOfBusiest(benchmark::State& state, bool allPages) {
    static const int number = WorkerNumberOf(MostCommon("wrkr_id"));
    TfrmWorkersCard card;
    card.show();
    QLineEdit* field = card.findChild<QLineEdit*>("edWorkerNumber");
    double rows = 0;
    for (auto _ : state) {
        card.SelectPage(wcpShortTermLoans);
        field->setText(QString::number(number));
        card.edWorkerNumberExit();
        benchmark::DoNotOptimize(card.Grid(wcpShortTermLoans)->model()->index(0, 1).data());
        rows += card.Grid(wcpShortTermLoans)->model()->rowCount();
        if (allPages) {
            card.SelectPage(wcpLongTermLoans);
            card.SelectPage(wcpUsages);
            rows += card.Grid(wcpLongTermLoans)->model()->rowCount() + card.Grid(wcpUsages)->model()->rowCount();
        }
    }
    state.counters["rows"] = rows / static_cast<double>(state.iterations());
    state.SetLabel("worker " + std::to_string(number));
}

void BM_WorkersCardBusiest(benchmark::State& state) { CardOfBusiest(state, false); }
BENCHMARK(BM_WorkersCardBusiest)->Unit(benchmark::kMillisecond);

void BM_WorkersCardAllPages(benchmark::State& state) { CardOfBusiest(state, true); }
BENCHMARK(BM_WorkersCardAllPages)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    using namespace tulma;
    return bench::WithQApplication(argc, argv, [&] {
        return bench::RunOnFreshDatasetM(
            argc, argv, "screens-vouchers", bench::kSeed,
            [](const std::filesystem::path&) {
                // The list opens on the year of the clock: the busiest year of the dataset, at its middle.
                const int year = bench::MostCommon("vouc_eff_year");
                const TDateTime now = TDateTime::EncodeDateTime(year, 6, 30, 12, 0, 0);
                dmCommon().SetTimeSource([now] { return now; });
                std::cerr << "bench_screens_vouchers: dataset M (seed " << bench::kSeed << "), "
                          << GetDatabase().mdVoucher().RecordCount() << " vouchers, year " << year << "\n";
            },
            [] { dmCommon().SetTimeSource({}); });
    });
}
