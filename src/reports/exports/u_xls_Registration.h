// Registers the six spreadsheet exports in the global report registry and offers them from the main
// window's "&Export do MS Excel..." with that menu item's presets.
#pragma once

#include <string>
#include <vector>

#include "reports/framework/u_ReportLaunch.h"

namespace tulma {

// Creates the six export reports (once; they live until the program ends) and adds each to
// GlobalReportManager with its identifier, title and description line. A second call does nothing.
void RegisterSpreadsheetExports();

// The identifiers "&Export do MS Excel..." offers, in its order.
const std::vector<std::string>& SpreadsheetExportIds();
// Its presets: receipts only for TUL-x210-prj, short- and long-term loans for TUL-x220-vyp, storage amount
// "> 0" for TUL-x310-ump, no worker for TUL-x240-vyp, defaults for the others.
TReportLaunchPresets SpreadsheetExportPresets();
// The menu item's handler: the chooser over the registered exports, then the chosen export with its presets.
void LaunchSpreadsheetExport(const TReportChooser& chooser = {});

}  // namespace tulma
