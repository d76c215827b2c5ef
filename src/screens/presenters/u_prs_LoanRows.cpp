#include "screens/presenters/u_prs_LoanRows.h"

#include <cmath>

namespace tulma {

namespace {

// The date of a cell as a day number; 0 for null, a missing field or a record outside the listing.
double DateCell(const TMemTable& listing, int recNo, const char* fieldName) {
    const TField* field = listing.FindField(fieldName);
    if (field == nullptr || recNo < 1 || recNo > listing.RecordCount()) return 0;
    if (listing.CellIsNull(recNo - 1, field->Index())) return 0;
    return listing.CellFloat(recNo - 1, field->Index());
}

}  // namespace

std::string LoanStatePictureAt(const TMemTable& listing, int recNo) {
    if (recNo < 1 || recNo > listing.RecordCount()) return {};
    return DateCell(listing, recNo, "vouc_end_dt") > 0 ? "LOANSTATE_RETURNED" : "LOANSTATE_PENDING";
}

TDueDateColour DueDateColourAt(const TMemTable& listing, int recNo, TDateTime now) {
    const double due = DateCell(listing, recNo, "vouc_exp_dt");
    if (due == 0 || DateCell(listing, recNo, "vouc_end_dt") != 0) return TDueDateColour::Normal;
    return std::floor(due) < std::floor(now.Value()) ? TDueDateColour::Overdue : TDueDateColour::Pending;
}

}  // namespace tulma
