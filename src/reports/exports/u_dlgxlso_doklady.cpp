/*
 * Fixes the caption and shows the voucher type group; the base does the rest.
 */
#include "reports/exports/u_dlgxlso_doklady.h"

namespace tulma {

TdlgReportOptionsXLSDoklady::TdlgReportOptionsXLSDoklady(QWidget* parent)
    : TdlgReportOptionsVoucherReport({"Sestava - Doklady (Excel)", TVoucherTypeGroup::Shown, false, false}, parent) {}

}  // namespace tulma
