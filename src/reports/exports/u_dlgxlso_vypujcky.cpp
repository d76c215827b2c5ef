#include "reports/exports/u_dlgxlso_vypujcky.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QSignalBlocker>

#include "model/u_model_VoucherTypes.h"

namespace tulma {

TdlgReportOptionsXLSVypujcky::TdlgReportOptionsXLSVypujcky(QWidget* parent)
    : TdlgReportOptionsXLSVoucher("Sestava - Výpůjčky (Excel)", false, parent) {
    chbShortTermLoan_ = new QCheckBox(QStringLiteral("Krátkodobé výpůjčky"), gbReportParams());
    chbShortTermLoan_->setObjectName(QStringLiteral("chbShortTermLoan"));
    chbLongTermLoan_ = new QCheckBox(QStringLiteral("Dlouhodobé výpůjčky"), gbReportParams());
    chbLongTermLoan_->setObjectName(QStringLiteral("chbLongTermLoan"));
    Grid()->addWidget(chbShortTermLoan_, 4, 1);
    Grid()->addWidget(chbLongTermLoan_, 5, 1);
    // clicked, unlike toggled, comes only from the user.
    connect(chbShortTermLoan_, &QCheckBox::clicked, this, [this] { LoanBoxClicked(); });
    connect(chbLongTermLoan_, &QCheckBox::clicked, this, [this] { LoanBoxClicked(); });
    UpdateOk();
}

void TdlgReportOptionsXLSVypujcky::FilterChanged() {
    const TFilter_Voucher& filter = Filter();
    const QSignalBlocker blockShort(chbShortTermLoan_);
    const QSignalBlocker blockLong(chbLongTermLoan_);
    chbShortTermLoan_->setChecked((filter.VoucherTypes & TFilter_Voucher::TypeBit(vtShortTermLoan)) != 0);
    chbLongTermLoan_->setChecked((filter.VoucherTypes & TFilter_Voucher::TypeBit(vtLongTermLoan)) != 0);
    TdlgReportOptionsXLSVoucher::FilterChanged();
    UpdateOk();
}

void TdlgReportOptionsXLSVypujcky::LoanBoxClicked() {
    TFilter_Voucher& filter = Filter();
    filter.VoucherTypes = 0;
    if (chbShortTermLoan_->isChecked()) filter.AddType(vtShortTermLoan);
    if (chbLongTermLoan_->isChecked()) filter.AddType(vtLongTermLoan);
    RefreshFilterTexts();
    UpdateOk();
}

// An empty type set would list every voucher type, which is not a list of loans.
void TdlgReportOptionsXLSVypujcky::UpdateOk() { btOk()->setEnabled(Filter().VoucherTypes != 0); }

}  // namespace tulma
