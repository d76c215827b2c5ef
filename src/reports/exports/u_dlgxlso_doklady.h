// The options dialog of "Excel - Doklady": the voucher filter with its voucher types, the order and the
// page count box.
#pragma once

#include "reports/exports/u_dlgxlso_VoucherOptions.h"

namespace tulma {

class TdlgReportOptionsXLSDoklady : public TdlgReportOptionsXLSVoucher {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSDoklady(QWidget* parent = nullptr);
};

}  // namespace tulma
