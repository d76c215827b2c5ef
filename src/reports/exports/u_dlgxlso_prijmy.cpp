/*
 * Fixes the caption and hides the voucher type group; the base does the rest.
 */
#include "reports/exports/u_dlgxlso_prijmy.h"

namespace tulma {

TdlgReportOptionsXLSPrijmy::TdlgReportOptionsXLSPrijmy(QWidget* parent)
    : TdlgReportOptionsVoucherReport({"Sestava - Příjmy do výdejny", TVoucherTypeGroup::Hidden, false, false}, parent) {}

}  // namespace tulma
