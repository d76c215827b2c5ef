#include "screens/kit/u_FilterRowWidgets.h"

#include <QGridLayout>

#include "screens/kit/u_Colours.h"
#include "screens/kit/u_Widgets.h"

namespace tulma {

namespace {

// Puts a widget not yet in a layout after every widget made so far in the window's Tab order: a widget
// taken into a parent joins the end of its window's focus chain.
void MoveToEndOfTabOrder(QWidget* widget) {
    QWidget* parent = widget->parentWidget();
    widget->setParent(nullptr);
    widget->setParent(parent);
}

}  // namespace

TFilterRowWidgets::TFilterRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem,
                                     const char* caption, TFilterRow& row, QLineEdit* value1, QLineEdit* value2)
    : row_(row), value1_(value1), value2_(value2) {
    box_ = new QCheckBox(QString::fromUtf8(caption), parent);
    box_->setObjectName(QStringLiteral("chb") + QString::fromLatin1(stem));
    operators_ = new QComboBox(parent);
    operators_->setObjectName(QStringLiteral("cb") + QString::fromLatin1(stem) + QStringLiteral("Exp"));
    // The value fields are made before the row (in either order), so Tab would reach them before the box;
    // taken in again they follow the operator list, so a clerk goes box, operator, values with Tab.
    MoveToEndOfTabOrder(value1_);
    if (value2_ != nullptr) MoveToEndOfTabOrder(value2_);
    grid->addWidget(box_, gridRow, 0);
    grid->addWidget(operators_, gridRow, 1);
    grid->addWidget(value1_, gridRow, 2);
    if (value2_ != nullptr) grid->addWidget(value2_, gridRow, 3);
    kitRow_ = new TConditionRow(box_, operators_, *row.List, value1_, value2_);
}

void TFilterRowWidgets::Show() {
    const int index = IndexOfOperator(*row_.List, row_.Operator);
    operators_->setCurrentIndex(index >= 0 ? index : 0);
    box_->setChecked(row_.Ticked);
    value1_->setText(QStr(row_.Value1));
    if (value2_ != nullptr) value2_->setText(QStr(row_.Value2));
    kitRow_->UpdateEnabling();
}

void TFilterRowWidgets::Read() const {
    row_.Ticked = kitRow_->Ticked();
    if (const TExpressionOperator* chosen = kitRow_->Chosen()) row_.Operator = chosen;
    row_.Value1 = StdStr(value1_->text());
    row_.Value2 = value2_ != nullptr ? StdStr(value2_->text()) : std::string();
}

TChoiceRowWidgets::TChoiceRowWidgets(QWidget* parent, QGridLayout* grid, int gridRow, const char* stem,
                                     const char* caption, TChoiceRow& row, QComboBox* list)
    : row_(row), list_(list) {
    box_ = new QCheckBox(QString::fromUtf8(caption), parent);
    box_->setObjectName(QStringLiteral("chb") + QString::fromLatin1(stem));
    MoveToEndOfTabOrder(list_);  // made before the box
    grid->addWidget(box_, gridRow, 0);
    grid->addWidget(list_, gridRow, 1, 1, 3);
    QObject::connect(box_, &QCheckBox::toggled, list_, [this] { UpdateEnabling(); });
    UpdateEnabling();
}

void TChoiceRowWidgets::UpdateEnabling() { SetControlEnabled(list_, box_->isChecked(), kLightYellow); }

void TChoiceRowWidgets::Show() {
    if (row_.Index >= 0 && row_.Index < list_->count()) list_->setCurrentIndex(row_.Index);
    box_->setChecked(row_.Ticked);
    UpdateEnabling();
}

void TChoiceRowWidgets::Read() const {
    row_.Ticked = box_->isChecked();
    row_.Index = list_->currentIndex();
}

}  // namespace tulma
