#include "u_StockCardPrint.h"

#include "foundation/u_ErrorDisplay.h"
#include "reports/framework/u_ReportLaunch.h"
#include "screens/presenters/u_prs_CartReview.h"

namespace tulma {

namespace {

// The options classes of the printed reports are registered by the report units; until they exist here
// no preset is known, and a chosen report whose class is not known raises "Funkce není dosud
// implementována" from the launch point.
TReportLaunchPresets StockCardPresets(const TStockCardPrint&) { return TReportLaunchPresets(); }

void Launch(const std::vector<std::string>& ids, const TReportLaunchPresets& presets) {
    try {
        LaunchReport(ids, presets);
    } catch (const std::exception& error) {
        ShowError("", &error, true);
    }
}

}  // namespace

void LaunchStockCardPrint(const TStockCardPrint& print) { Launch(print.ReportIds, StockCardPresets(print)); }

void LaunchCartPrint() { Launch(TprsCartReview::ReportIds(), TReportLaunchPresets()); }

}  // namespace tulma
