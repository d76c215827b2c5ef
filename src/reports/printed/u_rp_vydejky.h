// "Výdejky" (TUL-230-vyd): issues to consumption with the worker who took them; portrait.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TqrpOptionsVydejky : public TqrpOptionsVoucherReport {};

// Caption "Sestava - Výdejky".
class TdlgReportOptionsVydejky : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsVydejky(QWidget* parent = nullptr)
        : TdlgReportOptionsVoucherReport({"Sestava - Výdejky", TVoucherTypeGroup::Hidden, true, false}, parent) {}
};

// The report object registered under "TUL-230-vyd".
std::unique_ptr<TVELDReport> CreateVydejkyReport();

}  // namespace tulma
