// TfrmStorageMoveForm, the storage move dialog ("Přemístění materiálu na jiné místo uložení"): an amount,
// everything free ("Vše") or a piece goes from its place to another place of the crib.
#pragma once

#include <QDialog>

#include "screens/presenters/stockcard/u_prs_StorageMove.h"

class QPushButton;

namespace tulma {

class TfrmStorageMoveForm : public QDialog {
    Q_OBJECT
public:
    // True when confirmed; the move then holds the destination and the amount, moveAll the "Vše" flag.
    static bool Execute(QWidget* parent, const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll);

    TfrmStorageMoveForm(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll, QWidget* parent);

private:
    TprsStorageMove presenter_;
    QPushButton* ok_;
};

}  // namespace tulma
