// TfrmUnitOfMeasureList ("Správa měrných jednotek"): the modal management window of the units of measure.
//
// Use: TfrmUnitOfMeasureList::Execute(owner) shows it modally and returns when it is closed.
#pragma once

#include <QDialog>

#include "screens/presenters/catalog/u_prs_UnitOfMeasureList.h"

class QPushButton;

namespace tulma {

class TfrmUnitOfMeasureList : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);
    explicit TfrmUnitOfMeasureList(QWidget* parent = nullptr);
    TprsUnitOfMeasureList& Presenter() { return presenter_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void UpdateButtons();
    TprsUnitOfMeasureList presenter_;
    QPushButton* btAddUnit_;
    QPushButton* btEditUnit_;
    QPushButton* btDeleteUnit_;
    QPushButton* btSetDefaultUnit_;
};

}  // namespace tulma
