// TfrmVoucherDetail: the read-only detail dialog of one stored voucher with its article, piece and worker;
// the four detail dialogs of the voucher list are its kinds. Only the voucher number can be typed.
#pragma once

#include <QDialog>
#include <memory>

#include "screens/presenters/vouchers/u_prs_VoucherDetail.h"
#include "screens/presenters/vouchers/u_prs_VoucherList.h"

class QFormLayout;
class QLineEdit;

namespace tulma {

class TfrmVoucherDetail : public QDialog {
    Q_OBJECT
public:
    TfrmVoucherDetail(TVoucherType kind, const TModel_Voucher& voucher, QWidget* parent = nullptr);
    ~TfrmVoucherDetail() override;

    TVoucherDetailPresenter& Presenter() { return *presenter_; }
    // The number typed in edVoucherNumber is looked up (Enter or leaving the field).
    void edVoucherNumberExit();

private:
    void AddVoucherField(QFormLayout* form, const char* key, const QString& caption);
    void ShowVoucher();

    std::unique_ptr<TVoucherDetailPresenter> presenter_;
    QLineEdit* edVoucherNumber_;
    QWidget* pnVoucherDetail_;
    QWidget* pnArticleDetail_;
    QWidget* pnPieceDetail_;
    QWidget* pnWorkerDetail_ = nullptr;
};

// "Příjemka - detail".
class TfrmMaterialEntryDetail : public TfrmVoucherDetail {
    Q_OBJECT
public:
    explicit TfrmMaterialEntryDetail(const TModel_Voucher& voucher, QWidget* parent = nullptr)
        : TfrmVoucherDetail(vtEntry, voucher, parent) {}
};

// "Výdej do spotřeby - detail".
class TfrmUsageDetail : public TfrmVoucherDetail {
    Q_OBJECT
public:
    explicit TfrmUsageDetail(const TModel_Voucher& voucher, QWidget* parent = nullptr)
        : TfrmVoucherDetail(vtUsage, voucher, parent) {}
};

// "Krátkodobá výpůjčka - detail".
class TfrmShortTermLoanDetail : public TfrmVoucherDetail {
    Q_OBJECT
public:
    explicit TfrmShortTermLoanDetail(const TModel_Voucher& voucher, QWidget* parent = nullptr)
        : TfrmVoucherDetail(vtShortTermLoan, voucher, parent) {}
};

// "Dlouhodobá výpůjčka - detail".
class TfrmLongTermLoanDetail : public TfrmVoucherDetail {
    Q_OBJECT
public:
    explicit TfrmLongTermLoanDetail(const TModel_Voucher& voucher, QWidget* parent = nullptr)
        : TfrmVoucherDetail(vtLongTermLoan, voucher, parent) {}
};

// Shows the detail dialog of kind modally on a copy of voucher.
void ExecuteVoucherDetail(TVoucherDetailKind kind, const TModel_Voucher& voucher, QWidget* parent);

}  // namespace tulma
