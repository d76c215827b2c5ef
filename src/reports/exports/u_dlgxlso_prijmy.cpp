#include "reports/exports/u_dlgxlso_prijmy.h"

namespace tulma {

TdlgReportOptionsXLSPrijmy::TdlgReportOptionsXLSPrijmy(QWidget* parent)
    : TdlgReportOptionsXLSVoucher("Sestava - Příjmy do výdejny", false, parent) {}

}  // namespace tulma
