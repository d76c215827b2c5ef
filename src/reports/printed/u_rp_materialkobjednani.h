// "Materiál k objednání" (TUL-130-obj): the stock cards whose available amount lies below their minimum,
// grouped by crib, with what is missing, what to order and the value of the order; totals per crib and in
// all. Landscape, on the common page frame.
#pragma once

#include <cstdint>
#include <memory>

#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"
#include "reports/printed/u_rp_ReportKit.h"

class QComboBox;

namespace tulma {

class TqrpOptionsMaterialKObjednani : public TVELDReportOptions {
public:
    // The crib whose cards are listed; -1 = every crib.
    int32_t ToolCribId = -1;
};

// Caption as given: the crib ("* vše *" or one of the cribs, cbToolCrib) and chbCountPages.
class TdlgReportOptionsMaterialKObjednani : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsMaterialKObjednani(const std::string& caption = "Sestava - Materiál k objednání",
                                                 QWidget* parent = nullptr);

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;
};

// The report's layout over the cards of options' crib, the data set owned by the layout.
std::unique_ptr<TFramedReport> BuildMaterialKObjednaniReport(const TqrpOptionsMaterialKObjednani& options);

std::unique_ptr<TVELDReport> CreateMaterialKObjednaniReport();

}  // namespace tulma
