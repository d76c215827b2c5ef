// TControllerVoucher: the loan state pictures and the due-date colouring of loan grids.
#pragma once

#include <string>

#include "foundation/u_DateTime.h"
#include "screens/presenters/common/u_GridCell.h"

namespace tulma {

// How a loan's due-date cell is coloured.
enum class TDueDateColour {
    None,     // no due date, or returned: normal colours
    Overdue,  // out and due before today: light red
    Due,      // out and due today or later: light yellow
};

class TControllerVoucher {
public:
    static TControllerVoucher& Instance();

    // The pseudo-field of the loan state picture column.
    static constexpr const char* LoanStateColumn = "#vouc_end_dt";

    // "LOANSTATE_RETURNED" when endDate is after the zero date, else "LOANSTATE_PENDING".
    std::string LoanStatePicture(TDateTime endDate) const;
    // For the column "#vouc_end_dt" of a non-empty table only: the picture for the row's vouc_end_dt (a
    // null reads as the zero date); no picture otherwise.
    std::string LoanStateCellPicture(const TGridCell& cell) const;
    // For the column "vouc_exp_dt" only: a row with a due date and no return date (vouc_end_dt zero or
    // null) is Overdue when the due day lies before today's day, else Due; everything else None.
    TDueDateColour DueDateCellColour(const TGridCell& cell, TDateTime now) const;

private:
    TControllerVoucher() = default;
};

}  // namespace tulma
