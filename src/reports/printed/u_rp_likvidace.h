// "Likvidace" (TUL-250-lik): discards with their reasons, from the discard listing; landscape.
#pragma once

#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

class TqrpOptionsLikvidace : public TqrpOptionsVoucherReport {};

// Caption "Sestava - Likvidace".
class TdlgReportOptionsLikvidace : public TdlgReportOptionsVoucherReport {
    Q_OBJECT
public:
    explicit TdlgReportOptionsLikvidace(QWidget* parent = nullptr)
        : TdlgReportOptionsVoucherReport({"Sestava - Likvidace", TVoucherTypeGroup::Hidden, false, false}, parent) {}
};

// The report object registered under "TUL-250-lik".
std::unique_ptr<TVELDReport> CreateLikvidaceReport();

}  // namespace tulma
