// "Materiálové karty" (TUL-010-mak): the catalog entries of an article filter, two lines each; its options
// (the article filter), its options dialog and its report object.
#pragma once

#include <memory>

#include "managers/u_mgr_Article.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

namespace tulma {

class TqrpOptionsMaterialoveKarty : public TVELDReportOptions {
public:
    TqrpOptionsMaterialoveKarty() : ArticleFilter(std::make_unique<TFilter_Article>()) {}
    std::unique_ptr<TFilter_Article> ArticleFilter;
};

// Caption "Sestava - Materiálové karty": btFilter (article filter dialog), mmFilter, chbCountPages.
class TdlgReportOptionsMaterialoveKarty : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsMaterialoveKarty(QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override { StoreCommon(options); }

private:
    TqrpOptionsMaterialoveKarty* options_ = nullptr;
};

std::unique_ptr<TVELDReport> CreateMaterialoveKartyReport();

}  // namespace tulma
