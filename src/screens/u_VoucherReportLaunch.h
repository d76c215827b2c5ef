// The print actions of the voucher list and the worker's card: the reports each offers, launched with the
// presets of its window.
#pragma once

class QWidget;

namespace tulma {

class TVoucherListPresenter;
class TWorkersCardPresenter;

// The chooser with the voucher list's reports; the chosen one runs with the list's filter and order.
void LaunchVoucherListReport(const TVoucherListPresenter& list);
// The worker's card report with a copy of the card's worker (none without one) and owner.
void LaunchWorkersCardReport(const TWorkersCardPresenter& card, QWidget* owner);

}  // namespace tulma
