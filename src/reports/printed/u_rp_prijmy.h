// "Příjmy do výdejny" (TUL-210-prj): the receipts of the filter with piece and subtype; landscape.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TqrpOptionsPrijmy : public TqrpOptionsVoucherReport {};

// Caption "Sestava - Příjmy do výdejny".
class TdlgReportOptionsPrijmy : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsPrijmy(QWidget* parent = nullptr)
        : TdlgReportOptionsVoucherReport({"Sestava - Příjmy do výdejny", TVoucherTypeGroup::Hidden, true, false}, parent) {}
};

// The report object registered under "TUL-210-prj".
std::unique_ptr<TVELDReport> CreatePrijmyReport();

}  // namespace tulma
