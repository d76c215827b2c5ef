// "Excel - Výpůjčky" (TUL-x220-vyp): the loans of the filter with whether each is back, what is still to
// return and the worker's name. Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/exports/u_xls_VoucherExport.h"

namespace tulma {

class TqrpOptionsXLSVypujcky : public TqrpOptionsXLSVoucher {};

class TXLSVypujcky : public TXLSVoucherExport {
public:
    explicit TXLSVypujcky(const TqrpOptionsXLSVypujcky& options) : TXLSVoucherExport(options, "TUL-x220-vyp") {}

protected:
    std::string Title() const override { return "Excel - Výpůjčky"; }
    void AddColumns() override;
    // The voucher listing with `_vouc_end`, `_pending_amount` and `_worker`.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSVypujcky : public TReportXLSFor<TqrpOptionsXLSVypujcky, TXLSVypujcky> {
public:
    TReportXLSVypujcky();
};

}  // namespace tulma
