// "Výpůjčky" (TUL-220-vyp): short- and long-term loans with what is still out and who holds it; landscape.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TqrpOptionsVypujcky : public TqrpOptionsVoucherReport {};

// Caption "Sestava - Výpůjčky".
class TdlgReportOptionsVypujcky : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsVypujcky(QWidget* parent = nullptr)
        : TdlgReportOptionsVoucherReport({"Sestava - Výpůjčky", TVoucherTypeGroup::Hidden, true, true}, parent) {}
};

// The report object registered under "TUL-220-vyp".
std::unique_ptr<TVELDReport> CreateVypujckyReport();

}  // namespace tulma
