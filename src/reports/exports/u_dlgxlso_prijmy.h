// The options dialog of "Excel - Příjmy do výdejny": the voucher filter without its voucher types (the
// launch point fixes them to receipts), the order and the page count box.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TdlgReportOptionsXLSPrijmy : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSPrijmy(QWidget* parent = nullptr);
};

}  // namespace tulma
