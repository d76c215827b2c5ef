// TfrmAlerts ("Upozornění – výpůjčky a kusy"): the document window listing the overdue short-term loans, the
// pieces due for revision or past expiry and the stock cards below their minimum; a double click opens the
// worker's card or the stock card screen at that piece or card.
#pragma once

#include <array>
#include <string>

#include "screens/kit/u_DocumentWindow.h"
#include "screens/presenters/main/u_prs_Alerts.h"

class QTabWidget;

namespace tulma {

class TDBGrid;

// The window's screen identifier in the main window's registry.
inline constexpr const char* kAlertsScreenId = "TfrmAlerts";

class TfrmAlerts : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmAlerts(QWidget* parent = nullptr);

    TprsAlerts& Presenter() { return presenter_; }
    TDBGrid* Grid(TAlertsPage page) const { return grids_[static_cast<size_t>(page)]; }
    void FormActivate() override;
    // The double click on the page's current row: the worker's card at the loan's worker, or the stock card
    // screen at the piece or card (through the navigator of the window holding this one; nothing without
    // one).
    void OpenTarget(TAlertsPage page);

private:
    void ShowLists();

    TprsAlerts presenter_;
    QTabWidget* pages_ = nullptr;
    std::array<TDBGrid*, kAlertsPageCount> grids_{};
};

}  // namespace tulma
