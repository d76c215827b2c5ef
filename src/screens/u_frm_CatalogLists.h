// The modal management windows of the small catalogs: TfrmDepartmentList ("Seznam organizačních
// jednotek", resizable), TfrmUnitOfMeasureList ("Správa měrných jednotek") and TfrmToolCribList ("Správa
// výdejen").
//
// Each Execute(owner) shows the window modally and returns when it is closed.
#pragma once

#include <QDialog>

#include "screens/presenters/u_prs_SmallCatalogs.h"

class QPushButton;

namespace tulma {

class TDBGrid;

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

class TfrmToolCribList : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* owner);
    explicit TfrmToolCribList(QWidget* parent = nullptr);
    TprsToolCribList& Presenter() { return presenter_; }

private:
    TprsToolCribList presenter_;
};

}  // namespace tulma
