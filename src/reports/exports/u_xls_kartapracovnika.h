// "Excel - Karta pracovníka" (TUL-x240-vyp): a worker's short-term loans, long-term loans and issues to
// consumption in one table, with each loan's state. Its options, work object and report.
#pragma once

#include <memory>
#include <string>

#include "reports/exports/u_xls_Report.h"
#include "reports/printed/u_rp_kartapracovnika.h"

namespace tulma {

// No worker, only loans not yet back, with issues to consumption since the first day of this month: what
// the printed "Karta pracovníka" is asked, without its launching screen.
class TqrpOptionsXLSKartaPracovnika : public TqrpOptionsWorkerCard {};

// "Parametry:": which loans ("jen dosud nevrácené výpůjčky" or "Výpůjčky za posl. 12 měsíců nebo dosud
// nevrácené "), then " a výdeje do spotřeby od" or three spaces, then " " and the date UsagesSince.
std::string WorkerCardParametersText(const TqrpOptionsXLSKartaPracovnika& options);

class TXLSKartaPracovnika : public TXLSExportOf<TqrpOptionsXLSKartaPracovnika> {
public:
    using TXLSExportOf::TXLSExportOf;

protected:
    std::string ReportId() const override { return "TUL-x240-vyp"; }
    std::string Title() const override { return "Excel - Karta pracovníka"; }
    // Raises EVELDException "Není vybrán pracovník." without a worker.
    void AddLabelLines() override;
    void AddColumns() override;
    // The merged worker card: short-term loans, long-term loans, issues to consumption.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSKartaPracovnika : public TReportXLSFor<TqrpOptionsXLSKartaPracovnika, TXLSKartaPracovnika> {
public:
    TReportXLSKartaPracovnika();
};

}  // namespace tulma
