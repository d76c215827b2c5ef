// What the three voucher exports share: the options of a voucher listing (filter and order) and the work
// object's label lines "Filtr:", "Řazení:", "Zpracováno:" and "Sestava:".
#pragma once

#include <string>

#include "reports/exports/u_xls_Export.h"
#include "reports/printed/u_rp_VoucherReports.h"

namespace tulma {

// All voucher types, newest first; the fields of every voucher listing report.
class TqrpOptionsXLSVoucher : public TqrpOptionsVoucherListing {};

class TXLSVoucherExport : public TXLSExportOf<TqrpOptionsXLSVoucher> {
public:
    // options must outlive the work object.
    TXLSVoucherExport(const TqrpOptionsXLSVoucher& options, std::string reportId)
        : TXLSExportOf(options), reportId_(std::move(reportId)) {}

protected:
    std::string ReportId() const override { return reportId_; }
    // "Filtr:" and "Řazení:".
    void AddLabelLines() override;

private:
    std::string reportId_;
};

}  // namespace tulma
