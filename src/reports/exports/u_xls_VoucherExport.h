// What the three voucher exports share: options with a voucher filter and a listing order, and the work
// object's label lines "Filtr:", "Řazení:", "Zpracováno:" and "Sestava:".
#pragma once

#include <memory>
#include <string>

#include "managers/u_mgr_Voucher.h"
#include "reports/exports/u_xls_Export.h"
#include "reports/framework/u_VELDReportOptions.h"

namespace tulma {

class TqrpOptionsXLSVoucher : public TVELDReportOptions {
public:
    // All voucher types, newest first.
    TqrpOptionsXLSVoucher() : VoucherFilter(std::make_unique<TFilter_Voucher>()) {}

    std::unique_ptr<TFilter_Voucher> VoucherFilter;  // never null
    int OrderBy = vloDateNewest;
};

class TXLSVoucherExport : public TXLSExport {
public:
    // options must outlive the work object.
    TXLSVoucherExport(const TqrpOptionsXLSVoucher& options, std::string reportId)
        : options_(options), reportId_(std::move(reportId)) {}

protected:
    void AddLabelLines() override;
    const TqrpOptionsXLSVoucher& Options() const { return options_; }

private:
    const TqrpOptionsXLSVoucher& options_;
    std::string reportId_;
};

}  // namespace tulma
