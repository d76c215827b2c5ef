// The options dialog of "Excel - Aktuální stav skladu": the stock card filter with its description and
// that of its article filter, and the page count box.
#pragma once

#include "reports/printed/u_rp_stavskladu.h"

namespace tulma {

class TdlgReportOptionsXLSStavSkladu : public TdlgReportOptionsStockCards {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSStavSkladu(QWidget* parent = nullptr);
};

}  // namespace tulma
