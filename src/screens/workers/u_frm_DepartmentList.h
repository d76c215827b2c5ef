// TfrmDepartmentList ("Seznam organizačních jednotek"): the modal, resizable management window of the
// departments.
//
// Use: TfrmDepartmentList::Execute(owner) shows it modally and returns when it is closed.
#pragma once

#include <QDialog>

#include "screens/presenters/workers/u_prs_DepartmentList.h"

class QPushButton;

namespace tulma {

class TfrmDepartmentList : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);
    explicit TfrmDepartmentList(QWidget* parent = nullptr);
    TprsDepartmentList& Presenter() { return presenter_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    TprsDepartmentList presenter_;
    QPushButton* btAdd_;
    QPushButton* btUpdate_;
    QPushButton* btDelete_;
};

}  // namespace tulma
