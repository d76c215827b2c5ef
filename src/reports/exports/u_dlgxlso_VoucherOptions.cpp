/*
 * Builds the voucher export options dialog and carries values between the options object and its
 * widgets. Loading copies the options' filter into the dialog's own filter_, editing changes only
 * that copy, and storing writes it back, so the options keep their filter until then.
 * FilterChanged runs after a load and after a confirmed edit, which makes it the place where
 * descendants follow the filter.
 */
#include "reports/exports/u_dlgxlso_VoucherOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/exports/u_xls_Report.h"
#include "reports/exports/u_xls_VoucherExport.h"

namespace tulma {

namespace {

QPlainTextEdit* ReadOnlyMemo(const char* name, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(QString::fromLatin1(name));
    memo->setReadOnly(true);
    memo->setMaximumHeight(60);
    return memo;
}

}  // namespace

TdlgReportOptionsXLSVoucher::TdlgReportOptionsXLSVoucher(const std::string& caption, bool showTypes, QWidget* parent)
    : TVELDReportOptionsDialog(parent), showTypes_(showTypes) {
    setWindowTitle(QString::fromStdString(caption));
    QGroupBox* group = gbReportParams();
    grid_ = new QGridLayout(group);

    btFilter_ = new QPushButton(QStringLiteral("Filtr"), group);
    btFilter_->setObjectName(QStringLiteral("btFilter"));
    btFilter_->setToolTip(QStringLiteral("Nastavit filtr zobrazení"));
    // An empty std::function converts to false, so the button stays disabled when no filter dialog
    // is installed.
    btFilter_->setEnabled(static_cast<bool>(FilterDialogs().VoucherFilter));
    mmFilter_ = ReadOnlyMemo("mmFilter", group);
    mmArticleFilter_ = ReadOnlyMemo("mmArticleFilter", group);
    cbOrderBy_ = new QComboBox(group);
    cbOrderBy_->setObjectName(QStringLiteral("cbOrderBy"));
    // Each item carries its order code as data, so list position and code stay independent: the
    // first item has index 0 but code 3.
    for (int code : OfferedOrders) cbOrderBy_->addItem(QString::fromStdString(VoucherOrderName(code)), code);
    cbOrderBy_->setCurrentIndex(0);
    chbCountPages_ = new QCheckBox(QStringLiteral("Zobrazovat celkový počet stran"), group);
    chbCountPages_->setObjectName(QStringLiteral("chbCountPages"));

    grid_->addWidget(new QLabel(QStringLiteral("Filtr:"), group), 0, 0);
    grid_->addWidget(mmFilter_, 0, 1);
    grid_->addWidget(btFilter_, 0, 2, Qt::AlignTop);
    grid_->addWidget(new QLabel(QStringLiteral("Materiál:"), group), 1, 0);
    grid_->addWidget(mmArticleFilter_, 1, 1);
    grid_->addWidget(new QLabel(QStringLiteral("Řadit podle:"), group), 2, 0);
    grid_->addWidget(cbOrderBy_, 2, 1);
    grid_->addWidget(chbCountPages_, 3, 1);

    connect(btFilter_, &QPushButton::clicked, this, [this] { EditFilter(); });
}

TdlgReportOptionsXLSVoucher::~TdlgReportOptionsXLSVoucher() = default;

void TdlgReportOptionsXLSVoucher::LoadOptions(TVELDReportOptions& options) {
    auto& voucherOptions = OptionsAs<TqrpOptionsXLSVoucher>(options);
    filter_.Assign(*voucherOptions.VoucherFilter);
    chbCountPages_->setChecked(options.PageCount);
    // findData gives -1 for a code that is not offered, for example 5; the selection then stays as
    // it was, code 3 in a new dialog.
    const int offered = cbOrderBy_->findData(voucherOptions.OrderBy);
    if (offered >= 0) cbOrderBy_->setCurrentIndex(offered);
    FilterChanged();
}

void TdlgReportOptionsXLSVoucher::StoreOptions(TVELDReportOptions& options) {
    auto& voucherOptions = OptionsAs<TqrpOptionsXLSVoucher>(options);
    options.PageCount = chbCountPages_->isChecked();
    voucherOptions.OrderBy = cbOrderBy_->currentData().toInt();
    voucherOptions.VoucherFilter->Assign(filter_);
}

void TdlgReportOptionsXLSVoucher::RefreshFilterTexts() {
    mmFilter_->setPlainText(QString::fromStdString(filter_.GetDescription()));
    mmArticleFilter_->setPlainText(QString::fromStdString(ArticleFilterText(filter_.ArticleFilter())));
}

void TdlgReportOptionsXLSVoucher::FilterChanged() { RefreshFilterTexts(); }

void TdlgReportOptionsXLSVoucher::EditFilter() {
    // The installed dialog edits filter_ directly, and the texts are refreshed only when it
    // reports true.
    const auto& edit = FilterDialogs().VoucherFilter;
    if (edit && edit(this, filter_, showTypes_ ? TVoucherTypeGroup::Shown : TVoucherTypeGroup::Hidden))
        FilterChanged();
}

}  // namespace tulma
