// TfrmReturnVoucherForm, the return dialog ("Vrácenka"): material issued or lent to a worker comes back onto
// a storage place, or (for loans) is discarded in the same step. Opened by the stock card screen's loans
// page and by the worker's card; it only prepares the return voucher, the caller posts it (PostReturn).
#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

#include "screens/presenters/stockcard/u_prs_ReturnVoucher.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TStoragePlaceEntry;

class TfrmReturnVoucherForm : public QDialog {
    Q_OBJECT
public:
    // For a loan: discard starts the discard panel and receives the flag, subtype id and reason. For an
    // issue to consumption pass none (no discard panel). True when confirmed; the return voucher then holds
    // the quantity, subtype and place. Raises EVELDException "Není definován typ dokladu!" when no return or
    // no discard subtype exists (the dialog is not shown).
    // With post, confirming posts the return from inside the dialog: a repeatable store failure keeps it
    // open with its entries, another failure closes it and is raised here.
    static bool Execute(QWidget* parent, TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                        TReturnDiscard* discard, std::function<void()> post = {});
    // The posting confirming runs (see Execute).
    void SetPosting(std::function<void()> post) { presenter_.Posting = std::move(post); }

    TfrmReturnVoucherForm(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                          TReturnDiscard* discard, QWidget* parent);

private:
    void Build();
    void UpdateState();
    void Confirm();

    TprsReturnVoucher presenter_;
    TStoragePlaceEntry* place_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLabel* placeLabel_ = nullptr;
    QCheckBox* discard_ = nullptr;
    QComboBox* discardSubtype_ = nullptr;
    QLabel* reasonLabel_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::exception_ptr error_;
};

}  // namespace tulma
