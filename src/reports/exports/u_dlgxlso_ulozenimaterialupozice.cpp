#include "reports/exports/u_dlgxlso_ulozenimaterialupozice.h"

#include <QCheckBox>
#include <algorithm>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "foundation/u_Expression.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"

namespace tulma {

namespace {

// The name operators in the order the box offers them.
const TExpressionOperator* const NameOperators[] = {&TExpressionOperator::Equal(), &TExpressionOperator::Contains(),
                                                    &TExpressionOperator::BeginsWith()};

}  // namespace

TdlgReportOptionsXLSUlozeniMaterialuPozice::TdlgReportOptionsXLSUlozeniMaterialuPozice(QWidget* parent)
    : TVELDReportOptionsDialog(parent) {
    setWindowTitle(QStringLiteral("Sestava - Uložení materiálu dle pozic (Excel)"));
    QGroupBox* group = gbReportParams();
    auto* grid = new QGridLayout(group);
    btFilter_ = new QPushButton(QStringLiteral("Filtr"), group);
    btFilter_->setObjectName(QStringLiteral("btFilter"));
    btFilter_->setToolTip(QStringLiteral("Nastavit filtr zobrazení"));
    btFilter_->setEnabled(static_cast<bool>(FilterDialogs().ArticleFilter));
    mmArticleFilter_ = new QPlainTextEdit(group);
    mmArticleFilter_->setObjectName(QStringLiteral("mmArticleFilter"));
    mmArticleFilter_->setReadOnly(true);
    chbStoragePlaceNameFilter_ = new QCheckBox(QStringLiteral("Název místa"), group);
    chbStoragePlaceNameFilter_->setObjectName(QStringLiteral("chbStoragePlaceNameFilter"));
    cbStoragePlaceNameExp_ = new QComboBox(group);
    cbStoragePlaceNameExp_->setObjectName(QStringLiteral("cbStoragePlaceNameExp"));
    for (const TExpressionOperator* op : NameOperators) cbStoragePlaceNameExp_->addItem(QString::fromStdString(op->Name()));
    cbStoragePlaceNameExp_->setCurrentIndex(0);
    edStoragePlaceNameParam1_ = new QLineEdit(group);
    edStoragePlaceNameParam1_->setObjectName(QStringLiteral("edStoragePlaceNameParam1"));
    edStoragePlaceNameParam1_->setMaxLength(20);
    chbCountPages_ = new QCheckBox(QStringLiteral("Zobrazovat celkový počet stran"), group);
    chbCountPages_->setObjectName(QStringLiteral("chbCountPages"));

    grid->addWidget(new QLabel(QStringLiteral("Materiál:"), group), 0, 0);
    grid->addWidget(mmArticleFilter_, 0, 1, 1, 2);
    grid->addWidget(btFilter_, 0, 3, Qt::AlignTop);
    grid->addWidget(chbStoragePlaceNameFilter_, 1, 0);
    grid->addWidget(cbStoragePlaceNameExp_, 1, 1);
    grid->addWidget(edStoragePlaceNameParam1_, 1, 2);
    grid->addWidget(chbCountPages_, 2, 1, 1, 2);

    connect(btFilter_, &QPushButton::clicked, this, [this] { EditFilter(); });
    connect(chbStoragePlaceNameFilter_, &QCheckBox::clicked, this, [this] { TestButtons(); });
    connect(cbStoragePlaceNameExp_, &QComboBox::currentIndexChanged, this,
            [this] { SetStoragePlaceNameFilterControls(); });
    TestButtons();
}

void TdlgReportOptionsXLSUlozeniMaterialuPozice::LoadOptions(TVELDReportOptions& options) {
    auto& placeOptions = OptionsAs<TqrpOptionsXLSUlozeniMaterialuPozice>(options);
    articleFilter_.Assign(*placeOptions.ArticleFilter);
    chbCountPages_->setChecked(options.PageCount);
    mmArticleFilter_->setPlainText(QString::fromStdString(ArticleFilterText(&articleFilter_)));
    chbStoragePlaceNameFilter_->setChecked(false);
    TestButtons();
}

void TdlgReportOptionsXLSUlozeniMaterialuPozice::StoreOptions(TVELDReportOptions& options) {
    auto& placeOptions = OptionsAs<TqrpOptionsXLSUlozeniMaterialuPozice>(options);
    options.PageCount = chbCountPages_->isChecked();
    placeOptions.ArticleFilter->Assign(articleFilter_);
    if (chbStoragePlaceNameFilter_->isChecked()) {
        const TExpressionOperator& op = *NameOperators[std::max(0, cbStoragePlaceNameExp_->currentIndex())];
        placeOptions.StoragePlaceFilter->SetNameCriterion(
            TextExpression(op, edStoragePlaceNameParam1_->text().toStdString()));
    } else {
        placeOptions.StoragePlaceFilter->SetNameCriterion(nullptr);
    }
}

void TdlgReportOptionsXLSUlozeniMaterialuPozice::EditFilter() {
    const auto& edit = FilterDialogs().ArticleFilter;
    if (edit && edit(this, articleFilter_))
        mmArticleFilter_->setPlainText(QString::fromStdString(ArticleFilterText(&articleFilter_)));
}

void TdlgReportOptionsXLSUlozeniMaterialuPozice::TestButtons() {
    cbStoragePlaceNameExp_->setEnabled(chbStoragePlaceNameFilter_->isChecked());
    SetStoragePlaceNameFilterControls();
}

void TdlgReportOptionsXLSUlozeniMaterialuPozice::SetStoragePlaceNameFilterControls() {
    const int index = cbStoragePlaceNameExp_->currentIndex();
    const bool takesValue = index >= 0 && NameOperators[index]->OperandCount() == 1;
    edStoragePlaceNameParam1_->setEnabled(cbStoragePlaceNameExp_->isEnabled() && takesValue);
}

}  // namespace tulma
