// The storage place card.
#include "screens/catalog/u_frm_StoragePlaceForm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_TextUtils.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_EnablingRule.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

// Shows one storage place for editing and carries the result back through its presenter. The
// constructor fills the fields from the presenter, and the enabling rule feeds the typed name back
// to it to decide whether OK is available. After confirmation Execute calls StoreInto, which reads
// both fields again and lets the presenter write to the caller's place.
TfrmStoragePlaceForm::TfrmStoragePlaceForm(QWidget* parent, const TModel_StoragePlace& place)
    : QDialog(parent), presenter_(place) {
    setObjectName(QStringLiteral("frmStoragePlaceForm"));
    setWindowTitle(QStringLiteral("Úložné místo"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(QStringLiteral("Úložné místo"), this);
    auto* grid = new QGridLayout(group);
    layout->addWidget(group);
    auto* edToolCrib = NamedEdit(group, "edToolCrib");
    ShowAsReadOnly(edToolCrib);
    edToolCrib->setText(QStr(presenter_.ToolCribText()));
    edPlaceName_ = NamedEdit(group, "edPlaceName", TprsStoragePlaceForm::NameLength);
    edPlaceName_->setText(QStr(presenter_.Name));
    mmPlaceDescription_ = new QPlainTextEdit(QStr(presenter_.Description), group);
    mmPlaceDescription_->setObjectName(QStringLiteral("mmPlaceDescription"));
    // Tab leaves the description for the buttons, as in every other field of a card.
    mmPlaceDescription_->setTabChangesFocus(true);
    grid->addWidget(Caption(group, "Výdejna:"), 0, 0);
    grid->addWidget(edToolCrib, 0, 1);
    grid->addWidget(Caption(group, "Název:"), 1, 0);
    grid->addWidget(edPlaceName_, 1, 1);
    grid->addWidget(Caption(group, "Popis:"), 2, 0, Qt::AlignTop);
    grid->addWidget(mmPlaceDescription_, 2, 1);
    QPushButton* ok = AddCardButtons(*this, *layout).Ok;
    // ConfirmEnabled judges the presenter, not the field, so the typed name is copied first.
    // edPlaceName_ is the sole trigger listed: a condition on the description would need that
    // field added here.
    BindEnabled(ok, [this] {
        presenter_.Name = StdStr(edPlaceName_->text());
        return presenter_.ConfirmEnabled();
    }, {edPlaceName_});
    // The tool crib cannot be changed here: the card opens in the name.
    edPlaceName_->setFocus();
}

void TfrmStoragePlaceForm::StoreInto(TModel_StoragePlace& place) {
    presenter_.Name = StdStr(edPlaceName_->text());
    // QPlainTextEdit has no length limit of its own, unlike the name field, which got NameLength
    // when it was created. The description is therefore cut here, before it is stored.
    presenter_.Description = Utf8Left(StdStr(mmPlaceDescription_->toPlainText()), TprsStoragePlaceForm::DescriptionLength);
    presenter_.Store(place);
}

bool TfrmStoragePlaceForm::Execute(QWidget* parent, TModel_StoragePlace& place) {
    TfrmStoragePlaceForm dialog(parent, place);
    if (!ExecuteDialog(dialog)) return false;
    dialog.StoreInto(place);
    return true;
}

}  // namespace tulma
