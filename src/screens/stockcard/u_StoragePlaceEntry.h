// TStoragePlaceEntry, the storage place entry of the receipt, return and storage move dialogs: an editable
// list of the places where the article lies, with a button opening the storage place selection.
#pragma once

#include <QWidget>

#include "screens/presenters/stockcard/u_prs_StoragePlaceEntry.h"

class QComboBox;
class QToolButton;

namespace tulma {

class TStoragePlaceEntry : public QWidget {
    Q_OBJECT
public:
    // entry: the presenter the widget shows and edits (not owned); listName, buttonName: objectNames.
    TStoragePlaceEntry(TprsStoragePlaceEntry& entry, const QString& listName, const QString& buttonName,
                       QWidget* parent);

    // Shows the presenter's names, text and colour again (after a refill or a choice made elsewhere).
    void Reload();
    QComboBox* List() const { return list_; }

signals:
    // The chosen place may have changed.
    void PlaceChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowState();
    void Choose();

    TprsStoragePlaceEntry& entry_;
    QComboBox* list_;
    QToolButton* button_;
    bool loading_ = false;
};

}  // namespace tulma
