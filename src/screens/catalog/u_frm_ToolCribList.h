// TfrmToolCribList ("Správa výdejen"): the modal management window of the tool cribs.
//
// Use: TfrmToolCribList::Execute(owner) shows it modally and returns when it is closed.
#pragma once

#include <QDialog>

#include "screens/presenters/catalog/u_prs_ToolCribList.h"

class QPushButton;

namespace tulma {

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
