// "Excel - Aktuální stav skladu" (TUL-x120-sts): the stock cards of the filter by article number with their
// amounts in the crib and in all. Its options, work object and report.
#pragma once

#include <memory>

#include "managers/u_mgr_ArticleRecord.h"
#include "reports/exports/u_xls_Report.h"
#include "reports/framework/u_VELDReportOptions.h"

namespace tulma {

class TqrpOptionsXLSStavSkladu : public TVELDReportOptions {
public:
    TqrpOptionsXLSStavSkladu() : StockCardFilter(std::make_unique<TFilter_ArticleRecord>()) {}
    std::unique_ptr<TFilter_ArticleRecord> StockCardFilter;  // never null
};

class TXLSStavSkladu : public TXLSExport {
public:
    explicit TXLSStavSkladu(const TqrpOptionsXLSStavSkladu& options) : options_(options) {}

protected:
    std::string Title() const override;
    void AddLabelLines() override;
    void AddColumns() override;
    // The stock card listing by article number itself.
    std::unique_ptr<TMemTable> BuildData() override;

private:
    const TqrpOptionsXLSStavSkladu& options_;
};

class TReportXLSStavSkladu : public TReportXLS {
public:
    TReportXLSStavSkladu();
    std::unique_ptr<TXLSExport> CreateExport(TVELDReportOptions& options) override;
};

}  // namespace tulma
