/*
 * Passes its window title and fixed settings to the shared voucher report dialog.
 */
#include "reports/exports/u_dlgxlso_vypujcky.h"

namespace tulma {

TdlgReportOptionsXLSVypujcky::TdlgReportOptionsXLSVypujcky(QWidget* parent)
    : TdlgReportOptionsVoucherReport({"Sestava - Výpůjčky (Excel)", TVoucherTypeGroup::Hidden, false, true}, parent) {}

}  // namespace tulma
