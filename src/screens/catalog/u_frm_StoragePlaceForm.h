// TfrmStoragePlaceForm ("Úložné místo"): the card of a storage place.
//
// Use: bool confirmed = TfrmStoragePlaceForm::Execute(parent, place); writes name and description into place
// only when confirmed. A place without a tool crib raises Exception "Neočekávaná hodnota".
#pragma once

#include <QDialog>

#include "screens/presenters/catalog/u_prs_StoragePlaceForm.h"

class QLineEdit;
class QPlainTextEdit;

namespace tulma {

class TfrmStoragePlaceForm : public QDialog {
    Q_OBJECT
public:
    static bool Execute(QWidget* parent, TModel_StoragePlace& place);
    TfrmStoragePlaceForm(QWidget* parent, const TModel_StoragePlace& place);
    void StoreInto(TModel_StoragePlace& place);

private:
    TprsStoragePlaceForm presenter_;
    QLineEdit* edPlaceName_;
    QPlainTextEdit* mmPlaceDescription_;
};

}  // namespace tulma
