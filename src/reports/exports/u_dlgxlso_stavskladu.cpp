#include "reports/exports/u_dlgxlso_stavskladu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/exports/u_xls_stavskladu.h"

namespace tulma {

TdlgReportOptionsXLSStavSkladu::TdlgReportOptionsXLSStavSkladu(QWidget* parent) : TVELDReportOptionsDialog(parent) {
    setWindowTitle(QStringLiteral("Sestava - Aktuální stav skladu (Excel)"));
    QGroupBox* group = gbReportParams();
    auto* grid = new QGridLayout(group);
    btFilter_ = new QPushButton(QStringLiteral("Filtr"), group);
    btFilter_->setObjectName(QStringLiteral("btFilter"));
    btFilter_->setToolTip(QStringLiteral("Nastavit filtr zobrazení"));
    btFilter_->setEnabled(static_cast<bool>(FilterDialogs().StockCardFilter));
    mmFilter_ = new QPlainTextEdit(group);
    mmFilter_->setObjectName(QStringLiteral("mmFilter"));
    mmFilter_->setReadOnly(true);
    mmArticleFilter_ = new QPlainTextEdit(group);
    mmArticleFilter_->setObjectName(QStringLiteral("mmArticleFilter"));
    mmArticleFilter_->setReadOnly(true);
    chbCountPages_ = new QCheckBox(QStringLiteral("Zobrazovat celkový počet stran"), group);
    chbCountPages_->setObjectName(QStringLiteral("chbCountPages"));
    grid->addWidget(new QLabel(QStringLiteral("Filtr:"), group), 0, 0);
    grid->addWidget(mmFilter_, 0, 1);
    grid->addWidget(btFilter_, 0, 2, Qt::AlignTop);
    grid->addWidget(new QLabel(QStringLiteral("Materiál:"), group), 1, 0);
    grid->addWidget(mmArticleFilter_, 1, 1);
    grid->addWidget(chbCountPages_, 2, 1);
    connect(btFilter_, &QPushButton::clicked, this, [this] { EditFilter(); });
}

void TdlgReportOptionsXLSStavSkladu::LoadOptions(TVELDReportOptions& options) {
    auto& stockOptions = OptionsAs<TqrpOptionsXLSStavSkladu>(options);
    filter_.Assign(*stockOptions.StockCardFilter);
    chbCountPages_->setChecked(options.PageCount);
    RefreshFilterTexts();
}

void TdlgReportOptionsXLSStavSkladu::StoreOptions(TVELDReportOptions& options) {
    auto& stockOptions = OptionsAs<TqrpOptionsXLSStavSkladu>(options);
    options.PageCount = chbCountPages_->isChecked();
    stockOptions.StockCardFilter->Assign(filter_);
}

void TdlgReportOptionsXLSStavSkladu::RefreshFilterTexts() {
    mmFilter_->setPlainText(QString::fromStdString(filter_.GetDescription()));
    mmArticleFilter_->setPlainText(QString::fromStdString(ArticleFilterText(filter_.ArticleFilter())));
}

void TdlgReportOptionsXLSStavSkladu::EditFilter() {
    const auto& edit = FilterDialogs().StockCardFilter;
    if (edit && edit(this, filter_)) RefreshFilterTexts();
}

}  // namespace tulma
