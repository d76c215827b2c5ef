// TfrmStoragePlaceList ("Správa úložných míst"): the document window of a tool crib's storage places and what
// lies on them, with the actions on places and storage rows.
#pragma once

#include <functional>
#include <memory>

#include "reports/framework/u_ReportLaunch.h"
#include "screens/kit/u_DocumentWindow.h"
#include "screens/presenters/catalog/u_prs_StoragePlaceList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TDBGrid;
class TFilterRowWidgets;

// The storage move dialog the list's "Přemístit (F7)" opens: the row, the move (filled in by the dialog) and
// the "move all" flag; true when confirmed. The dialog lives with the receipt and return dialogs, which
// the program installs at start (RegisterScreens); while none is installed the action says "Funkce není
// dosud implementována".
using TStorageMoveDialog =
    std::function<bool(QWidget* parent, const TModel_Storage& storage, TModel_StorageMove& move, bool& moveAll)>;
void SetStorageMoveDialog(TStorageMoveDialog dialog);


class TfrmStoragePlaceList : public TDocumentWindow {
    Q_OBJECT
public:
    explicit TfrmStoragePlaceList(QWidget* parent = nullptr);
    ~TfrmStoragePlaceList() override;
    TprsStoragePlaceList& Presenter() { return presenter_; }
    void FormActivate() override;
    // What "&Tisk" offers, with the presets of this window (which must outlive it).
    TReportLaunchPoint PrintLaunchPoint();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The parts of the window, top to bottom and left to right, each with its buttons' actions.
    QWidget* BuildTopPanel();
    QGroupBox* BuildPlacesGroup();
    QGroupBox* BuildStorageGroup();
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
    QPushButton* btRefreshPlaces_;
    QPushButton* btPlaceAdd_;
    QPushButton* btPlaceChange_;
    QPushButton* btPlaceDelete_;
    QPushButton* btStorageMove_;
    QPushButton* btStorageDelete_;
};

}  // namespace tulma
