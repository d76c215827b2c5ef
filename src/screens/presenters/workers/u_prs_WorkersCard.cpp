/*
 * Drives a card that shows one worker's short-term loans, long-term loans and usages, each on its
 * own page. SetWorker() replaces the worker and marks the pages stale; the shown page is filled at
 * once, another one when ShowPage() brings it up. The listing, current voucher, row number, loan
 * state and filled flag are kept per page, indexed by the page value. FillPage() builds a listing
 * and ReadCurrent() turns its current row into the voucher that the detail panels and Return()
 * work on. Return() hands the dialog a posting callback and refills the page afterwards.
 */
#include "screens/presenters/workers/u_prs_WorkersCard.h"

#include <algorithm>

#include "foundation/u_Clock.h"
#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Expression.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_Worker.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "screens/presenters/common/u_StoreFailure.h"

namespace tulma {

namespace {

// The busy cursor for the lifetime of the scope (none without actions).
class TBusyScope {
public:
    explicit TBusyScope(TWorkersCardActions* actions) : actions_(actions) {
        if (actions_) actions_->SetBusy(true);
    }
    ~TBusyScope() {
        // Ending the busy state in the destructor covers an exception leaving the scope as well.
        if (actions_) actions_->SetBusy(false);
    }
    // A copy would end the busy state a second time when destroyed.
    TBusyScope(const TBusyScope&) = delete;
    TBusyScope& operator=(const TBusyScope&) = delete;

private:
    TWorkersCardActions* actions_;
};

}  // namespace

TWorkersCardPresenter::TWorkersCardPresenter(TWorkersCardActions* actions) : actions_(actions) {
    VouchersSeen = WorkersSeen = dmCommon().CurrentDateTime();
}

TWorkersCardPresenter::~TWorkersCardPresenter() = default;

const std::vector<std::string>& TWorkersCardPresenter::LoanStateNames() {
    static const std::vector<std::string> names{"Nevrácené", "Včetně vrácených za posl. 12 měsíců"};
    return names;
}

TDateTime TWorkersCardPresenter::OneCalendarYearBack(TDateTime moment) {
    const TCalendarDate date = moment.Date();
    const int year = date.Year - 1;
    // The day is cut to the length of the target month: 29 February 2024 becomes 28 February 2023.
    // The time of day is added back unchanged.
    const int day = std::min(date.Day, DaysInMonth(year, date.Month));
    const double timeOfDay = moment.Value() - moment.DatePart().Value();
    return TDateTime(TDateTime::EncodeDate(year, date.Month, day).Value() + timeOfDay);
}

int TWorkersCardPresenter::TypeOf(TWorkersCardPage page) {
    switch (page) {
        case wcpShortTermLoans: return vtShortTermLoan;
        case wcpLongTermLoans: return vtLongTermLoan;
        case wcpUsages: return vtUsage;
    }
    return vtNone;
}

TValueList TWorkersCardPresenter::WorkerProperties() const { return PropertiesOf(worker_.get()); }

std::string TWorkersCardPresenter::WorkerNumberText() const {
    return worker_ ? std::to_string(worker_->Number) : std::string();
}

bool TWorkersCardPresenter::LookUpWorkerNumber(const std::string& text) {
    const int32_t number = TrimStrToIntDefault(text, 0);
    // 0 stands for empty or non-numeric text too, and no lookup is made for it.
    std::unique_ptr<TModel_Worker> worker = number != 0 ? TmgrWorker::Instance().GetByNumber(number) : nullptr;
    const bool found = worker != nullptr;
    // Set even when nothing was found, so a failed lookup clears the previous worker and the
    // pages.
    SetWorker(std::move(worker));
    return found;
}

TWorkersCardPresenter::TNumberEntry TWorkersCardPresenter::EnterWorkerNumber(const std::string& text) {
    // Returns before the lookup, so a refused code keeps the worker already shown, unlike
    // NotFound.
    if (RefuseScannedCode(text, "číslo pracovníka")) return TNumberEntry::Refused;
    return LookUpWorkerNumber(text) ? TNumberEntry::Found : TNumberEntry::NotFound;
}

void TWorkersCardPresenter::SetWorker(std::unique_ptr<TModel_Worker> worker) {
    // The worker has to be in place before the filling below, because FillPage() filters by its
    // Id.
    worker_ = std::move(worker);
    RenewWorkerPanel();
    MarkAllStale();
    FillShownPageIfStale();
}

void TWorkersCardPresenter::RenewWorkerPanel() { WorkersSeen = dmCommon().CurrentDateTime(); }

void TWorkersCardPresenter::MarkAllStale() { filled_.fill(false); }

void TWorkersCardPresenter::FillShownPageIfStale() {
    // Checked before the busy scope, so switching to a page that is already filled causes no busy
    // signal.
    if (filled_.at(shownPage_)) return;
    TBusyScope busy(actions_);
    FillPage(shownPage_);
}

void TWorkersCardPresenter::ShowPage(TWorkersCardPage page) {
    shownPage_ = page;
    FillShownPageIfStale();
}

void TWorkersCardPresenter::SetLoanState(TWorkersCardPage page, int state) {
    // Usages have no return state to choose.
    if (page == wcpUsages) return;
    loanState_.at(page) = state == wclNotReturned ? wclNotReturned : wclIncludingReturnedYear;
    // Fills the page directly, whatever its filled flag says, because the new state changes the
    // filter.
    FillPage(page);
}

bool TWorkersCardPresenter::Activate(bool vouchersChanged, bool workersChanged) {
    if (vouchersChanged) {
        // The other pages are only marked and get read again when they are next shown.
        MarkAllStale();
        FillShownPageIfStale();
    }
    if (workersChanged) RenewWorkerPanel();
    return workersChanged;
}

void TWorkersCardPresenter::FillPage(TWorkersCardPage page) {
    // The old listing and voucher are dropped first, so a query that throws leaves an empty page
    // rather than rows of the previous worker or state.
    listings_.at(page).reset();
    current_.at(page).reset();
    if (worker_) {
        TFilter_Voucher filter;
        filter.WorkerId = worker_->Id;
        filter.AddType(TypeOf(page));
        // Only the loan pages filter by return date; usages are listed without that condition.
        if (page != wcpUsages) {
            if (loanState_.at(page) == wclNotReturned)
                filter.SetReturnDateCriterion(std::make_unique<TExpression>(TExpressionOperator::NotGiven()));
            else
                filter.SetReturnDateCriterion(FloatExpression(
                    TExpressionOperator::GreaterOrEqual(), OneCalendarYearBack(dmCommon().CurrentDateTime()).Value()));
        }
        listings_.at(page) = TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest);
    }
    // Set without a worker too: an empty page counts as filled until it is marked stale.
    filled_.at(page) = true;
    // Rises with each new filling, so a changed value shows that the listing was replaced.
    ++generations_.at(page);
    ReadCurrent(page);
}

void TWorkersCardPresenter::ReadCurrent(TWorkersCardPage page) {
    current_.at(page).reset();
    currentRecNo_.at(page) = 0;
    TMemTable* listing = listings_.at(page).get();
    if (listing == nullptr || listing->IsEmpty()) return;
    std::unique_ptr<TModel_Voucher> voucher = TmgrVoucher::Instance().VoucherFromRow(*listing);
    // The type test is what permits the static_cast below. A row of another type leaves the page
    // without a current voucher and with row number 0.
    if (voucher && voucher->VoucherType() == TypeOf(page)) {
        current_.at(page).reset(static_cast<TModel_DispenseVoucher*>(voucher.release()));
        currentRecNo_.at(page) = listing->RecNo();
    }
}

void TWorkersCardPresenter::SelectRow(TWorkersCardPage page, int recNo) {
    TMemTable* listing = listings_.at(page).get();
    // Row numbers run from 1 to RecordCount(); others are ignored, as are row changes while the
    // table's controls are disabled.
    if (listing == nullptr || listing->ControlsDisabled() || recNo < 1 || recNo > listing->RecordCount()) return;
    // Reselecting the row already read would only build the same voucher again; with no voucher
    // held, the read is tried once more.
    if (currentRecNo_.at(page) == recNo && current_.at(page) != nullptr) return;
    listing->SetRecNo(recNo);
    ReadCurrent(page);
}

bool TWorkersCardPresenter::ShowVoucher(TWorkersCardPage page, int32_t number) {
    // The page is shown first because the search runs in its listing, which may not have been
    // filled yet. It stays shown when the number is not found.
    ShowPage(page);
    if (!TmgrVoucher::Instance().LocateVoucherNumber(listings_.at(page).get(), number)) return false;
    // The locate moved the table's row, so the voucher has to be read again to match it.
    ReadCurrent(page);
    return true;
}

TValueList TWorkersCardPresenter::VoucherProperties(TWorkersCardPage page) const {
    return PropertiesOf(current_.at(page).get());
}

TValueList TWorkersCardPresenter::ArticleProperties(TWorkersCardPage page) const {
    const TModel_DispenseVoucher* voucher = current_.at(page).get();
    return voucher ? PropertiesOf(voucher->Article()) : TValueList();
}

TValueList TWorkersCardPresenter::PieceProperties(TWorkersCardPage page) const {
    const TModel_DispenseVoucher* voucher = current_.at(page).get();
    return voucher && page != wcpUsages ? PropertiesOf(voucher->Piece()) : TValueList();
}

TDueDateColour TWorkersCardPresenter::DueDateColour(int recNo) const {
    const TMemTable* listing = listings_.at(wcpShortTermLoans).get();
    if (listing == nullptr || listing->IsEmpty() || recNo < 1 || recNo > listing->RecordCount())
        return TDueDateColour::None;
    // The grid cell counts rows from 0, so record 1 is row 0.
    return TControllerVoucher::Instance().DueDateCellColour(TGridCell{*listing, recNo - 1, "vouc_exp_dt"},
                                                            dmCommon().CurrentDateTime());
}

void TWorkersCardPresenter::Return(TWorkersCardPage page) {
    const TModel_DispenseVoucher* issue = current_.at(page).get();
    if (issue == nullptr || actions_ == nullptr) return;
    // Null for a usage; the rest of the method tells loans and usages apart by this pointer.
    const auto* loan = dynamic_cast<const TModel_LoanVoucher*>(issue);
    if (page == wcpLongTermLoans && (loan == nullptr || loan->IsReturned())) return;

    // These live outside the callback because the dialog fills them and the callback may run again
    // after a repeatable failure, with the entries kept.
    TModel_ReturnVoucher returnVoucher;
    bool discard = false;
    int32_t discardSubtypeId = -1;
    std::string discardReason;
    bool posted = false;
    // The return runs from the dialog, so a conflict with another desk keeps what the clerk entered; the
    // store's repeatable failures go back to the dialog, any other is shown here and closes it.
    const auto post = [&] {
        try {
            // Declared inside the try block, so the busy state has ended before a handler shows
            // the error or passes it on.
            TBusyScope busy(actions_);
            // The usage dialog is given no discard fields, so the posting gets neutral values.
            if (loan == nullptr) {
                discard = false;
                discardSubtypeId = -1;
                discardReason.clear();
            }
            TmgrVoucher::Instance().PostReturn(returnVoucher, *issue, discardReason, discardSubtypeId, discard);
            // Vouchers and pieces change too (a new return voucher, a piece back in the crib or discarded), so
            // the voucher list and the stock card screen see the return as well.
            for (TSyncCategory category : {TSyncCategory::ArticleRecords, TSyncCategory::Storage,
                                           TSyncCategory::Pieces, TSyncCategory::Vouchers})
                GetWindowsSyncer().Touch(category);
            // Kept apart from the dialog's result: an error shown below does not leave the
            // callback, so the dialog can end as confirmed with nothing posted.
            posted = true;
        } catch (const std::exception& error) {
            // Rethrowing takes the failure back into the dialog, which is still open around this
            // callback.
            if (IsRepeatableStoreFailure(error)) throw;
            ShowError("Nelze provést změny!", &error, true);
        }
    };
    const bool confirmed =
        loan != nullptr
            ? actions_->ExecuteLoanReturn(returnVoucher, *loan, discard, discardSubtypeId, discardReason, post)
            : actions_->ExecuteUsageReturn(returnVoucher, static_cast<const TModel_UsageVoucher&>(*issue), post);
    if (!confirmed) return;
    if (posted) ShowInfo("Vrácenka byla založena s číslem " + FormatVoucherNo(returnVoucher.Number));
    // Comes last because issue and loan point into the page's current voucher, which the filling
    // destroys. It also runs after a reported failure, not just after a posted return.
    RefillIgnoringErrors(page);
}

void TWorkersCardPresenter::RefillIgnoringErrors(TWorkersCardPage page) {
    try {
        FillPage(page);
    } catch (const std::exception&) {
        // The return itself is done or reported; a failing list keeps the page empty until the next filling.
    }
}

std::unique_ptr<TModel_Worker> TWorkersCardPresenter::WorkerForReport() const { return CopyOwned(worker_.get()); }

}  // namespace tulma
