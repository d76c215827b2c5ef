// "Výpůjčky po termínu" (TUL-225-ptr): the short-term loans still out after their due day, the most overdue
// first, with the worker who holds each; for printing or mailing every morning. Landscape.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"

class QComboBox;

namespace tulma {

class TqrpOptionsVypujckyPoTerminu : public TVELDReportOptions {
public:
    // The crib whose loans are listed; -1 = every crib.
    int32_t ToolCribId = -1;
};

// Caption "Sestava - Výpůjčky po termínu": the crib ("* vše *" or one of the cribs) and chbCountPages.
class TdlgReportOptionsVypujckyPoTerminu : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsVypujckyPoTerminu(QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;
};

std::unique_ptr<TVELDReport> CreateVypujckyPoTerminuReport();

}  // namespace tulma
