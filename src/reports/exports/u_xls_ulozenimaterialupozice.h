// "Excel - Uložení materiálu dle pozic" (TUL-x310-ump): what lies at each storage place, one row per storage
// row with the place's name. Its options, work object and report.
#pragma once

#include "reports/exports/u_xls_Report.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"

namespace tulma {

// The article, storage place and storage filters, as the printed "Uložení materiálu dle pozic" is asked.
class TqrpOptionsXLSUlozeniMaterialuPozice : public TqrpOptionsUlozeniMaterialuPozice {};

class TXLSUlozeniMaterialuPozice : public TXLSExportOf<TqrpOptionsXLSUlozeniMaterialuPozice> {
public:
    using TXLSExportOf::TXLSExportOf;

protected:
    std::string ReportId() const override { return "TUL-x310-ump"; }
    std::string Title() const override;
    void AddLabelLines() override;
    void AddColumns() override;
    // The storage-by-place working table the printed report groups, listed flat.
    std::unique_ptr<TMemTable> BuildData() override;
};

class TReportXLSUlozeniMaterialuPozice
    : public TReportXLSFor<TqrpOptionsXLSUlozeniMaterialuPozice, TXLSUlozeniMaterialuPozice> {
public:
    TReportXLSUlozeniMaterialuPozice();
};

}  // namespace tulma
