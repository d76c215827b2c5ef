// The conventions every card and filter dialog shares: the confirm and cancel buttons with their captions
// and hints, the "Přidělí systém" number box, filter condition rows with their operator lists, and running
// a dialog modally (through the modal runner, so tests can answer it).
#pragma once

#include <QObject>
#include <functional>

#include "foundation/u_Expression.h"
#include "screens/presenters/common/u_FilterOperators.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialog;
class QPushButton;
class QWidget;

namespace tulma {

struct TDialogButtons {
    QPushButton* Ok = nullptr;      // objectName "btOk"; accepts the dialog
    QPushButton* Cancel = nullptr;  // objectName "btCancel"; rejects it
};

// Appends a right-aligned row to layout with "&Uložit" (hint okHint, the default button) and "&Storno"
// (hint "Návrat beze změn"), children of dialog.
TDialogButtons AddCardButtons(QDialog& dialog, QBoxLayout& layout, const char* okHint = "Uložit změny");
// The same with "&Filtrovat" (hint "Použít nastavený filtr", the default button).
TDialogButtons AddFilterButtons(QDialog& dialog, QBoxLayout& layout);
// The same with any confirm caption and hint.
TDialogButtons AddDialogButtons(QDialog& dialog, QBoxLayout& layout, const char* okCaption, const char* okHint);

// Runs dialog modally through the modal runner; true when it was accepted (its confirm button).
bool ExecuteDialog(QDialog& dialog);
// Applies what a filter dialog's rows were read into: true when apply succeeds; otherwise its error is shown
// and false, so the dialog stays open with what the user set.
bool ApplyFilterOrShowError(const std::function<void()>& apply);

// The "Přidělí systém" box of a card with a number: for number 0 ticked and enabled, otherwise unticked and
// disabled (an existing number is never handed back to the system); while ticked, numberField is disabled.
void SetupGenerateNumber(QCheckBox* box, QWidget* numberField, long long number);

// One condition row of a filter dialog: its box, its operator list (filled with operators in their order,
// each entry carrying its operator, the first selected) and one or two value fields. The operator list is
// enabled in light yellow exactly while the box is ticked; value 1 while the operator takes one or two
// values, value 2 only for two. The row is a child of the box.
class TConditionRow : public QObject {
    Q_OBJECT
public:
    TConditionRow(QCheckBox* box, QComboBox* operators, const TOperatorList& list, QWidget* value1,
                  QWidget* value2 = nullptr);

    // Ticks the box and selects the expression's operator when there is an expression with an operator of
    // this row's list; otherwise unticks the box (and keeps the first operator).
    void Load(const TExpression* expression);
    bool Ticked() const;
    // The operator chosen (nullptr only for an empty list).
    const TExpressionOperator* Chosen() const;
    // Re-applies the enabling (after the dialog changed the box or the operator itself).
    void UpdateEnabling();

private:
    QCheckBox* box_;
    QComboBox* operators_;
    const TOperatorList& list_;
    QWidget* value1_;
    QWidget* value2_;
};

}  // namespace tulma
