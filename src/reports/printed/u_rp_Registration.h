// Registration of the printed reports: one call puts every printed report into the global report registry,
// as the desktop program and tulma-report do at start.
#pragma once

#include <vector>

namespace tulma {

class TVELDReport;

// Creates each printed report once and adds it to GlobalReportManager; later calls change nothing. The
// reports live until the program ends.
void RegisterPrintedReports();
// The printed reports, in identifier order; empty before RegisterPrintedReports.
std::vector<TVELDReport*> PrintedReports();

}  // namespace tulma
