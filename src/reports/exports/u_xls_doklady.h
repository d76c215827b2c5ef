// "Excel - Doklady" (TUL-x200-dkl): every voucher of the filter with its price total, one row each.
// Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/exports/u_xls_VoucherExport.h"

namespace tulma {

class TqrpOptionsXLSDoklady : public TqrpOptionsXLSVoucher {};

class TXLSDoklady : public TXLSVoucherExport {
public:
    explicit TXLSDoklady(const TqrpOptionsXLSDoklady& options) : TXLSVoucherExport(options, "TUL-x200-dkl") {}

protected:
    std::string Title() const override { return "Excel - Doklady"; }
    void AddColumns() override;
    // The voucher listing with `_sum_value` = price × (in − out + returned − discarded).
    std::unique_ptr<TMemTable> BuildData() override;
    // Both price columns keep the general format.
    std::string PriceDataFormat() const override { return "default"; }
};

class TReportXLSDoklady : public TReportXLSFor<TqrpOptionsXLSDoklady, TXLSDoklady> {
public:
    TReportXLSDoklady();
};

}  // namespace tulma
