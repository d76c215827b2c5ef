// The options dialog of "Excel - Doklady": the voucher filter with its voucher types, the order and the
// page count box.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TdlgReportOptionsXLSDoklady : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSDoklady(QWidget* parent = nullptr);
};

}  // namespace tulma
