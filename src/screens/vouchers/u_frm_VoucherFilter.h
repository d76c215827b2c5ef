// TfrmVoucherFilter ("Filtr dokladů"): the dialog that edits a voucher filter, for the voucher list (year and
// tool crib fixed, no type group) and for the report options dialogs (type group shown or hidden).
#pragma once

#include <QDialog>
#include <array>
#include <memory>

#include "screens/presenters/vouchers/u_prs_VoucherFilter.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TfrmVoucherFilter : public QDialog {
    Q_OBJECT
public:
    TfrmVoucherFilter(const TFilter_Voucher& filter, TVoucherFilterMode mode, QWidget* parent = nullptr);
    ~TfrmVoucherFilter() override;

    // Opens the dialog on filter; when confirmed ("&Filtrovat") the filter holds the edited conditions and
    // true is answered; cancelled, the filter is as it was.
    static bool Execute(TFilter_Voucher& filter, TVoucherFilterMode mode, QWidget* parent = nullptr);

    TVoucherFilterPresenter& Presenter() { return *presenter_; }
    // Makes this dialog the voucher filter editor of the report options dialogs, keeping the other editors.
    static void InstallForReports();
    // Copies the controls into the presenter and updates what is enabled.
    void ReadControls();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct TRowWidgets {
        QCheckBox* Box = nullptr;
        QComboBox* Operator = nullptr;
        QWidget* Value1 = nullptr;
        QWidget* Value2 = nullptr;
    };
    void BuildRow(QGridLayout* grid, int rowIndex);
    void ShowRow(TVoucherFilterRow row);
    void ReadRow(TVoucherFilterRow row);
    void UpdateEnabling();
    void ShowArticle();
    void ShowArticleNumberColour();
    void LookUpArticle();

    std::unique_ptr<TVoucherFilterPresenter> presenter_;
    std::array<QCheckBox*, 6> typeBoxes_{};
    QComboBox* cbToolCrib_;
    QComboBox* cbLoanState_;
    std::array<TRowWidgets, kVoucherFilterRowCount> rows_{};
    QCheckBox* chbFilterArticleByID_;
    QLineEdit* edArticleNumber_;
    QPushButton* btArticleChoose_;
    QCheckBox* chbArticleFilter_;
    QPlainTextEdit* mmArticleFilter_;
    QPushButton* btSetArticleFilter_;
    QString articleNumberOnEntry_;
    bool loading_ = true;
};

}  // namespace tulma
