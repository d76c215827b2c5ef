// TfrmStoragePlaceList ("Správa úložných míst"): the document window of a tool crib's storage places and what
// lies on them; TfrmStoragePlaceForm ("Úložné místo"): the place card.
//
// TfrmStoragePlaceForm::Execute(parent, place) -> true when confirmed (name and description written into
// place); a place without a tool crib raises Exception "Neočekávaná hodnota".
#pragma once

#include <QDialog>
#include <functional>
#include <memory>

#include "screens/kit/u_DocumentWindow.h"
#include "screens/presenters/u_prs_StoragePlaceList.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TDBGrid;
class TFilterRowWidgets;

// The storage move dialog the list's "Přemístit (F7)" opens: the row, the move (filled in by the dialog) and
// the "move all" flag; true when confirmed. The dialog lives with the receipt and return dialogs, which
// install it here; until then the action says "Funkce není dosud implementována".
using TStorageMoveDialog =
    std::function<bool(QWidget* parent, const TModel_Storage& storage, TModel_StorageMove& move, bool& moveAll)>;
void SetStorageMoveDialog(TStorageMoveDialog dialog);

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

class TfrmStoragePlaceList : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmStoragePlaceList(QWidget* parent = nullptr);
    ~TfrmStoragePlaceList() override;
    TprsStoragePlaceList& Presenter() { return presenter_; }
    void FormActivate() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPlace();
    void ShowStorage();
    void UpdateButtons();
    void Move();
    void Print();

    TprsStoragePlaceList presenter_;
    std::unique_ptr<TFilterRowWidgets> nameRow_;
    QComboBox* cbToolCrib_;
    TDBGrid* dbgPlaces_;
    TDBGrid* dbgStorage_;
    QPlainTextEdit* mmDescription_;
    QWidget* tsArticle_;
    QWidget* tsPiece_;
    QLabel* imgPieceState_;
    QPushButton* btPlaceAdd_;
    QPushButton* btPlaceChange_;
    QPushButton* btPlaceDelete_;
    QPushButton* btStorageMove_;
    QPushButton* btStorageDelete_;
};

}  // namespace tulma
