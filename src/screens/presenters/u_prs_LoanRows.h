// How a loan row of a voucher listing is shown, shared by the voucher list and the worker's card: the
// state picture of the "Stav" column and the colour of the due-date cell.
#pragma once

#include <string>

#include "foundation/u_DateTime.h"
#include "store/u_MemTable.h"

namespace tulma {

// The background of a due-date cell: normal, light red (overdue) or light yellow (still within its term).
enum class TDueDateColour { Normal, Overdue, Pending };

// "LOANSTATE_RETURNED" when record recNo (1-based) of listing has a return date, else "LOANSTATE_PENDING";
// an empty text outside the listing.
std::string LoanStatePictureAt(const TMemTable& listing, int recNo);

// The due-date colour of record recNo: a due date and no return date give Overdue when the due day lies
// before today's day (both as whole days), else Pending; rows without a due date and returned loans, and
// records outside the listing, stay Normal.
TDueDateColour DueDateColourAt(const TMemTable& listing, int recNo, TDateTime now);

}  // namespace tulma
