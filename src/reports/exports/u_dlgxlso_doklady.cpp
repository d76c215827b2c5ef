#include "reports/exports/u_dlgxlso_doklady.h"

namespace tulma {

TdlgReportOptionsXLSDoklady::TdlgReportOptionsXLSDoklady(QWidget* parent)
    : TdlgReportOptionsXLSVoucher("Sestava - Doklady (Excel)", true, parent) {}

}  // namespace tulma
