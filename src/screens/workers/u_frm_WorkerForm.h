// TfrmWorkerForm ("Karta pracovníka"): the card of a new or a changed worker.
//
// Use: bool confirmed = TfrmWorkerForm::Execute(parent, worker);
// Writes the fields into worker only when the user confirmed ("&Uložit"); a cancelled card leaves it as it
// was.
#pragma once

#include <QDialog>

#include "screens/presenters/workers/u_prs_WorkerForm.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tulma {

class TfrmWorkerForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_Worker& worker);

    TfrmWorkerForm(QWidget* parent, const TModel_Worker& worker);
    // The fields into the presenter, then the presenter's confirm into worker.
    void StoreInto(TModel_Worker& worker);

private:
    void ReadFields();
    void UpdateEnabling();

    TprsWorkerForm presenter_;
    QLineEdit* edNumber_;
    QCheckBox* chbGenerateNumber_;
    QLineEdit* edLastname_;
    QLineEdit* edFirstname_;
    QComboBox* cbDepartment_;
    QCheckBox* chbExternal_;
    QCheckBox* chbForeman_;
    QCheckBox* chbValid_;
    QPushButton* btOk_;
};

}  // namespace tulma
