// TprsAlerts, what the alerts window ("Upozornění – výpůjčky a kusy") decides: the overdue short-term loans,
// the pieces due for revision or past expiry and the stock cards below their minimum on three pages, the
// target a double click opens, and the warning texts the main window's status bar and the posting dialogs show.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/u_DateTime.h"
#include "screens/presenters/stockcard/u_prs_StockCardSync.h"
#include "store/u_MemTable.h"

namespace tulma {

enum class TAlertsPage { OverdueLoans = 0, ExpiringPieces = 1, ShortCards = 2 };
inline constexpr size_t kAlertsPageCount = 3;

// What a double click on a row opens.
struct TAlertTarget {
    enum TKind { None, WorkersCard, StockCard, StockCardRecord };
    TKind Kind = None;
    // WorkersCard: the worker's number as its field takes it, and the overdue short-term loan's number.
    std::string WorkerNumber;
    int32_t VoucherNumber = 0;
    // StockCard: the piece's code, which the stock card screen's search field takes.
    std::string PieceCode;
    // StockCardRecord: the stock card and its crib.
    int32_t StockCardId = -1;
    int32_t ToolCribId = -1;
};

class TprsAlerts {
public:
    // Runs right after a listing was replaced and before the one it replaced is freed.
    std::function<void(TAlertsPage)> OnListReplaced;

    // Every listing is read at once.
    explicit TprsAlerts(TStockCardSync sync = WindowsSyncerStockCardSync());

    // Whether there is anything to show at all (the login opens the window only then).
    static bool AnythingToShow();
    // The main window's status bar panel: "Po termínu: N" with the overdue short-term loans of all cribs.
    static std::string OverdueStatusText();
    // The panel beside it: "Pod minimem: N" with the stock cards of all cribs below their minimum.
    static std::string ShortCardsStatusText();
    // Under the worker in the posting dialogs: "Pracovník má N výpůjček po termínu" when the worker holds
    // overdue short-term loans, else an empty text (also for workerId -1).
    static std::string WorkerOverdueText(int32_t workerId);

    // Every listing anew (the last-seen stamps become now).
    void Reload();
    // Activation: reloads when vouchers, pieces, articles or stock cards (their amounts and minimums)
    // changed since the window last looked.
    void Activate();

    TMemTable& List(TAlertsPage page) { return *lists_[static_cast<size_t>(page)]; }
    // "Výpůjčky po termínu (N)", "Kusy k revizi a expiraci (N)", "Pod minimem (N)".
    std::string PageCaption(TAlertsPage page) const;
    // The target of the list's current row; None on an empty list.
    TAlertTarget TargetOf(TAlertsPage page) const;

private:
    TStockCardSync sync_;
    TDateTime vouchersSeen_, piecesSeen_, articlesSeen_, recordsSeen_;
    std::array<std::unique_ptr<TMemTable>, kAlertsPageCount> lists_;
};

}  // namespace tulma
