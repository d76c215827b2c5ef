// "Excel - Materiál k objednání" (TUL-x130-obj): the short stock cards of "Materiál k objednání" with what to
// order and its value, a total line per crib and one for all. Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/printed/u_rp_materialkobjednani.h"

namespace tulma {

// The crib, as the printed report is asked.
class TqrpOptionsXLSMaterialKObjednani : public TqrpOptionsMaterialKObjednani {};

class TXLSMaterialKObjednani : public TXLSExportOf<TqrpOptionsXLSMaterialKObjednani> {
public:
    using TXLSExportOf::TXLSExportOf;

protected:
    std::string ReportId() const override { return "TUL-x130-obj"; }
    std::string Title() const override;
    void AddLabelLines() override;
    void AddColumns() override;
    // The report's data set followed by its total lines in the article column: "Celkem výdejna N: 3 karty"
    // per crib when there are several, then "Celkem: ...", each with the value of the order.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSMaterialKObjednani : public TReportXLSFor<TqrpOptionsXLSMaterialKObjednani, TXLSMaterialKObjednani> {
public:
    TReportXLSMaterialKObjednani();
};

// The options dialog: the printed report's, captioned "Sestava - Materiál k objednání (Excel)".
class TdlgReportOptionsXLSMaterialKObjednani : public TdlgReportOptionsMaterialKObjednani {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSMaterialKObjednani(QWidget* parent = nullptr)
        : TdlgReportOptionsMaterialKObjednani("Sestava - Materiál k objednání (Excel)", parent) {}
};

}  // namespace tulma
