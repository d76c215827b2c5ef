// TfrmStoragePlaceSelection ("Výběr místa uložení"): the dialog through which other screens pick a storage
// place of a tool crib, with a type-ahead search by name in the place grid (cleared 2 s after the last
// character by the timer tmFindReset).
//
// Use: int32_t placeId = TfrmStoragePlaceSelection::Execute(parent, toolCribId, preselectPlaceId);
// toolCribId: an existing tool crib, or -1 (the dialog then says so and can only be cancelled);
// preselectPlaceId: the place to select first, or -1. Returns the chosen place's id, or -1.
#pragma once

#include <QDialog>
#include <cstdint>

#include "screens/presenters/catalog/u_prs_StoragePlaceSelection.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace tulma {

class TDBGrid;

class TfrmStoragePlaceSelection : public QDialog {
    Q_OBJECT
public:
    static int32_t Execute(QWidget* parent, int32_t toolCribId, int32_t preselectId);

    TfrmStoragePlaceSelection(QWidget* parent, int32_t toolCribId, int32_t preselectId);
    TprsStoragePlaceSelection& Presenter() { return presenter_; }
    // What the dialog does when it is shown: the places listed (or the message without a crib).
    void Load();
    // The reset timer (single shot, 2000 ms); tests fire it instead of waiting.
    QTimer* FindResetTimer() const { return tmFindReset_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowPlace();
    void ShowSearch();

    TprsStoragePlaceSelection presenter_;
    TDBGrid* dbgPlaces_;
    TDBGrid* dbgStorage_;
    QPlainTextEdit* mmDescription_;
    QLineEdit* edStorageArticleCombinedName_;
    QLineEdit* edFindText_;
    QPushButton* btOk_;
    QTimer* tmFindReset_;
};

}  // namespace tulma
