/*
 * Writes the voucher filter and the sort order as label lines, so the sheet shows its own
 * selection.
 */
#include "reports/exports/u_xls_VoucherExport.h"

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

void TXLSVoucherExport::AddLabelLines() {
    AddLabelLine("PFiltr", "Filtr:", VoucherFilterText(*Options().VoucherFilter));
    AddLabelLine("PRazeni", "Řazení:", VoucherOrderName(Options().OrderBy));
}

}  // namespace tulma
