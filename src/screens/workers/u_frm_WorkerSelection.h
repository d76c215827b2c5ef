// TfrmWorkerSelection ("Výběr pracovníka"): the dialog through which other screens pick a worker.
//
// Use: std::unique_ptr<TModel_Worker> worker = TfrmWorkerSelection::Execute(parent);
// Returns a new copy of the chosen worker (owned by the caller), or none when the user cancelled.
#pragma once

#include <QDialog>
#include <memory>

#include "model/u_model_Worker.h"
#include "screens/presenters/workers/u_prs_WorkerSelection.h"

class QPushButton;

namespace tulma {

class TWorkerBrowserPanel;

class TfrmWorkerSelection : public QDialog {
    Q_OBJECT
public:
    // startNumber: the worker the dialog opens at, as if searched for ("Vyhledat číslo:"); 0 = the first.
    static std::unique_ptr<TModel_Worker> Execute(QWidget* parent = nullptr, int32_t startNumber = 0);

    explicit TfrmWorkerSelection(QWidget* parent = nullptr, int32_t startNumber = 0);
    TprsWorkerSelection& Presenter() { return presenter_; }

private:
    TprsWorkerSelection presenter_;
    TWorkerBrowserPanel* panel_;
    QPushButton* btOk_;
};

}  // namespace tulma
