// "Excel - Aktuální stav skladu" (TUL-x120-sts): the stock cards of the filter by article number with their
// amounts in the crib and in all. Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/printed/u_rp_stavskladu.h"

namespace tulma {

// The stock card filter, as the printed "Aktuální stav skladu" is asked.
class TqrpOptionsXLSStavSkladu : public TqrpOptionsStavSkladu {};

class TXLSStavSkladu : public TXLSExportOf<TqrpOptionsXLSStavSkladu> {
public:
    using TXLSExportOf::TXLSExportOf;

protected:
    std::string ReportId() const override { return "TUL-x120-sts"; }
    std::string Title() const override;
    void AddLabelLines() override;
    void AddColumns() override;
    // The stock card listing by article number itself.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSStavSkladu : public TReportXLSFor<TqrpOptionsXLSStavSkladu, TXLSStavSkladu> {
public:
    TReportXLSStavSkladu();
};

}  // namespace tulma
