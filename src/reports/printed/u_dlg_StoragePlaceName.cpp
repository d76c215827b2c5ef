/*
 * Lets the user restrict a storage report by place name with a tick box, an operator and a text.
 * The operator list given to the constructor fills the box row by row, so a row number is also the
 * index into operators_. Ticking the box or changing the operator runs TestButtons, which keeps
 * the enabled states in step, and StoreInto turns the final state into the filter's condition.
 */
#include "reports/printed/u_dlg_StoragePlaceName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_StoragePlace.h"

namespace tulma {

TNameOperators PrintedNameOperators() {
    // The vector holds addresses of the operators, not copies, so they must outlive every control
    // that uses the list.
    return {&TExpressionOperator::BeginsWith(), &TExpressionOperator::Contains(), &TExpressionOperator::Equal()};
}

TNameOperators SpreadsheetNameOperators() {
    return {&TExpressionOperator::Equal(), &TExpressionOperator::Contains(), &TExpressionOperator::BeginsWith()};
}

TStoragePlaceNameControls::TStoragePlaceNameControls(QWidget* parent, QFormLayout& form, TNameOperators operators)
    : QObject(parent),
      operators_(std::move(operators)),
      chbName_(new QCheckBox(QStringLiteral("Název místa"), parent)),
      cbOperator_(new QComboBox(parent)),
      edText_(new QLineEdit(parent)) {
    chbName_->setObjectName(QStringLiteral("chbStoragePlaceNameFilter"));
    cbOperator_->setObjectName(QStringLiteral("cbStoragePlaceNameExp"));
    edText_->setObjectName(QStringLiteral("edStoragePlaceNameParam1"));
    edText_->setMaxLength(20);
    // The loop reads the member because the constructor's parameter has already been moved from.
    // Sorting the box or inserting rows would break the match with operators_.
    for (const TExpressionOperator* op : operators_) cbOperator_->addItem(QString::fromStdString(op->Name()));
    cbOperator_->setCurrentIndex(0);
    auto* row = new QHBoxLayout();
    row->addWidget(chbName_);
    row->addWidget(cbOperator_);
    row->addWidget(edText_, 1);
    form.addRow(row);
    connect(chbName_, &QCheckBox::toggled, this, [this] { TestButtons(); });
    connect(cbOperator_, &QComboBox::currentIndexChanged, this, [this] { TestButtons(); });
    // The signals were connected only after the box was filled, so the starting state is set by
    // this direct call: unticked, with operator and text disabled.
    TestButtons();
}

const TExpressionOperator* TStoragePlaceNameControls::SelectedOperator() const {
    const int index = cbOperator_->currentIndex();
    // An empty operator list leaves the box at index -1, which yields nullptr here instead of an
    // access outside the vector.
    return index >= 0 && index < static_cast<int>(operators_.size()) ? operators_[static_cast<size_t>(index)] : nullptr;
}

void TStoragePlaceNameControls::TestButtons() {
    cbOperator_->setEnabled(chbName_->isChecked());
    const TExpressionOperator* op = SelectedOperator();
    // The operator box is updated first because the text's state is derived from it.
    edText_->setEnabled(cbOperator_->isEnabled() && op != nullptr && op->OperandCount() > 0);
}

void TStoragePlaceNameControls::StoreInto(TFilter_StoragePlace& filter) const {
    const TExpressionOperator* op = SelectedOperator();
    if (!chbName_->isChecked() || op == nullptr) {
        // A null criterion also clears a condition left in the filter from an earlier use.
        filter.SetNameCriterion(nullptr);
        return;
    }
    filter.SetNameCriterion(TextExpression(*op, edText_->text().toStdString()));
}

}  // namespace tulma
