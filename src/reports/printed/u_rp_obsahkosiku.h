// "Obsah košíku" (TUL-000-kos): the items of a user's cart with an empty square to tick each by hand; its
// options, its options dialog (the page count only) and its report object.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

namespace tulma {

// UserId: whose cart prints; -1 (the default) means the logged-in user.
class TqrpOptionsObsahKosiku : public TVELDReportOptions {
public:
    int32_t UserId = -1;
};

// Caption "Sestava - Obsah košíku": chbCountPages.
class TdlgReportOptionsObsahKosiku : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsObsahKosiku(QWidget* parent = nullptr) : TdlgReportOptionsKit("Sestava - Obsah košíku", parent) {
        AddCountPages();
    }

protected:
    void LoadOptions(TVELDReportOptions& options) override { LoadCommon(options); }
    void StoreOptions(TVELDReportOptions& options) override { StoreCommon(options); }
};

// Without a cart of the user Execute shows "Košík je prázdný." and produces no pages.
std::unique_ptr<TVELDReport> CreateObsahKosikuReport();

}  // namespace tulma
