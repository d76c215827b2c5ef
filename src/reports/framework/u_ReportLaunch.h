// The launch sequence every screen's print action follows: offer the registered reports among its
// identifiers in the chooser, create the chosen report's options with the screen's presets, run it.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "reports/framework/u_VELDReport.h"

namespace tulma {

// What a launch point does to the options of each report it knows, by options class.
class TReportLaunchPresets {
public:
    // Knows options class T; preset is applied to a new T when the report chosen has that options class.
    template <class T>
    TReportLaunchPresets& On(std::function<void(T&)> preset = {}) {
        presets_.emplace_back(std::type_index(typeid(T)), [preset = std::move(preset)](TVELDReportOptions& options) {
            if (preset) preset(static_cast<T&>(options));
        });
        return *this;
    }
    // Options of report's options class with the preset applied; EVELDException "Funkce není dosud
    // implementována" when this launch point does not know the class.
    std::unique_ptr<TVELDReportOptions> CreateOptionsFor(const TVELDReport& report) const;

private:
    std::vector<std::pair<std::type_index, std::function<void(TVELDReportOptions&)>>> presets_;
};

// The chooser step, replaceable for tests: given the local registry, the chosen index or -1.
using TReportChooser = std::function<int(const TVELDReportManager&)>;

// Runs the launch sequence: a local registry of the reports of registry found for offeredIds (an
// unregistered identifier is skipped), the chooser (nothing happens on -1 or an index without report),
// options from presets, then RunWithOptions. The local registry and the options are freed afterwards.
void LaunchReport(const std::vector<std::string>& offeredIds, const TReportLaunchPresets& presets,
                  const TVELDReportManager& registry = GlobalReportManager(), const TReportChooser& chooser = {});

// What one print action offers: its identifiers in its order and its presets. The presets may refer to the
// screen that made the launch point, which must outlive it.
struct TReportLaunchPoint {
    std::vector<std::string> OfferedIds;
    TReportLaunchPresets Presets;

    // LaunchReport over GlobalReportManager; the report chooser dialog when chooser is empty.
    void Launch(const TReportChooser& chooser = {}) const;
};

}  // namespace tulma
