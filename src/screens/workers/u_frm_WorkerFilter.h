// TfrmWorkerFilter ("Nastavení filtru", group "Filtr pracovníků"): the worker list's filter dialog.
//
// Use: bool confirmed = TfrmWorkerFilter::Execute(parent, filter);
// Edits filter in place only when the user confirmed ("&Filtrovat"); a value that is not a number is
// reported and the dialog stays open.
#pragma once

#include <QDialog>
#include <memory>

#include "screens/presenters/workers/u_prs_WorkerFilter.h"

namespace tulma {

class TFilterRowWidgets;
class TChoiceRowWidgets;

class TfrmWorkerFilter : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TFilter_Worker& filter);

    TfrmWorkerFilter(QWidget* parent, TFilter_Worker& filter);
    ~TfrmWorkerFilter() override;

    void accept() override;

private:
    TFilter_Worker& filter_;
    TprsWorkerFilter presenter_;
    std::unique_ptr<TFilterRowWidgets> number_, firstName_, lastName_;
    std::unique_ptr<TChoiceRowWidgets> department_, validity_;
};

}  // namespace tulma
