/*
 * Takes a print action from the offered identifiers to a running report. Options are created only
 * after a report is chosen, so a cancelled choice never reaches the presets.
 */
#include "reports/framework/u_ReportLaunch.h"

#include "foundation/u_Exceptions.h"
#include "reports/framework/u_frm_SestavyModal.h"

namespace tulma {

std::unique_ptr<TVELDReportOptions> TReportLaunchPresets::CreateOptionsFor(const TVELDReport& report) const {
    // Classes are compared exactly, so a preset for a base class does not serve a derived one, and
    // the cast in On relies on that. The first match wins; a second On for the same class has no
    // effect.
    for (const auto& [type, preset] : presets_) {
        if (type != report.OptionsClass().Type()) continue;
        auto options = report.OptionsClass().Create();
        preset(*options);
        return options;
    }
    throw EVELDException("Funkce není dosud implementována");
}

void LaunchReport(const std::vector<std::string>& offeredIds, const TReportLaunchPresets& presets,
                  const TVELDReportManager& registry, const TReportChooser& chooser) {
    TVELDReportManager offered;
    for (const auto& id : offeredIds) offered.Add(registry.FindById(id));
    const int index = chooser ? chooser(offered) : ChooseReport(offered);
    if (index < 0) return;
    TVELDReport* report = offered.GetReport(index);
    if (report == nullptr) return;
    auto options = presets.CreateOptionsFor(*report);
    report->RunWithOptions(*options);
}

void TReportLaunchPoint::Launch(const TReportChooser& chooser) const {
    LaunchReport(OfferedIds, Presets, GlobalReportManager(), chooser);
}

}  // namespace tulma
