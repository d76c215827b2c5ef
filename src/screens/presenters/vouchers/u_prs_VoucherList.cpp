/*
 * Keeps one window filter and turns it into a listing per page, on demand. A change of year, crib
 * or filter ends in ShowFilter, which marks the pages stale and refills only the shown one; the
 * others wait for ShowPage. FillPage works on a copy of the filter with the page's own voucher
 * types. The listing, current voucher, its record number and the filled flag are arrays indexed by
 * page, and ReadCurrent keeps voucher and record number in step.
 */
#include "screens/presenters/vouchers/u_prs_VoucherList.h"

#include <algorithm>

#include "foundation/u_Clock.h"
#include "foundation/u_Expression.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

namespace {

constexpr const char* kAllToolCribs = "* vše *";

}  // namespace

int32_t ParseVoucherNumberText(const std::string& text) {
    // The hyphen and blanks go first, so "05-100000" is checked as "05100000".
    const std::string digits = Trim(RemoveChars(text, "- "));
    // Comparing with '0' and '9' works for any byte, including those of accented letters, where
    // isdigit would need an unsigned value.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // The default also catches digits that do not fit the integer, so callers need only test for
    // 0.
    return StrToIntDefault(digits, 0);
}

TVoucherListPresenter::TVoucherListPresenter()
    : filter_(std::make_unique<TFilter_Voucher>()), year_(dmCommon().CurrentDateTime().Year()) {
    // Early in January the current year holds nothing yet: the window opens on the newest vouchers' year.
    if (!TmgrVoucher::Instance().HasVoucherOfYear(year_)) {
        // With no vouchers at all there is no newest year above 0, and the current year stays.
        if (const int newest = TmgrVoucher::Instance().NewestVoucherYear(); newest > 0) year_ = newest;
    }
    year_ = std::clamp(year_, kMinYear, kMaxYear);
    VouchersSeen = WorkersSeen = dmCommon().CurrentDateTime();
    std::unique_ptr<TMemTable> cribs = TmgrToolCrib::Instance().List();
    // Rows that give no crib are skipped, so toolCribs_ holds no null and its users dereference
    // without a test.
    for (cribs->First(); !cribs->Eof(); cribs->Next())
        if (std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().ReadRow(*cribs))
            toolCribs_.push_back(std::move(crib));
    // Only the filter and its description are prepared; no listing is queried until a page is
    // shown.
    ApplyYearAndToolCrib();
    description_ = filter_->GetDescription();
}

TVoucherListPresenter::~TVoucherListPresenter() = default;

// Entry 0 is the unrestricted choice, so the crib at position i of toolCribs_ is entry i + 1.
std::vector<std::string> TVoucherListPresenter::ToolCribChoices() const {
    std::vector<std::string> choices{kAllToolCribs};
    for (const auto& crib : toolCribs_) choices.push_back(crib->ToString());
    return choices;
}

const std::vector<std::string>& TVoucherListPresenter::OrderNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        // Names are picked through ListingOrderOf, so text and order can't drift apart when the
        // order table changes. The 4 must match that table's size.
        for (int index = 0; index < 4; ++index) result.push_back(VoucherListingOrderNames().at(ListingOrderOf(index)));
        return result;
    }();
    return names;
}

int TVoucherListPresenter::ListingOrderOf(int orderIndex) {
    static constexpr std::array<int, 4> orders{vloNumber, vloDateNewest, vloDateOldest, vloArticleNumber};
    return orderIndex >= 0 && orderIndex < 4 ? orders[static_cast<size_t>(orderIndex)] : vloNumber;
}

std::vector<int> TVoucherListPresenter::TypesOf(TVoucherListPage page) {
    switch (page) {
        case vlpEntries: return {vtEntry};
        case vlpLoans: return {vtShortTermLoan, vtLongTermLoan};
        case vlpUsages: return {vtUsage};
        case vlpReturns: return {vtReturn};
        case vlpDiscards: return {vtDiscard};
    }
    return {};
}

// Puts the window's year and crib into the filter, replacing what was there. Index 1 selects
// toolCribs_[0]; index 0 gives -1, no restriction. Must run before ShowFilter, which describes and
// lists the filter as it stands.
void TVoucherListPresenter::ApplyYearAndToolCrib() {
    filter_->SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), year_));
    filter_->ToolCribId = toolCribIndex_ >= 1 && toolCribIndex_ <= static_cast<int>(toolCribs_.size())
                              ? toolCribs_[static_cast<size_t>(toolCribIndex_ - 1)]->Id
                              : -1;
}

// Only the flags fall; old listings and current vouchers stay readable until FillPage replaces
// them.
void TVoucherListPresenter::MarkAllStale() { filled_.fill(false); }

void TVoucherListPresenter::ShowFilter() {
    description_ = filter_->GetDescription();
    MarkAllStale();
    FillPage(shownPage_);
}

void TVoucherListPresenter::SetYear(int year) {
    year_ = std::clamp(year, kMinYear, kMaxYear);
    ApplyYearAndToolCrib();
    ShowFilter();
}

void TVoucherListPresenter::SetToolCribIndex(int index) {
    // An index outside the list falls back to 0, the unrestricted entry.
    toolCribIndex_ = index >= 0 && index <= static_cast<int>(toolCribs_.size()) ? index : 0;
    ApplyYearAndToolCrib();
    ShowFilter();
}

void TVoucherListPresenter::SetOrderIndex(int index) {
    orderIndex_ = index >= 0 && index < static_cast<int>(OrderNames().size()) ? index : 0;
    // The order is not part of the filter, so the description stays and ShowFilter is not needed.
    MarkAllStale();
    FillPage(shownPage_);
}

void TVoucherListPresenter::ShowPage(TVoucherListPage page) {
    // Set before filling, so that later refills go to this page even if this one fails.
    shownPage_ = page;
    if (!filled_.at(page)) FillPage(page);
}

// The dialog edits filter_ in place, so there is nothing to copy back.
void TVoucherListPresenter::FilterEdited() { ShowFilter(); }

void TVoucherListPresenter::ClearFilter() {
    // This replaces the filter object: a reference taken earlier from Filter or EditableFilter is
    // dead afterwards.
    filter_ = std::make_unique<TFilter_Voucher>();
    ApplyYearAndToolCrib();
    ShowFilter();
}

void TVoucherListPresenter::Activate(bool vouchersChanged, bool workersChanged) {
    if (!vouchersChanged && !workersChanged) return;
    MarkAllStale();
    FillPage(shownPage_);
}

void TVoucherListPresenter::FillPage(TVoucherListPage page) {
    TFilter_Voucher pageFilter;
    pageFilter.Assign(*filter_);
    // Cleared first because AddType adds to what is there; types picked in the window filter would
    // otherwise leak into the page.
    pageFilter.VoucherTypes = 0;
    for (int type : TypesOf(page)) pageFilter.AddType(type);
    TmgrVoucher& vouchers = TmgrVoucher::Instance();
    const int order = ListingOrderOf(orderIndex_);
    // The old listing goes only once the new one exists: a failed listing leaves the page as it was.
    listings_.at(page) = page == vlpDiscards ? vouchers.GetDiscardListing(pageFilter, order)
                                             : vouchers.GetVoucherListing(pageFilter, order);
    // Set only after the listing exists, so if a stale page fails to fill, the next ShowPage tries
    // again.
    filled_.at(page) = true;
    VouchersSeen = WorkersSeen = dmCommon().CurrentDateTime();
    // The new listing needs a fresh read even at the same record number, as that record may now be
    // another voucher.
    ReadCurrent(page);
}

void TVoucherListPresenter::ReadCurrent(TVoucherListPage page) {
    TMemTable* listing = listings_.at(page).get();
    // An empty or absent listing gives no voucher and record 0, a number no row has, since rows
    // count from 1.
    current_.at(page) = listing != nullptr && !listing->IsEmpty() ? TmgrVoucher::Instance().VoucherFromRow(*listing)
                                                                  : nullptr;
    currentRecNo_.at(page) = current_.at(page) != nullptr ? listing->RecNo() : 0;
}

void TVoucherListPresenter::SelectRow(TVoucherListPage page, int recNo) {
    TMemTable* listing = listings_.at(page).get();
    if (listing == nullptr || recNo < 1 || recNo > listing->RecordCount()) return;
    // Compares with the record last read, not with the listing's position: the grid may have moved
    // the listing already, and the voucher would then stay the old one.
    if (currentRecNo_.at(page) == recNo && current_.at(page) != nullptr) return;
    listing->SetRecNo(recNo);
    ReadCurrent(page);
}

TValueList TVoucherListPresenter::CurrentProperties(TVoucherListPage page) const {
    return PropertiesOf(current_.at(page).get());
}

bool TVoucherListPresenter::FindNumber(const std::string& text) {
    // A label code scanned into the search is refused whole; its digits are no voucher number.
    if (RefuseScannedCode(text, "číslo dokladu")) return false;
    const int32_t number = ParseVoucherNumberText(text);
    if (number <= 0) return false;
    if (!TmgrVoucher::Instance().LocateVoucherNumber(listings_.at(shownPage_).get(), number)) return false;
    // The search has moved the listing itself, so only the voucher remains to be read. A failed
    // search returns earlier and leaves the current voucher alone.
    ReadCurrent(shownPage_);
    return true;
}

// The voucher's own type must also fit the page: a long-term loan opens its dialog on the loans
// page and gives None elsewhere.
TVoucherDetailKind TVoucherListPresenter::DetailKindOf(TVoucherListPage page) const {
    const TModel_Voucher* voucher = current_.at(page).get();
    if (voucher == nullptr) return TVoucherDetailKind::None;
    switch (voucher->VoucherType()) {
        case vtEntry: return page == vlpEntries ? TVoucherDetailKind::Entry : TVoucherDetailKind::None;
        case vtUsage: return page == vlpUsages ? TVoucherDetailKind::Usage : TVoucherDetailKind::None;
        case vtShortTermLoan: return page == vlpLoans ? TVoucherDetailKind::ShortTermLoan : TVoucherDetailKind::None;
        case vtLongTermLoan: return page == vlpLoans ? TVoucherDetailKind::LongTermLoan : TVoucherDetailKind::None;
        default: return TVoucherDetailKind::None;
    }
}

const std::vector<std::string>& TVoucherListPresenter::ReportIds() {
    static const std::vector<std::string> ids{"TUL-200-dkl", "TUL-250-lik", "TUL-210-prj", "TUL-220-vyp",
                                              "TUL-230-vyd"};
    return ids;
}

TVoucherReportPreset TVoucherListPresenter::ReportPreset(const std::string& reportId) const {
    struct TForced {
        const char* Id;
        std::vector<int> Types;
    };
    static const std::vector<TForced> forced{{"TUL-250-lik", {vtDiscard}},
                                             {"TUL-210-prj", {vtEntry}},
                                             {"TUL-220-vyp", {vtShortTermLoan, vtLongTermLoan}},
                                             {"TUL-230-vyd", {vtUsage}}};
    TVoucherReportPreset preset;
    preset.ReportId = reportId;
    // This report takes the window filter with its types untouched and leaves OrderBy at -1.
    if (reportId == "TUL-200-dkl") {
        preset.Filter = std::make_unique<TFilter_Voucher>();
        preset.Filter->Assign(*filter_);
        return preset;
    }
    for (const TForced& entry : forced) {
        if (reportId != entry.Id) continue;
        preset.Filter = std::make_unique<TFilter_Voucher>();
        preset.Filter->Assign(*filter_);
        // The window's types give way to the report's own. "TUL-220-vyp" with order index 1 gets
        // both loan types and vloDateNewest.
        preset.Filter->VoucherTypes = 0;
        for (int type : entry.Types) preset.Filter->AddType(type);
        preset.OrderBy = ListingOrderOf(orderIndex_);
    }
    // With an unknown identifier Filter is still null here, so callers must test it before use.
    return preset;
}

}  // namespace tulma
