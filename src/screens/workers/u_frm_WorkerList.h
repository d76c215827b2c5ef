// TfrmWorkerList ("Seznam pracovníků"): the document window in which the clerk keeps the workers.
#pragma once

#include "reports/framework/u_ReportLaunch.h"
#include "screens/kit/u_DocumentWindow.h"
#include "screens/presenters/workers/u_prs_WorkerList.h"

class QPushButton;

namespace tulma {

class TWorkerBrowserPanel;

class TfrmWorkerList : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmWorkerList(QWidget* parent = nullptr);
    TprsWorkerList& Presenter() { return presenter_; }
    void FormActivate() override;
    // What "&Tisk" offers, with the presets of this window (which must outlive it).
    TReportLaunchPoint PrintLaunchPoint();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Print();
    void UpdateButtons();

    TprsWorkerList presenter_;
    TWorkerBrowserPanel* panel_;
    QPushButton* btWorkerAdd_;
    QPushButton* btWorkerUpdate_;
    QPushButton* btWorkerDelete_;
};

}  // namespace tulma
