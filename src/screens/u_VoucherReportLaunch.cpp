#include "screens/u_VoucherReportLaunch.h"

#include "reports/framework/u_ReportLaunch.h"
#include "screens/presenters/u_prs_VoucherList.h"
#include "screens/presenters/u_prs_WorkersCard.h"

namespace tulma {

// The report options classes are not registered yet, so every report chosen raises "Funkce není dosud
// implementována" from the launch presets; the offered identifiers without a registered report are skipped.
void LaunchVoucherListReport(const TVoucherListPresenter& list) {
    (void)list;
    LaunchReport(TVoucherListPresenter::ReportIds(), TReportLaunchPresets());
}

void LaunchWorkersCardReport(const TWorkersCardPresenter& card, QWidget* owner) {
    (void)card;
    (void)owner;
    LaunchReport({"TUL-110-kpr"}, TReportLaunchPresets());
}

}  // namespace tulma
