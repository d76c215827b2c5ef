// TfrmCartPostingForm, the one view of the four cart posting dialogs (usage, short-term and long-term loan,
// discard): the cart's items, the subtype, worker, due date, reason and note, and the template voucher the
// stock card screen hands to the posting, opened for the voucher type being posted.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <memory>

#include "screens/presenters/stockcard/u_prs_CartPosting.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TDateEntry;
class TDBGrid;

class TfrmCartPostingForm : public QDialog {
    Q_OBJECT
public:
    // The template voucher of the type (owned by the caller), or none when cancelled. Raises when the dialog
    // cannot be opened (no cart object, no crib, no subtype of the type). With post, confirming posts the
    // template from inside the dialog: a repeatable store failure keeps it open with its entries, another
    // failure closes it and is raised here.
    static std::unique_ptr<TModel_Voucher> Execute(QWidget* parent, TVoucherType type, const TModel_Cart* cart,
                                                   std::function<void(TModel_Voucher&)> post = {});

    TfrmCartPostingForm(TVoucherType type, const TModel_Cart* cart, QWidget* parent);

    std::unique_ptr<TModel_Voucher> TakeResult() { return std::move(result_); }
    // The posting confirming runs (see Execute).
    void SetPosting(std::function<void(TModel_Voucher&)> post) { presenter_.Posting = std::move(post); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    void ShowWorker();
    void UpdateState();
    void CartDetail();
    void Confirm();

    TprsCartPosting presenter_;
    TDBGrid* items_ = nullptr;
    QLineEdit* workerNumber_ = nullptr;
    QLineEdit* workerName_ = nullptr;
    QLabel* workerOverdue_ = nullptr;
    TDateEntry* dueDate_ = nullptr;
    QLineEdit* reason_ = nullptr;
    QLineEdit* note_ = nullptr;
    QPushButton* ok_ = nullptr;
    std::unique_ptr<TModel_Voucher> result_;
    std::exception_ptr error_;
};

}  // namespace tulma
