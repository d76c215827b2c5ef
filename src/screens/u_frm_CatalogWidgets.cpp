// Widget builders of the catalog screens.
#include "screens/u_frm_CatalogWidgets.h"

#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "screens/kit/u_VELDCheckBox.h"

namespace tulma {

// Keeps the order of texts, so an index into the vector is also an index into the result. An empty
// vector gives an empty list.
QStringList QStrList(const std::vector<std::string>& texts) {
    QStringList list;
    for (const auto& text : texts) list << QStr(text);
    return list;
}

// A maxLength of zero or less sets no limit and leaves the default of QLineEdit in force.
QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

// The pattern admits digits only, so no sign or separator can be typed. It also matches empty
// text, so whoever reads the field must handle an empty string. The validator is a child of the
// edit and is deleted with it.
QLineEdit* WholeNumberEdit(QWidget* parent, const char* name, int digits) {
    auto* edit = NamedEdit(parent, name, digits);
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

// Accepts an optional minus and one decimal comma or point, so "12,5" and "-.5" pass while "1,2,3"
// does not. Empty text, "-" and "," also match, so a reader cannot assume the text is a number.
// The length counts the sign and the separator too.
QLineEdit* DecimalEdit(QWidget* parent, const char* name, int length) {
    auto* edit = NamedEdit(parent, name, length);
    edit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?\\d*([.,]\\d*)?")), edit));
    edit->setAlignment(Qt::AlignRight);
    return edit;
}

QLabel* Caption(QWidget* parent, const char* text) { return new QLabel(QString::fromUtf8(text), parent); }

// Starts with "---" as the text for no value; mouse selection lets the user copy what is shown.
QLabel* DetailLabel(QWidget* parent, const char* name) {
    auto* label = new QLabel(QStringLiteral("---"), parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// Read-only rather than disabled. The right-to-left direction puts the box to the right of its
// text.
QCheckBox* DetailCheckBox(QWidget* parent, const char* name, const char* text) {
    auto* box = new TVELDCheckBox(QString::fromUtf8(text), parent);
    box->setObjectName(QString::fromLatin1(name));
    box->SetReadOnly(true);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

namespace {

// Runs an action when Return or the keypad's Enter is pressed in the watched widget. It declares
// no signals or slots, so it needs no Q_OBJECT.
class TEnterFilter : public QObject {
public:
    TEnterFilter(QObject* parent, std::function<void()> action) : QObject(parent), action_(std::move(action)) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                action_();
                // Returning true consumes the key, so neither the edit nor the dialog sees it and
                // the dialog's default button is not pressed as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> action_;
};

}  // namespace

// The filter is a child of the edit and is deleted with it. Calling this twice for one edit leaves
// only the later action working: Qt asks the newest filter first, and that one consumes the key.
void OnEnter(QLineEdit* edit, std::function<void()> action) {
    edit->installEventFilter(new TEnterFilter(edit, std::move(action)));
}

QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(QString::fromUtf8(hint));
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

// Returns true when the key belongs to a button that was passed in, even if that button is
// disabled and click() does nothing, so the caller treats the key as handled. A null button gives
// up its key: F7 without a move button returns false.
bool PressListKey(const QKeyEvent& key, QPushButton* add, QPushButton* change, QPushButton* remove,
                  QPushButton* move) {
    // Only bare keys count; Shift+F5 or Ctrl+F8 is left to the caller.
    if (key.modifiers() != Qt::NoModifier) return false;
    QPushButton* button = nullptr;
    switch (key.key()) {
        case Qt::Key_F5: button = add; break;
        case Qt::Key_F6: button = change; break;
        case Qt::Key_F7: button = move; break;
        case Qt::Key_F8: button = remove; break;
        default: break;
    }
    if (button == nullptr) return false;
    button->click();
    return true;
}

// Call this before CardButtons or ButtonRow, which cast the dialog's layout to the QVBoxLayout
// made here. The returned grid is the empty layout of the group box, for the caller to fill.
QGridLayout* CardGroup(QDialog& dialog, const char* name, const char* caption, const char* group) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    layout->addWidget(box);
    return new QGridLayout(box);
}

// Needs the vertical layout from CardGroup. Only the confirming button is returned, for the caller
// to connect.
QPushButton* CardButtons(QDialog& dialog) {
    return AddCardButtons(dialog, *static_cast<QVBoxLayout*>(dialog.layout())).Ok;
}

QHBoxLayout* ButtonRow(QDialog& dialog) {
    auto* row = new QHBoxLayout;
    static_cast<QVBoxLayout*>(dialog.layout())->addLayout(row);
    return row;
}

// Creates the dialog's vertical layout, so it comes before ButtonRow. The grid is returned without
// data; connecting it to a list is left to the caller.
TDBGrid* NewListGroupGrid(QDialog& dialog, const char* name, const char* caption, const char* group,
                          std::vector<TGridColumn> columns) {
    dialog.setObjectName(QString::fromLatin1(name));
    dialog.setWindowTitle(QString::fromUtf8(caption));
    dialog.resize(560, 420);
    auto* layout = new QVBoxLayout(&dialog);
    auto* box = new QGroupBox(QString::fromUtf8(group), &dialog);
    auto* boxLayout = new QVBoxLayout(box);
    auto* grid = new TDBGrid(std::move(columns), box);
    grid->setObjectName(QStringLiteral("dbgList"));
    boxLayout->addWidget(grid);
    layout->addWidget(box, 1);
    return grid;
}

QColor ColourOf(TFieldColour colour) {
    switch (colour) {
        case TFieldColour::Found: return kLightGreen;
        case TFieldColour::NotFound: return kLightRed;
        case TFieldColour::ButtonFace: return ButtonFaceColour();
        // Window shares the final return, which also covers a value outside the enumeration.
        // Without a default label, a compiler can warn when a new enumerator is not handled.
        case TFieldColour::Window: break;
    }
    return WindowColour();
}

// Clearing comes first so that a control with no entry in values does not keep the text of the
// record shown before.
void ShowDetail(QWidget* container, const TValueList& values) {
    ClearControls(container);
    FillControls(container, values);
}

// One filter condition in a grid row: tick box, operator, one or two values. The object keeps a
// reference to row, which must outlive it, and row.List must not be null. The caller creates the
// value edits; value2 is null for a condition with one value. A stem "Name" gives the object names
// "chbName" and "cbNameExp".
TFilterRowWidgets::TFilterRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem,
                                     const char* caption, TFilterRow& row, QLineEdit* value1, QLineEdit* value2)
    : row_(row), value1_(value1), value2_(value2) {
    box_ = new QCheckBox(QString::fromUtf8(caption), parent);
    box_->setObjectName(QStringLiteral("chb") + QString::fromLatin1(stem));
    operators_ = new QComboBox(parent);
    operators_->setObjectName(QStringLiteral("cb") + QString::fromLatin1(stem) + QStringLiteral("Exp"));
    grid->addWidget(box_, gridRow, 0);
    grid->addWidget(operators_, gridRow, 1);
    grid->addWidget(value1_, gridRow, 2);
    if (value2_ != nullptr) grid->addWidget(value2_, gridRow, 3);
    kitRow_ = new TConditionRow(box_, operators_, *row.List, value1_, value2_);
}

void TFilterRowWidgets::Show() {
    const int index = IndexOfOperator(*row_.List, row_.Operator);
    // An operator missing from the list gives a negative index, and the first entry is chosen
    // instead.
    operators_->setCurrentIndex(index >= 0 ? index : 0);
    box_->setChecked(row_.Ticked);
    value1_->setText(QStr(row_.Value1));
    if (value2_ != nullptr) value2_->setText(QStr(row_.Value2));
    // Comes last because the enabling has to follow the tick and operator just set.
    kitRow_->UpdateEnabling();
}

// Const although it changes the filter: it writes through the row_ reference. With no operator
// chosen the previous one is kept, and without a second edit Value2 becomes empty.
void TFilterRowWidgets::Read() const {
    row_.Ticked = kitRow_->Ticked();
    if (const TExpressionOperator* chosen = kitRow_->Chosen()) row_.Operator = chosen;
    row_.Value1 = StdStr(value1_->text());
    row_.Value2 = value2_ != nullptr ? StdStr(value2_->text()) : std::string();
}

// A condition chosen from a single list. The list spans columns 1 to 3, lining up with the
// operator and values of a TFilterRowWidgets row. The toggled handler holds this, so the object
// must stay at its address while the controls are in use.
TChoiceRowWidgets::TChoiceRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem,
                                     const char* caption, TChoiceRow& row, QComboBox* list)
    : row_(row), list_(list) {
    box_ = new QCheckBox(QString::fromUtf8(caption), parent);
    box_->setObjectName(QStringLiteral("chb") + QString::fromLatin1(stem));
    grid->addWidget(box_, gridRow, 0);
    grid->addWidget(list_, gridRow, 1, 1, 3);
    QObject::connect(box_, &QCheckBox::toggled, list_, [this] { UpdateEnabling(); });
    UpdateEnabling();
}

void TChoiceRowWidgets::UpdateEnabling() { SetControlEnabled(list_, box_->isChecked(), kLightYellow); }

void TChoiceRowWidgets::Show() {
    // An index outside the list leaves the current choice alone: with three entries, -1 and 3 are
    // both ignored.
    if (row_.Index >= 0 && row_.Index < list_->count()) list_->setCurrentIndex(row_.Index);
    box_->setChecked(row_.Ticked);
    // setChecked emits toggled only when the state changes, so the enabling is refreshed here for
    // an unchanged tick too.
    UpdateEnabling();
}

void TChoiceRowWidgets::Read() const {
    row_.Ticked = box_->isChecked();
    // The index is -1 when nothing is selected, a value Show skips. It is stored even when the box
    // is not ticked, so the choice survives unticking.
    row_.Index = list_->currentIndex();
}

}  // namespace tulma
