// "Doklady" (TUL-200-dkl): every voucher of the filter with its movement and price total; landscape.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TqrpOptionsDoklady : public TqrpOptionsVoucherReport {};

// Caption "Sestava - Doklady".
class TdlgReportOptionsDoklady : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsDoklady(QWidget* parent = nullptr)
        : TdlgReportOptionsVoucherReport({"Sestava - Doklady", TVoucherTypeGroup::Shown, true, false}, parent) {}
};

// The report object registered under "TUL-200-dkl".
std::unique_ptr<TVELDReport> CreateDokladyReport();

}  // namespace tulma
