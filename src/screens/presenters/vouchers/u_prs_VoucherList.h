// What the voucher list window decides: the window filter with its year and tool crib, the five pages with
// their voucher types and listings, the order, number search, the current voucher of each page and print.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_ValueList.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Voucher.h"
#include "store/u_MemTable.h"

namespace tulma {

// The pages in their order (F2 .. F6 select them in this order).
enum TVoucherListPage : int { vlpEntries = 0, vlpLoans = 1, vlpUsages = 2, vlpReturns = 3, vlpDiscards = 4 };
constexpr int kVoucherListPageCount = 5;

// Which read-only detail dialog shows a voucher; none for returns, discards and no voucher.
enum class TVoucherDetailKind { None, Entry, Usage, ShortTermLoan, LongTermLoan };

// The report a print action runs and the presets of its voucher filter.
struct TVoucherReportPreset {
    std::string ReportId;
    std::unique_ptr<TFilter_Voucher> Filter;
    // The listing order; -1 keeps the report's own default.
    int OrderBy = -1;
};

class TVoucherListPresenter {
public:
    static constexpr int kMinYear = 1990;
    static constexpr int kMaxYear = 2999;

    // The window as created: an empty filter restricted to the current year (from the program clock; the
    // newest voucher's year when the current one has no voucher yet, as early in January) and all
    // tool cribs, the crib list "* vše *" and every crib, the first order, the receipts page shown and no page
    // filled yet. Both last-seen times are now.
    TVoucherListPresenter();
    ~TVoucherListPresenter();

    // --- Choice lists ---------------------------------------------------------------------------------------
    // "* vše *" followed by the number of every tool crib.
    std::vector<std::string> ToolCribChoices() const;
    // The four order names in list order; the listing order of each entry.
    static const std::vector<std::string>& OrderNames();
    static int ListingOrderOf(int orderIndex);
    // The voucher types a page lists.
    static std::vector<int> TypesOf(TVoucherListPage page);

    // --- Window state ---------------------------------------------------------------------------------------
    int Year() const { return year_; }
    int ToolCribIndex() const { return toolCribIndex_; }
    int OrderIndex() const { return orderIndex_; }
    TVoucherListPage ShownPage() const { return shownPage_; }
    const TFilter_Voucher& Filter() const { return *filter_; }
    // The window filter for the filter dialog to edit in place; call FilterEdited after a confirmed edit.
    TFilter_Voucher& EditableFilter() { return *filter_; }
    // The description shown in mmVoucherFilter.
    const std::string& FilterDescription() const { return description_; }

    // The year arrows: year clamped to 1990..2999; then year and crib go into the filter and it is shown.
    void SetYear(int year);
    // A crib list entry (0 = "* vše *"): as for the year.
    void SetToolCribIndex(int index);
    // Another order: every page is stale, the page shown is filled again.
    void SetOrderIndex(int index);
    // A page made current by the page control or by F2 .. F6: it is filled unless it holds a listing for the
    // current filter and order already.
    void ShowPage(TVoucherListPage page);
    // After the filter dialog confirmed: the filter is shown.
    void FilterEdited();
    // A new empty filter with the window's year and crib, shown.
    void ClearFilter();
    // Activation: with vouchers or workers changed since the window last looked, every page is stale and the
    // page shown is filled again.
    void Activate(bool vouchersChanged, bool workersChanged);

    // The description into mmVoucherFilter, every page stale, the page shown filled.
    void ShowFilter();
    // Lists the page's types for the window filter in the chosen order and shows its first voucher.
    void FillPage(TVoucherListPage page);
    bool IsFilled(TVoucherListPage page) const { return filled_.at(page); }

    // --- Rows -----------------------------------------------------------------------------------------------
    // The page's listing, or nullptr before its first filling.
    TMemTable* Listing(TVoucherListPage page) const { return listings_.at(page).get(); }
    // The grid moved to record recNo (1-based) of the page's listing (the grid may have moved the listing
    // already): the current voucher follows it, read once per record reached.
    void SelectRow(TVoucherListPage page, int recNo);
    // The voucher of the page's current row, or nullptr.
    const TModel_Voucher* Current(TVoucherListPage page) const { return current_.at(page).get(); }
    // The current voucher's display properties (empty without one), for the page's detail panel.
    TValueList CurrentProperties(TVoucherListPage page) const;
    // Searches the listing of the page shown for the typed voucher number (digits; a hyphen and blanks are
    // ignored); found moves the row and the current voucher; false for no such voucher or no number, and
    // for a scanned label code, which is refused with a warning.
    bool FindNumber(const std::string& text);
    // The detail dialog of the page's current voucher (receipts, loans by class, usages); None otherwise.
    TVoucherDetailKind DetailKindOf(TVoucherListPage page) const;

    // --- Print ----------------------------------------------------------------------------------------------
    // The reports the print button offers, in chooser order.
    static const std::vector<std::string>& ReportIds();
    // The voucher filter and order a report runs with: a copy of the window filter, the voucher types forced
    // and the chosen order taken for every report but "TUL-200-dkl"; an unknown identifier gets no filter.
    TVoucherReportPreset ReportPreset(const std::string& reportId) const;

    // Last-seen times of the watched data categories (vouchers, workers), for the window synchroniser.
    TDateTime VouchersSeen;
    TDateTime WorkersSeen;

private:
    void ApplyYearAndToolCrib();
    void MarkAllStale();
    void ReadCurrent(TVoucherListPage page);

    std::unique_ptr<TFilter_Voucher> filter_;
    std::vector<std::unique_ptr<TModel_ToolCrib>> toolCribs_;
    std::array<std::unique_ptr<TMemTable>, kVoucherListPageCount> listings_;
    std::array<std::unique_ptr<TModel_Voucher>, kVoucherListPageCount> current_;
    // The record each current voucher was read from (0: none), so a row reached twice is read once.
    std::array<int, kVoucherListPageCount> currentRecNo_{};
    std::array<bool, kVoucherListPageCount> filled_{};
    std::string description_;
    int year_;
    int toolCribIndex_ = 0;
    int orderIndex_ = 0;
    TVoucherListPage shownPage_ = vlpEntries;
};

// The voucher number typed into a search or number field: digits with an optional hyphen and blanks (the
// display form "05-100000"); 0 for anything else.
int32_t ParseVoucherNumberText(const std::string& text);

}  // namespace tulma
