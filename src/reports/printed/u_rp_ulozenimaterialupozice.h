// "Uložení materiálu dle pozic" (TUL-310-ump): what lies on each storage place, grouped by place; its
// options (article, storage place and storage filters), its options dialog and its report object.
#pragma once

#include <memory>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

namespace tulma {

class TStoragePlaceNameControls;

class TqrpOptionsUlozeniMaterialuPozice : public TVELDReportOptions {
public:
    TqrpOptionsUlozeniMaterialuPozice()
        : ArticleFilter(std::make_unique<TFilter_Article>()),
          StoragePlaceFilter(std::make_unique<TFilter_StoragePlace>()),
          StorageFilter(std::make_unique<TFilter_Storage>()) {}
    std::unique_ptr<TFilter_Article> ArticleFilter;
    std::unique_ptr<TFilter_StoragePlace> StoragePlaceFilter;
    std::unique_ptr<TFilter_Storage> StorageFilter;
};

// Caption "Sestava - Uložení materiálu dle pozic": btFilter (article filter) with mmArticleFilter, the
// storage place name condition, chbCountPages.
class TdlgReportOptionsUlozeniMaterialuPozice : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsUlozeniMaterialuPozice(QWidget* parent = nullptr);
    TStoragePlaceNameControls& NameControls() const { return *name_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TqrpOptionsUlozeniMaterialuPozice* options_ = nullptr;
    TStoragePlaceNameControls* name_;
};

std::unique_ptr<TVELDReport> CreateUlozeniMaterialuPoziceReport();

}  // namespace tulma
