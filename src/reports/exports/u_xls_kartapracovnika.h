// "Excel - Karta pracovníka" (TUL-x240-vyp): a worker's short-term loans, long-term loans and issues to
// consumption in one table, with each loan's state. Its options, work object and report.
#pragma once

#include <memory>
#include <string>

#include "foundation/u_DateTime.h"
#include "model/u_model_Worker.h"
#include "reports/exports/u_xls_Report.h"
#include "reports/framework/u_VELDReportOptions.h"

namespace tulma {

class TqrpOptionsXLSKartaPracovnika : public TVELDReportOptions {
public:
    // No worker, only loans not yet back, with issues to consumption since the first day of this month.
    TqrpOptionsXLSKartaPracovnika();

    std::unique_ptr<TModel_Worker> Worker;  // none until chosen
    bool OnlyNotReturned = true;
    bool IncludeUsages = true;
    TDateTime UsagesSince;
};

// "Parametry:": which loans ("jen dosud nevrácené výpůjčky" or "Výpůjčky za posl. 12 měsíců nebo dosud
// nevrácené "), then " a výdeje do spotřeby od" or three spaces, then " " and the date UsagesSince.
std::string WorkerCardParametersText(const TqrpOptionsXLSKartaPracovnika& options);

class TXLSKartaPracovnika : public TXLSExport {
public:
    explicit TXLSKartaPracovnika(const TqrpOptionsXLSKartaPracovnika& options) : options_(options) {}

protected:
    std::string Title() const override { return "Excel - Karta pracovníka"; }
    // Raises EVELDException "Není vybrán pracovník." without a worker.
    void AddLabelLines() override;
    void AddColumns() override;
    // The merged worker card: short-term loans, long-term loans, issues to consumption.
    std::unique_ptr<TMemTable> BuildData() override;

private:
    const TqrpOptionsXLSKartaPracovnika& options_;
};

class TReportXLSKartaPracovnika : public TReportXLS {
public:
    TReportXLSKartaPracovnika();
    std::unique_ptr<TXLSExport> CreateExport(TVELDReportOptions& options) override;
};

}  // namespace tulma
