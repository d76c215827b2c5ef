// TfrmMaterialEntryForm, the receipt dialog ("Příjem do výdejny"): material comes into a crib onto a storage
// place, bulk in any amount or one new numbered piece, optionally at a new price.
#pragma once

#include <QDialog>
#include <exception>
#include <functional>
#include <optional>

#include "screens/presenters/stockcard/u_prs_MaterialEntry.h"

class QCheckBox;
class QFormLayout;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TStoragePlaceEntry;

class TfrmMaterialEntryForm : public QDialog {
    Q_OBJECT
public:
    // The receipt voucher and the unit price to post, or none when cancelled. Raises when no receipt
    // subtype exists. With post, confirming posts the entry from inside the dialog (see
    // TprsMaterialEntry::Post): a repeatable store failure keeps it open with its entries, a declined
    // question closes it as cancelled, another failure closes it and is raised here.
    static std::optional<TMaterialEntryResult> Execute(QWidget* parent, double unitPrice, int32_t toolCribId,
                                                       int32_t articleId,
                                                       std::function<bool(TMaterialEntryResult&)> post = {});

    TfrmMaterialEntryForm(double unitPrice, int32_t toolCribId, int32_t articleId, QWidget* parent);

    std::optional<TMaterialEntryResult> TakeResult() { return std::move(result_); }
    // The posting confirming runs (see Execute).
    void SetPosting(std::function<bool(TMaterialEntryResult&)> post) { presenter_.Posting = std::move(post); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Build();
    // The parts of Build, top to bottom: article number and detail; amount, subtype and new price; crib and
    // storage place; the piece group (gbPiece) with its expiry rows.
    void BuildArticleRows(QWidget* group, QFormLayout* form);
    void BuildAmountRows(QWidget* group, QFormLayout* form);
    void BuildPlaceRows(QWidget* group, QFormLayout* form);
    void BuildPieceGroup(QWidget* group);
    void ShowArticle();
    void UpdateState();
    void Confirm();

    TprsMaterialEntry presenter_;
    QLineEdit* number_ = nullptr;
    QGroupBox* article_ = nullptr;
    QLineEdit* amount_ = nullptr;
    QLabel* unit_ = nullptr;
    QCheckBox* newPrice_ = nullptr;
    QLineEdit* price_ = nullptr;
    TStoragePlaceEntry* place_ = nullptr;
    QGroupBox* piece_ = nullptr;
    QCheckBox* generate_ = nullptr;
    QLineEdit* pieceNumber_ = nullptr;
    QWidget* expiryRows_[4] = {};
    QPushButton* ok_ = nullptr;
    std::optional<TMaterialEntryResult> result_;
    std::exception_ptr error_;
};

}  // namespace tulma
