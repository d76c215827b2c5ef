// What the worker's card decides: the current worker, his short-term loans, long-term loans and issues to
// consumption by state choice, the voucher of each page's current row, and returns made from there.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "foundation/u_DateTime.h"
#include "foundation/u_ValueList.h"
#include "model/u_model_Voucher.h"
#include "model/u_model_Worker.h"
#include "screens/presenters/common/u_prs_ControllerVoucher.h"
#include "store/u_MemTable.h"

namespace tulma {

enum TWorkersCardPage : int { wcpShortTermLoans = 0, wcpLongTermLoans = 1, wcpUsages = 2 };
constexpr int kWorkersCardPageCount = 3;

// The state list of the two loan pages.
enum TWorkersCardLoanState : int {
    wclNotReturned = 0,         // "Nevrácené"
    wclIncludingReturnedYear,   // "Včetně vrácených za posl. 12 měsíců"
};

// What the window lends the presenter: the return dialogs and the busy cursor.
class TWorkersCardActions {
public:
    virtual ~TWorkersCardActions() = default;
    // The return dialog for loans on a new return voucher; the discard flag, its subtype id and reason go in
    // and come back. Confirming runs post (the posting, once they are filled in) from inside the dialog: a
    // repeatable store failure of post keeps the dialog open with its entries. True when confirmed. May
    // raise while opening (no return or discard subtype).
    virtual bool ExecuteLoanReturn(TModel_ReturnVoucher& returnVoucher, const TModel_LoanVoucher& loan,
                                   bool& discard, int32_t& discardSubtypeId, std::string& discardReason,
                                   const std::function<void()>& post) = 0;
    // The return dialog for issues to consumption (no discard part), confirmed through post as above.
    virtual bool ExecuteUsageReturn(TModel_ReturnVoucher& returnVoucher, const TModel_UsageVoucher& usage,
                                    const std::function<void()>& post) = 0;
    // Shows or ends the busy cursor.
    virtual void SetBusy(bool busy) = 0;
};

class TWorkersCardPresenter {
public:
    // No worker, no listings, both state lists on "Včetně vrácených za posl. 12 měsíců", the short-term page
    // shown; both last-seen times now. actions may be null (nothing can then be returned).
    explicit TWorkersCardPresenter(TWorkersCardActions* actions = nullptr);
    ~TWorkersCardPresenter();

    static const std::vector<std::string>& LoanStateNames();
    // One calendar year before moment, same time of day; 29 February becomes 28 February.
    static TDateTime OneCalendarYearBack(TDateTime moment);
    // The voucher types a page lists.
    static int TypeOf(TWorkersCardPage page);

    // --- Worker ---------------------------------------------------------------------------------------------
    const TModel_Worker* Worker() const { return worker_.get(); }
    // The worker panel: the worker's display properties; empty without a worker.
    TValueList WorkerProperties() const;
    // The number typed (Enter or leaving the field, also unchanged; empty or not a number reads 0): the
    // worker with that number becomes current and true is answered; none found, no worker is current.
    bool LookUpWorkerNumber(const std::string& text);
    // What the field answers for its text: a scanned label code (an article, piece or storage place, never
    // a worker number) is refused with a warning and changes nothing; anything else is looked up as above.
    enum class TNumberEntry { Found, NotFound, Refused };
    TNumberEntry EnterWorkerNumber(const std::string& text);
    // A worker becomes current (none too): the panel is renewed, every page is stale, the page shown filled.
    void SetWorker(std::unique_ptr<TModel_Worker> worker);
    // The number the field shows for the current worker ("" without one).
    std::string WorkerNumberText() const;

    // --- Pages ----------------------------------------------------------------------------------------------
    TWorkersCardPage ShownPage() const { return shownPage_; }
    // A page made current (page control or F2 .. F4): filled unless it is filled for the worker and state.
    void ShowPage(TWorkersCardPage page);
    int LoanState(TWorkersCardPage page) const { return loanState_.at(page); }
    // Another state choice on a loan page: that page is filled again.
    void SetLoanState(TWorkersCardPage page, int state);
    // Lists the page's vouchers of the current worker (none without a worker), newest first.
    void FillPage(TWorkersCardPage page);
    bool IsFilled(TWorkersCardPage page) const { return filled_.at(page); }
    // Activation: vouchers changed → every page stale, the page shown filled; workers changed → the panel is
    // renewed. Answers whether the worker panel must be shown again.
    bool Activate(bool vouchersChanged, bool workersChanged);

    // --- Rows -----------------------------------------------------------------------------------------------
    TMemTable* Listing(TWorkersCardPage page) const { return listings_.at(page).get(); }
    // Counts the page's fillings: a view binds its grid again whenever this changes, since a new listing may
    // take the very address the freed previous one had.
    unsigned ListingGeneration(TWorkersCardPage page) const { return generations_.at(page); }
    // The grid moved to record recNo (1-based; the grid may have moved the listing already): the page's
    // voucher follows, read once per record reached (not while controls are disabled).
    void SelectRow(TWorkersCardPage page, int recNo);
    // Makes the page current (filled when stale) and moves its listing to the voucher with that number; false
    // when the page does not list it.
    bool ShowVoucher(TWorkersCardPage page, int32_t number);
    const TModel_DispenseVoucher* Current(TWorkersCardPage page) const { return current_.at(page).get(); }
    TValueList VoucherProperties(TWorkersCardPage page) const;
    TValueList ArticleProperties(TWorkersCardPage page) const;
    TValueList PieceProperties(TWorkersCardPage page) const;
    // The short-term page's due-date colour of a row, today from the program clock.
    TDueDateColour DueDateColour(int recNo) const;

    // --- Return (F5 or the page's return button) -----------------------------------------------------------
    // Runs the return of the page's current voucher: nothing without one and for a returned long-term loan;
    // the dialog, PostReturn, the window synchroniser told of article records, storage, pieces and vouchers,"Vrácenka byla založena s číslem %s" on success, the error
    // shown on failure ("Nelze provést změny!"), and in every case the page filled again. Errors raised while
    // the dialog opens pass on. PostReturn runs from inside the dialog: another desk's conflicting change or
    // a lost connection keeps the dialog open with the store's message.
    void Return(TWorkersCardPage page);

    // A copy of the current worker for the worker's card report (none without one).
    std::unique_ptr<TModel_Worker> WorkerForReport() const;

    TDateTime VouchersSeen;
    TDateTime WorkersSeen;

private:
    void RenewWorkerPanel();
    void MarkAllStale();
    void FillShownPageIfStale();
    void ReadCurrent(TWorkersCardPage page);
    void RefillIgnoringErrors(TWorkersCardPage page);

    TWorkersCardActions* actions_;
    std::unique_ptr<TModel_Worker> worker_;
    std::array<std::unique_ptr<TMemTable>, kWorkersCardPageCount> listings_;
    std::array<std::unique_ptr<TModel_DispenseVoucher>, kWorkersCardPageCount> current_;
    // The record each current voucher was read from (0: none), so a row reached twice is read once.
    std::array<int, kWorkersCardPageCount> currentRecNo_{};
    std::array<bool, kWorkersCardPageCount> filled_{};
    std::array<unsigned, kWorkersCardPageCount> generations_{};
    std::array<int, kWorkersCardPageCount> loanState_{wclIncludingReturnedYear, wclIncludingReturnedYear,
                                                       wclIncludingReturnedYear};
    TWorkersCardPage shownPage_ = wcpShortTermLoans;
};

}  // namespace tulma
