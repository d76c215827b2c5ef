/*
 * Passes its own caption to the stock card options dialog, adding nothing else.
 */
#include "reports/exports/u_dlgxlso_stavskladu.h"

namespace tulma {

TdlgReportOptionsXLSStavSkladu::TdlgReportOptionsXLSStavSkladu(QWidget* parent)
    : TdlgReportOptionsStockCards("Sestava - Aktuální stav skladu (Excel)", parent) {}

}  // namespace tulma
