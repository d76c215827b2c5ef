/*
 * Connects an editable list and a button to the presenter, which holds the text, the colour and
 * the chosen place. Typing, picking from the list, Enter, leaving the field and the selection
 * dialog each go to the presenter first; ShowState then copies its answer back into the field and
 * PlaceChanged tells the owner. Reload renews the list without that signal.
 */
#include "screens/stockcard/u_StoragePlaceEntry.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>

#include "screens/kit/u_ScreenDialogs.h"
#include "screens/kit/u_Widgets.h"
#include "screens/vouchers/u_VoucherDialogParts.h"

namespace tulma {

TStoragePlaceEntry::TStoragePlaceEntry(TprsStoragePlaceEntry& entry, const QString& listName,
                                       const QString& buttonName, QWidget* parent)
    : QWidget(parent), entry_(entry), list_(new QComboBox(this)), button_(new QToolButton(this)) {
    list_->setObjectName(listName);
    list_->setEditable(true);
    // Stops the combo box from adding typed text as an item on Enter, so the list holds just the
    // presenter's names.
    list_->setInsertPolicy(QComboBox::NoInsert);
    list_->lineEdit()->setMaxLength(TprsStoragePlaceEntry::kNameLength);
    // The longest place name fits without scrolling, however narrow the dialog is laid out.
    list_->setMinimumWidth(list_->fontMetrics().horizontalAdvance(QString(TprsStoragePlaceEntry::kNameLength, 'W')) * 3 / 4 + 40);
    // The filter watches both the list and its line edit, since focus and key events can arrive at
    // either.
    list_->installEventFilter(this);
    list_->lineEdit()->installEventFilter(this);
    button_->setObjectName(buttonName);
    button_->setText("...");
    button_->setToolTip("Vybrat místo uložení");
    // Read once, at construction; Choose tests the chooser again because it can be replaced later.
    button_->setEnabled(static_cast<bool>(ScreenDialogs().SelectStoragePlace));
    AttachChooserButton(button_, {list_, list_->lineEdit()});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_, 1);
    layout->addWidget(button_);
    // textEdited reports the user's typing but not text set by code, so ShowState can rewrite the
    // field without starting this handler again.
    connect(list_->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        entry_.Edited(text.toStdString());
        ShowState();
        emit PlaceChanged();
    });
    connect(list_, &QComboBox::activated, this, [this](int) {
        entry_.Return(list_->currentText().toStdString());
        ShowState();
        emit PlaceChanged();
    });
    connect(button_, &QToolButton::clicked, this, &TStoragePlaceEntry::Choose);
    Reload();
}

void TStoragePlaceEntry::Reload() {
    // While the list is rebuilt its text is briefly not the user's; the flag keeps eventFilter
    // from handing that text to the presenter as a finished entry.
    loading_ = true;
    list_->clear();
    for (const std::string& name : entry_.Names()) list_->addItem(QString::fromStdString(name));
    loading_ = false;
    ShowState();
}

void TStoragePlaceEntry::ShowState() {
    loading_ = true;
    const QString text = QString::fromStdString(entry_.Text());
    // Setting the text again would move the cursor to the end, so equal text is left alone and
    // typing in the middle of a name is not disturbed.
    if (list_->currentText() != text) list_->setEditText(text);
    ShowEntryColour(list_->lineEdit(), entry_.Colour());
    loading_ = false;
}

void TStoragePlaceEntry::Choose() {
    if (!ScreenDialogs().SelectStoragePlace) return;
    entry_.Choose(ScreenDialogs().SelectStoragePlace(window(), entry_.ToolCribId(), entry_.PlaceId()));
    ShowState();
    emit PlaceChanged();
}

bool TStoragePlaceEntry::eventFilter(QObject* watched, QEvent* event) {
    if (EntersField(event)) {
        entry_.Enter();
    } else if (LeavesField(watched, event) && !loading_) {
        entry_.Leave(list_->currentText().toStdString());
        ShowState();
        emit PlaceChanged();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            entry_.Return(list_->currentText().toStdString());
            ShowState();
            emit PlaceChanged();
            // Swallows the key, which would otherwise go on to the dialog and press its default
            // button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace tulma
