// "Excel - Příjmy do výdejny" (TUL-x210-prj): the receipts of the filter as the voucher listing gives them.
// Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/exports/u_xls_VoucherExport.h"

namespace tulma {

class TqrpOptionsXLSPrijmy : public TqrpOptionsXLSVoucher {};

class TXLSPrijmy : public TXLSVoucherExport {
public:
    explicit TXLSPrijmy(const TqrpOptionsXLSPrijmy& options) : TXLSVoucherExport(options, "TUL-x210-prj") {}

protected:
    std::string Title() const override { return "Excel - Příjmy do výdejny"; }
    void AddColumns() override;
    // The voucher listing itself.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSPrijmy : public TReportXLSFor<TqrpOptionsXLSPrijmy, TXLSPrijmy> {
public:
    TReportXLSPrijmy();
};

}  // namespace tulma
