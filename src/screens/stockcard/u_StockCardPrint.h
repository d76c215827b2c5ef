// The print buttons of the stock card screen and the cart review: the reports they offer and the presets
// their options get, launched through the report launch point.
#pragma once

#include "reports/framework/u_ReportLaunch.h"
#include "screens/presenters/stockcard/u_prs_ArticleRecordList.h"

class QWidget;

namespace tulma {

// The launch point of "&Tisk" or "Tisk vybraného materiálu" for print (which must outlive it), with owner as
// the window of the stock card and worker's card reports.
TReportLaunchPoint StockCardLaunchPoint(const TStockCardPrint& print, QWidget* owner);
// Offers the reports of print (those registered) and runs the chosen one with its presets; an error is
// shown by its own text.
void LaunchStockCardPrint(const TStockCardPrint& print, QWidget* owner);
// The cart review's "&Tisk": "TUL-000-kos" with default options.
TReportLaunchPoint CartLaunchPoint();
void LaunchCartPrint();

}  // namespace tulma
