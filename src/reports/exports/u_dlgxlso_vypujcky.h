// The options dialog of "Excel - Výpůjčky": the voucher filter, whose voucher types the two loan boxes
// show and rebuild, the order and the page count box; "Zobrazit" only while some loan type is chosen.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TdlgReportOptionsXLSVypujcky : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSVypujcky(QWidget* parent = nullptr);
};

}  // namespace tulma
