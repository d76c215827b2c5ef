// The stock card screen on the reference dataset M (offscreen):
//   SwitchCard/<page>: making the next stock card current until the page shown (vouchers, storage,
//     amounts) is filled and painted;
//   LongLoanThroughScreen: the long-term loan button with its dialog confirmed at once, until the list is
//     reloaded and repainted; LongLoanAlone: the same posting called on the manager. Their difference is
//     what the screen adds to the posting. The one-item cart is filled outside the timing.
//   ReloadRecords: the stock card list read again keeping the card (the part of every action's end).
// TULMA_BENCH_DIR names the folder the dataset goes into.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <memory>

#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_ScreenDialogs.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "store/u_dmDatabase.h"
#include "support/u_BenchDataDir.h"
#include "support/u_BenchQtApplication.h"
#include "support/u_DatasetGenerator.h"

namespace tulma::bench {
namespace {

constexpr int32_t kCrib = 1;

// Silent messages: the postings' information boxes must not wait for anyone.
class TSilentInteraction : public TUserInteraction {
public:
    void ShowInfo(const std::string&) override {}
    void ShowWarning(const std::string&) override {}
    bool Confirm(const std::string&, bool) override { return true; }
    void ShowErrorMessage(const std::string& text, bool) override { throw std::runtime_error(text); }
};

std::unique_ptr<TfrmArticleRecordList> g_screen;
int32_t g_worker = -1;

// The first bulk card with enough free stock on one place, and that place.
struct TSource {
    int Row = 0;
    int32_t Article = -1, Place = -1;
};
TSource g_source;

TStockCardSync QuietSync() {
    TStockCardSync sync;
    sync.Touch = [](TSyncCategory) {};
    sync.HasChanged = [](TSyncCategory, TDateTime&) { return false; };
    return sync;
}

void Prepare() {
    if (g_screen) return;
    const auto dir = MakeBenchDataDir("screens-stockcard");
    GenerateDataset(dir, TDatasetSize::M, 20240314);
    OpenBenchDataDir(dir);
    InstallUserInteraction(std::make_unique<TSilentInteraction>());
    const TMemTable& workers = GetDatabase().mdWorker();
    for (int row = 0; row < workers.RecordCount() && g_worker == -1; ++row)
        if (workers.CellText(row, workers.FieldByName("wrkr_valid").Index()) == "T")
            g_worker = static_cast<int32_t>(workers.CellInteger(row, workers.FieldByName("wrkr_id").Index()));
    ScreenDialogs().SelectWorker = [](QWidget*, int32_t) { return TmgrWorker::Instance().GetById(g_worker); };
    g_screen = std::make_unique<TfrmArticleRecordList>(QuietSync());
    g_screen->resize(1280, 820);
    g_screen->show();
    QApplication::processEvents();
    TFilter_Storage filter;
    filter.ToolCribId = kCrib;
    filter.SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 100000));
    std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
    for (rows->First(); !rows->Eof(); rows->Next()) {
        if (!rows->FieldByName("pice_id").IsNull()) continue;
        g_source.Article = rows->FieldByName("artc_id").AsInteger();
        g_source.Place = rows->FieldByName("stpl_id").AsInteger();
        break;
    }
    if (g_source.Article == -1) {
        filter.SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 1000));
        rows = TmgrStorage::Instance().List(filter);
        for (rows->First(); !rows->Eof() && g_source.Article == -1; rows->Next())
            if (rows->FieldByName("pice_id").IsNull()) {
                g_source.Article = rows->FieldByName("artc_id").AsInteger();
                g_source.Place = rows->FieldByName("stpl_id").AsInteger();
            }
    }
}

void BM_SwitchCard(benchmark::State& state) {
    Prepare();
    auto* pages = g_screen->findChild<QTabWidget*>("pcRecordDetail");
    const TStockCardPage pagesShown[] = {TStockCardPage::Vouchers, TStockCardPage::Storage,
                                         TStockCardPage::ArticleRecord};
    const TStockCardPage page = pagesShown[state.range(0)];
    pages->setCurrentIndex(int(page));
    auto* records = g_screen->findChild<QTableView*>("dbgRecords");
    const int count = records->model()->rowCount();
    state.SetLabel(std::to_string(count) + " cards, " + std::to_string(GetDatabase().mdVoucher().RecordCount()) +
                   " vouchers");
    int row = 0;
    for (auto _ : state) {
        row = (row + 97) % count;
        records->selectRow(row);
        pages->currentWidget()->repaint();
    }
}
BENCHMARK(BM_SwitchCard)->Arg(0)->Arg(1)->Arg(2)->ArgNames({"page"})->Unit(benchmark::kMillisecond);

// The stock card list read again keeping the card, as every action ends.
void BM_ReloadRecords(benchmark::State& state) {
    Prepare();
    for (auto _ : state) g_screen->Presenter().RefreshRecords();
}
BENCHMARK(BM_ReloadRecords)->Unit(benchmark::kMillisecond);

void FillCart() {
    TModel_CartItem item;
    item.ArticleId = g_source.Article;
    item.PlaceId = g_source.Place;
    item.Amount = 1;
    TmgrCart& carts = TmgrCart::Instance();
    carts.AddItem(carts.GetCurrentCart(kCrib, -1), item);
}

void BM_LongLoanThroughScreen(benchmark::State& state) {
    Prepare();
    SetModalRunner([](QDialog& dialog) {
        dialog.findChild<QToolButton*>("btFindWorker")->click();
        dialog.findChild<QPushButton*>("btOk")->click();
        return dialog.result();
    });
    auto* button = g_screen->findChild<QPushButton*>("btLongLoanAdd");
    for (auto _ : state) {
        state.PauseTiming();
        FillCart();
        state.ResumeTiming();
        button->click();
        g_screen->repaint();
    }
    SetModalRunner({});
}
// Fixed iteration counts: every loan takes one unit off the source place, which must not run out.
BENCHMARK(BM_LongLoanThroughScreen)->Iterations(40)->Unit(benchmark::kMillisecond);

void BM_LongLoanAlone(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        state.PauseTiming();
        FillCart();
        TModel_LongTermLoanVoucher voucher;
        std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(vtLongTermLoan);
        voucher.SetSubtype(TmgrVoucherSubtype::Instance().ReadRow(*subtypes));
        voucher.SetWorker(TmgrWorker::Instance().GetById(g_worker));
        state.ResumeTiming();
        TmgrVoucher::Instance().PostLongTermLoan(voucher, TmgrCart::Instance().CurrentCart()->Id);
    }
}
BENCHMARK(BM_LongLoanAlone)->Iterations(100)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tulma::bench

int main(int argc, char** argv) {
    return tulma::bench::WithQApplication(argc, argv, [&] {
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        tulma::bench::g_screen.reset();
        benchmark::Shutdown();
        return 0;
    });
}
