/*
 * Builds the controls that the voucher and stock dialogs share, so that they look and behave
 * alike. The functions keep no state: each creates widgets owned by the given parent or changes
 * the look of an existing one. The object names set here matter, because panels are filled later
 * by property name. The key lists at the end feed PropertyGroup, which turns them into captioned
 * value labels.
 */
#include "screens/vouchers/u_VoucherDialogParts.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "screens/kit/u_Colours.h"

namespace tulma {

// Only the cancel button is connected here; the caller must connect the returned button, or
// confirming does nothing. Being the default button, it also answers the Enter key.
QPushButton* AddConfirmButtons(QDialog& dialog, QBoxLayout& layout, const QString& confirmCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(confirmCaption, &dialog);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Storno", &dialog);
    cancel->setObjectName("btCancel");
    cancel->setToolTip("Návrat beze změn");
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    return ok;
}


// Read-only alone would still let the field take the focus, so the focus policy changes with it.
// Both branches set all three properties, so the call can be repeated in either direction.
void ShowAmountFixed(QLineEdit* field, bool fixed) {
    field->setReadOnly(fixed);
    field->setFocusPolicy(fixed ? Qt::NoFocus : Qt::StrongFocus);
    SetBackgroundColour(field, fixed ? kLightYellow : WindowColour());
}

// The list box keeps a reference to subtypes, which therefore has to outlive it.
QComboBox* MakeSubtypeList(TprsVoucherSubtypeList& subtypes, const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    for (const std::string& name : subtypes.Names()) list->addItem(QString::fromStdString(name));
    list->setCurrentIndex(subtypes.SelectedIndex());
    if (subtypes.Greyed()) {
        list->setEnabled(false);
        list->setFocusPolicy(Qt::NoFocus);
    }
    // Connected only after the list is filled and the initial index set, so building the box does
    // not call Select. Later an index of -1, meaning no entry, would be passed on unchanged.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [&subtypes](int index) { subtypes.Select(index); });
    return list;
}

QLineEdit* MakeReadOnly(const QString& objectName, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    // A text longer than the field shows its beginning, not its end.
    edit->setCursorPosition(0);
    return edit;
}

// A maxLength of 0 or less leaves Qt's own limit in place.
QLineEdit* MakeEdit(const QString& objectName, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

// Any value other than Found and NotFound resets the field to the normal state, so an earlier
// colour does not linger.
void ShowEntryColour(QWidget* field, TEntryColour colour) {
    switch (colour) {
        case TEntryColour::Found: ShowLookupState(field, TLookupState::Found); break;
        case TEntryColour::NotFound: ShowLookupState(field, TLookupState::NotFound); break;
        default: ShowLookupState(field, TLookupState::Normal);
    }
}

// A meaning without a colour of its own comes back as silver, so a caller that wants no colouring
// has to check for that before calling.
QColor CellColourOf(TCellColour colour) {
    switch (colour) {
        case TCellColour::LightRed: return kLightRed;
        case TCellColour::LightYellow: return kLightYellow;
        case TCellColour::LightGreen: return kLightGreen;
        default: return kSilver;
    }
}

// The key becomes part of the object name: ArticleNumber gives lblArticleNumber. A key that
// differs from the property's name would leave its label at the dashes.
QGroupBox* PropertyGroup(const QString& objectName, const QString& caption,
                         const std::vector<std::pair<const char*, const char*>>& keys, QWidget* parent) {
    auto* group = new QGroupBox(caption, parent);
    group->setObjectName(objectName);
    auto* form = new QFormLayout(group);
    for (const auto& [key, label] : keys) {
        auto* value = new QLabel("---", group);
        value->setObjectName(QString("lbl") + key);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        form->addRow(label, value);
    }
    return group;
}

// The list is built once on the first call and lives until the program ends, so callers may keep
// the reference.
const std::vector<std::pair<const char*, const char*>>& ArticlePanelKeys() {
    static const std::vector<std::pair<const char*, const char*>> keys{
        {"ArticleNumber", "Číslo materiálu:"}, {"ArticleName", "Název:"},       {"ArticleManufacturer", "Výrobce:"},
        {"ArticleModel", "Model:"},            {"ArticleTypeSpec", "Typ:"},     {"ArticleUnitOfMeasure", "MJ:"},
        {"ArticlePrice", "Cena za j.:"},       {"ArticleNote", "Poznámka:"}};
    return keys;
}

const std::vector<std::pair<const char*, const char*>>& PiecePanelKeys() {
    static const std::vector<std::pair<const char*, const char*>> keys{{"PieceNumber", "Číslo:"},
                                                                       {"PieceAssetNumber", "Inventární číslo:"},
                                                                       {"PieceSerialNumber", "Výrobní číslo:"},
                                                                       {"PieceNote", "Poznámka:"},
                                                                       {"PieceExpiration", "Datum expirace/revize:"}};
    return keys;
}

}  // namespace tulma
