/*
 * Derives a loan's state picture and due-date colour from the dates of its grid row, where a null
 * return date counts as the zero date, meaning still out.
 */
#include "screens/presenters/common/u_prs_ControllerVoucher.h"

#include "model/u_model_Voucher.h"

namespace tulma {

TControllerVoucher& TControllerVoucher::Instance() {
    static TControllerVoucher instance;
    return instance;
}

std::string TControllerVoucher::LoanStatePicture(TDateTime endDate) const {
    return endDate.Value() > 0 ? "LOANSTATE_RETURNED" : "LOANSTATE_PENDING";
}

std::string TControllerVoucher::LoanStateCellPicture(const TGridCell& cell) const {
    // Without the empty check a table with no rows would show the pending picture, since a missing
    // date reads as zero.
    if (!cell.IsColumn(LoanStateColumn) || cell.Table.IsEmpty()) return {};
    return LoanStatePicture(cell.Date("vouc_end_dt").value_or(TDateTime()));
}

TDueDateColour TControllerVoucher::DueDateCellColour(const TGridCell& cell, TDateTime now) const {
    if (!cell.IsColumn("vouc_exp_dt")) return TDueDateColour::None;
    const auto due = cell.Date("vouc_exp_dt");
    if (!due || due->IsZero()) return TDueDateColour::None;
    const TDateTime end = cell.Date("vouc_end_dt").value_or(TDateTime());
    if (!end.IsZero()) return TDueDateColour::None;
    // Here end is zero, so the due date and now alone decide.
    return IsLoanOverdueOn(*due, end, now) ? TDueDateColour::Overdue : TDueDateColour::Due;
}

}  // namespace tulma
