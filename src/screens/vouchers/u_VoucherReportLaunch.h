// The print actions of the voucher list and the worker's card: the reports each offers, launched with the
// presets of its window.
#pragma once

#include "reports/framework/u_ReportLaunch.h"

class QWidget;

namespace tulma {

class TVoucherListPresenter;
class TWorkersCardPresenter;

// The voucher list's reports with the list's filter and order (list must outlive the launch point).
TReportLaunchPoint VoucherListLaunchPoint(const TVoucherListPresenter& list);
// The chooser with the voucher list's reports; the chosen one runs with the list's filter and order.
void LaunchVoucherListReport(const TVoucherListPresenter& list);
// The worker's card report with a copy of the card's worker (none without one) and owner.
TReportLaunchPoint WorkersCardLaunchPoint(const TWorkersCardPresenter& card, QWidget* owner);
void LaunchWorkersCardReport(const TWorkersCardPresenter& card, QWidget* owner);

}  // namespace tulma
