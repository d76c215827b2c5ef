#include "reports/printed/u_dlg_StoragePlaceName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_StoragePlace.h"

namespace tulma {

namespace {
const TExpressionOperator* OperatorAt(const QComboBox& box) {
    const int index = box.currentIndex();
    const std::vector<const TExpressionOperator*> operators = {&TExpressionOperator::BeginsWith(),
                                                               &TExpressionOperator::Contains(),
                                                               &TExpressionOperator::Equal()};
    return index >= 0 && index < static_cast<int>(operators.size()) ? operators[static_cast<size_t>(index)] : nullptr;
}
}  // namespace

TStoragePlaceNameControls::TStoragePlaceNameControls(QWidget* parent, QFormLayout& form)
    : QObject(parent),
      chbName_(new QCheckBox(QStringLiteral("Název místa"), parent)),
      cbOperator_(new QComboBox(parent)),
      edText_(new QLineEdit(parent)) {
    chbName_->setObjectName(QStringLiteral("chbStoragePlaceNameFilter"));
    cbOperator_->setObjectName(QStringLiteral("cbStoragePlaceNameExp"));
    edText_->setObjectName(QStringLiteral("edStoragePlaceNameParam1"));
    edText_->setMaxLength(20);
    for (const auto* op : {&TExpressionOperator::BeginsWith(), &TExpressionOperator::Contains(), &TExpressionOperator::Equal()})
        cbOperator_->addItem(QString::fromStdString(op->Name()));
    cbOperator_->setCurrentIndex(0);
    auto* row = new QHBoxLayout();
    row->addWidget(chbName_);
    row->addWidget(cbOperator_);
    row->addWidget(edText_, 1);
    form.addRow(row);
    connect(chbName_, &QCheckBox::toggled, this, [this] { TestButtons(); });
    connect(cbOperator_, &QComboBox::currentIndexChanged, this, [this] { TestButtons(); });
    TestButtons();
}

void TStoragePlaceNameControls::TestButtons() {
    cbOperator_->setEnabled(chbName_->isChecked());
    const TExpressionOperator* op = OperatorAt(*cbOperator_);
    edText_->setEnabled(cbOperator_->isEnabled() && op != nullptr && op->OperandCount() > 0);
}

void TStoragePlaceNameControls::StoreInto(TFilter_StoragePlace& filter) const {
    const TExpressionOperator* op = OperatorAt(*cbOperator_);
    if (!chbName_->isChecked() || op == nullptr) {
        filter.SetNameCriterion(nullptr);
        return;
    }
    filter.SetNameCriterion(TextExpression(*op, edText_->text().toStdString()));
}

}  // namespace tulma
