// "Uložení materiálu dle pozic" (TUL-310-ump): what lies on each storage place, grouped by place; its
// options (article, storage place and storage filters), its options dialog and its report object.
#pragma once

#include <memory>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"
#include "reports/printed/u_dlg_StoragePlaceName.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace tulma {

// The filters of the storage-by-place reports, printed or as a spreadsheet; none of them is ever null.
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
// storage place name condition (starting unticked whatever the options hold), chbCountPages. The filter
// dialog edits a copy of the options' article filter that only "Zobrazit" writes back.
class TdlgReportOptionsUlozeniMaterialuPozice : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsUlozeniMaterialuPozice(QWidget* parent = nullptr)
        : TdlgReportOptionsUlozeniMaterialuPozice("Sestava - Uložení materiálu dle pozic", PrintedNameOperators(),
                                                  parent) {}
    TStoragePlaceNameControls& NameControls() const { return *name_; }
    QCheckBox* chbStoragePlaceNameFilter() const { return name_->chbStoragePlaceNameFilter(); }
    QComboBox* cbStoragePlaceNameExp() const { return name_->cbStoragePlaceNameExp(); }
    QLineEdit* edStoragePlaceNameParam1() const { return name_->edStoragePlaceNameParam1(); }

protected:
    // The dialog with caption whose name condition offers operators.
    TdlgReportOptionsUlozeniMaterialuPozice(const std::string& caption, TNameOperators operators, QWidget* parent);
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    TFilter_Article articleFilter_;
    TStoragePlaceNameControls* name_;
};

std::unique_ptr<TVELDReport> CreateUlozeniMaterialuPoziceReport();

}  // namespace tulma
