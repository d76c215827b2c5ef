// "Excel - Uložení materiálu dle pozic" (TUL-x310-ump): what lies at each storage place, one row per storage
// row with the place's name. Its options, work object and report.
#pragma once

#include <memory>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "reports/exports/u_xls_Report.h"
#include "reports/framework/u_VELDReportOptions.h"

namespace tulma {

class TqrpOptionsXLSUlozeniMaterialuPozice : public TVELDReportOptions {
public:
    TqrpOptionsXLSUlozeniMaterialuPozice()
        : ArticleFilter(std::make_unique<TFilter_Article>()),
          StoragePlaceFilter(std::make_unique<TFilter_StoragePlace>()),
          StorageFilter(std::make_unique<TFilter_Storage>()) {}
    // None of them is ever null.
    std::unique_ptr<TFilter_Article> ArticleFilter;
    std::unique_ptr<TFilter_StoragePlace> StoragePlaceFilter;
    std::unique_ptr<TFilter_Storage> StorageFilter;
};

class TXLSUlozeniMaterialuPozice : public TXLSExport {
public:
    explicit TXLSUlozeniMaterialuPozice(const TqrpOptionsXLSUlozeniMaterialuPozice& options) : options_(options) {}

protected:
    std::string Title() const override;
    void AddLabelLines() override;
    void AddColumns() override;
    // The storage-by-place working table the printed report groups, listed flat.
    std::unique_ptr<TMemTable> BuildData() override;

private:
    const TqrpOptionsXLSUlozeniMaterialuPozice& options_;
};

class TReportXLSUlozeniMaterialuPozice : public TReportXLS {
public:
    TReportXLSUlozeniMaterialuPozice();
    std::unique_ptr<TXLSExport> CreateExport(TVELDReportOptions& options) override;
};

}  // namespace tulma
