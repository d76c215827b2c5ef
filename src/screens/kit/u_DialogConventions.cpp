/*
 * Builds the button rows and condition rows of dialogs and keeps their enabling in step with what
 * the user ticks. The card and filter button helpers only pass captions to AddDialogButtons, which
 * ties the buttons to accept and reject. A condition row fills its combo box in list order, so a
 * combo index is also an index into list_, and Load and Chosen both rely on that. Changes of the
 * box or the operator lead to UpdateEnabling, which applies what ConditionRowEnabling decides.
 */
#include "screens/kit/u_DialogConventions.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>

#include "foundation/u_ErrorDisplay.h"
#include "widgets/u_ModalRunner.h"
#include "screens/kit/u_Colours.h"

namespace tulma {

TDialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, const char* okCaption, const char* okHint) {
    TDialogButtons buttons;
    buttons.Ok = new QPushButton(QString::fromUtf8(okCaption), &dialog);
    buttons.Ok->setObjectName(QStringLiteral("btOk"));
    buttons.Ok->setToolTip(QString::fromUtf8(okHint));
    buttons.Ok->setDefault(true);
    buttons.Cancel = new QPushButton(QStringLiteral("&Storno"), &dialog);
    buttons.Cancel->setObjectName(QStringLiteral("btCancel"));
    buttons.Cancel->setToolTip(QStringLiteral("Návrat beze změn"));
    QObject::connect(buttons.Ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(buttons.Cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(buttons.Ok);
    row->addWidget(buttons.Cancel);
    layout.addLayout(row);
    return buttons;
}

TDialogButtons AddCardButtons(QDialog& dialog, QBoxLayout& layout, const char* okHint) {
    return AddDialogButtons(dialog, layout, "&Uložit", okHint);
}

TDialogButtons AddFilterButtons(QDialog& dialog, QBoxLayout& layout) {
    return AddDialogButtons(dialog, layout, "&Filtrovat", "Použít nastavený filtr");
}

bool ExecuteDialog(QDialog& dialog) { return RunModalDialog(dialog) == QDialog::Accepted; }

// Only errors derived from std::exception are shown and turned into false; anything else apply
// throws passes on to the caller.
bool ApplyFilterOrShowError(const std::function<void()>& apply) {
    try {
        apply();
    } catch (const std::exception& error) {
        ShowError("", &error, true);
        return false;
    }
    return true;
}

void SetupGenerateNumber(QCheckBox* box, QWidget* numberField, long long number) {
    box->setText(QStringLiteral("Přidělí systém"));
    box->setChecked(number == 0);
    box->setEnabled(number == 0);
    // Set by hand because the toggled connection is made only afterwards: number 0 disables the
    // field, number 57 leaves it enabled.
    numberField->setEnabled(!box->isChecked());
    QObject::connect(box, &QCheckBox::toggled, numberField, [numberField](bool ticked) { numberField->setEnabled(!ticked); });
}

// The operator list is kept by reference, so it must outlive the row.
TConditionRow::TConditionRow(QCheckBox* box, QComboBox* operators, const TOperatorList& list, QWidget* value1,
                             QWidget* value2)
    : QObject(box), box_(box), operators_(operators), list_(list), value1_(value1), value2_(value2) {
    operators_->clear();
    for (size_t i = 0; i < list_.size(); ++i)
        operators_->addItem(QString::fromStdString(list_[i]->Name()), static_cast<int>(i));
    operators_->setCurrentIndex(list_.empty() ? -1 : 0);
    // Connected after the filling, so adding entries does not run UpdateEnabling; the call below
    // sets the first state.
    connect(box_, &QCheckBox::toggled, this, [this] { UpdateEnabling(); });
    connect(operators_, &QComboBox::currentIndexChanged, this, [this] { UpdateEnabling(); });
    UpdateEnabling();
}

void TConditionRow::Load(const TExpression* expression) {
    const int index = expression != nullptr ? IndexOfOperator(list_, expression->Operator()) : -1;
    // Without a match the combo box keeps its current entry and only the box is unticked.
    if (index >= 0) operators_->setCurrentIndex(index);
    box_->setChecked(index >= 0);
    // Qt signals only real changes, so the enabling is refreshed even when the setters changed
    // nothing.
    UpdateEnabling();
}

bool TConditionRow::Ticked() const { return box_->isChecked(); }

const TExpressionOperator* TConditionRow::Chosen() const {
    const int index = operators_->currentIndex();
    // An empty combo box reports -1; with three operators, indexes 0 to 2 pass.
    if (index < 0 || index >= static_cast<int>(list_.size())) return nullptr;
    return list_[static_cast<size_t>(index)];
}

void TConditionRow::UpdateEnabling() {
    const TConditionRowEnabling enabling = ConditionRowEnabling(Ticked(), Chosen());
    SetControlEnabled(operators_, enabling.OperatorList, kLightYellow);
    if (value1_ != nullptr) SetControlEnabled(value1_, enabling.Value1);
    if (value2_ != nullptr) SetControlEnabled(value2_, enabling.Value2);
}

}  // namespace tulma
