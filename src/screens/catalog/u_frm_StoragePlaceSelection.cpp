// The storage place selection dialog.
#include "screens/catalog/u_frm_StoragePlaceSelection.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Lets the user pick a storage place by moving in the grid, typing the start of a name or entering
// a code. The constructor builds the widgets and connects the presenter, and Load then fetches the
// places, so it must follow construction. Keys pressed in the place grid pass through eventFilter,
// which feeds the search in the presenter and restarts the reset timer. A change of place leads to
// ShowPlace, which also decides whether the choice can be confirmed.
TfrmStoragePlaceSelection::TfrmStoragePlaceSelection(QWidget* parent, int32_t toolCribId, int32_t preselectId)
    : QDialog(parent), presenter_(toolCribId, preselectId) {
    setObjectName(QStringLiteral("frmStoragePlaceSelection"));
    setWindowTitle(QStringLiteral("Výběr místa uložení"));
    resize(760, 640);
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Úložná místa"), this);
    auto* grid = new QGridLayout(group);
    layout->addWidget(group, 2);

    auto* edToolCrib = NamedEdit(group, "edToolCrib");
    ShowAsReadOnly(edToolCrib);
    edToolCrib->setText(QStr(presenter_.ToolCribText()));
    edFindText_ = NamedEdit(group, "edFindText");
    edFindText_->setReadOnly(true);
    // The field merely displays the search text. Keeping the focus out of it leaves the keys with
    // the grid, where eventFilter collects them.
    edFindText_->setFocusPolicy(Qt::NoFocus);
    grid->addWidget(Caption(group, "Výdejna:"), 0, 0);
    grid->addWidget(edToolCrib, 0, 1);
    grid->addWidget(Caption(group, "Hledání:"), 0, 2);
    grid->addWidget(edFindText_, 0, 3);
    dbgPlaces_ = new TDBGrid({{"stpl_nm", "Místo"}, {"stpl_desc", "Popis"}}, group);
    dbgPlaces_->setObjectName(QStringLiteral("dbgPlaces"));
    grid->addWidget(dbgPlaces_, 1, 0, 1, 4);
    mmDescription_ = new QPlainTextEdit(group);
    mmDescription_->setObjectName(QStringLiteral("mmDescription"));
    ShowAsReadOnly(mmDescription_);
    mmDescription_->setMaximumHeight(60);
    grid->addWidget(Caption(group, "Popis vybraného místa:"), 2, 0, 1, 4);
    grid->addWidget(mmDescription_, 3, 0, 1, 4);
    grid->setRowStretch(1, 1);

    auto* storage = new QGroupBox(QStringLiteral("Obsazení místa"), this);
    auto* storageLayout = new QVBoxLayout(storage);
    dbgStorage_ = new TDBGrid({{"_artno", "Číslo materiálu"}, {"stor_am", "Množství"}, {"uom_abbr", "MJ"}}, storage);
    dbgStorage_->setObjectName(QStringLiteral("dbgStorage"));
    storageLayout->addWidget(dbgStorage_);
    edStorageArticleCombinedName_ = NamedEdit(storage, "edStorageArticleCombinedName");
    ShowAsReadOnly(edStorageArticleCombinedName_);
    storageLayout->addWidget(edStorageArticleCombinedName_);
    layout->addWidget(storage, 1);

    btOk_ = AddDialogButtons(*this, *layout, "&Vybrat", "Použít vybrané místo").Ok;
    // Nothing can be confirmed until ShowPlace has asked the presenter.
    btOk_->setEnabled(false);

    tmFindReset_ = new QTimer(this);
    tmFindReset_->setObjectName(QStringLiteral("tmFindReset"));
    tmFindReset_->setSingleShot(true);
    tmFindReset_->setInterval(TprsStoragePlaceSelection::FindResetMilliseconds);
    connect(tmFindReset_, &QTimer::timeout, this, [this] {
        presenter_.ResetSearch();
        ShowSearch();
    });

    presenter_.Places().OnTableReplaced = [this](TMemTable* table) { dbgPlaces_->SetResultTable(table); };
    presenter_.OnPlaceChanged = [this] { ShowPlace(); };
    dbgPlaces_->OnAfterScroll = [this] {
        // As the grid may still hold a table that the presenter has replaced, scrolls in any other
        // table are ignored.
        if (dbgPlaces_->ResultTable() == presenter_.Places().Table()) presenter_.Places().AfterScroll();
    };
    BindGrid(dbgStorage_, presenter_.Storage(),
             [this] { edStorageArticleCombinedName_->setText(QStr(presenter_.StorageArticleName())); });
    dbgPlaces_->OnDoubleClick = [this] {
        if (btOk_->isEnabled()) btOk_->click();
    };
    // The filter sees a key before the grid does, so typed characters reach the search instead of
    // the grid's own handling.
    dbgPlaces_->installEventFilter(this);
    ShowSearch();
}

void TfrmStoragePlaceSelection::Load() {
    presenter_.Show();
    // Brings the description and the button up to date even when Show reported no change of place.
    ShowPlace();
    dbgPlaces_->setFocus();
}

void TfrmStoragePlaceSelection::ShowPlace() {
    mmDescription_->setPlainText(QStr(presenter_.Description()));
    btOk_->setEnabled(presenter_.OkEnabled());
}

void TfrmStoragePlaceSelection::ShowSearch() {
    edFindText_->setText(QStr(presenter_.SearchText()));
    SetBackgroundColour(edFindText_, ColourOf(presenter_.SearchColour()));
}

bool TfrmStoragePlaceSelection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == dbgPlaces_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // TakeScannedCode is tried for Enter alone. If it accepts the text, the key is consumed,
        // so it does not also confirm the dialog. If not, Enter goes on: its text is a control
        // character, fails the printable test below and reaches the base class.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && presenter_.TakeScannedCode()) {
            tmFindReset_->stop();
            dbgPlaces_->ShowCurrentRecord();
            ShowSearch();
            return true;
        }
        const QString text = key->text();
        // Ctrl and Alt combinations are left to the dialog as shortcuts. Shift is allowed, so
        // capital letters can be typed.
        const bool printable = !text.isEmpty() && text.at(0).isPrint() &&
                               !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
        if (printable) {
            // The timer restarts after each typed character. With the 2000 ms interval, characters
            // typed at 0, 1.5 and 3 seconds form one search text, which is cleared at about 5
            // seconds.
            tmFindReset_->stop();
            if (presenter_.TypeAhead(StdStr(text))) dbgPlaces_->ShowCurrentRecord();
            // Refreshed also when nothing matched, since the colour of the field shows the state
            // of the search.
            ShowSearch();
            tmFindReset_->start();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

int32_t TfrmStoragePlaceSelection::Execute(QWidget* parent, int32_t toolCribId, int32_t preselectId) {
    TfrmStoragePlaceSelection dialog(parent, toolCribId, preselectId);
    // Loaded before the dialog runs, so it opens with its places listed and the focus in the grid.
    dialog.Load();
    if (!ExecuteDialog(dialog)) return -1;
    return dialog.presenter_.ChosenId();
}

}  // namespace tulma
