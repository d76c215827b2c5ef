// TfrmImport ("Import ze souboru"): the dialog that brings articles, workers, departments, storage places
// or the opening stock in from a .csv or .xlsx file: kind, crib, file and sheet, the mapping of the file's
// columns, update or skip, the preview before anything is written, the import and the refused rows.
//
// Use: TfrmImport::Execute(parent);
#pragma once

#include <QDialog>
#include <vector>

#include "screens/presenters/main/u_prs_Import.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace tulma {

class TDBGrid;

class TfrmImport : public QDialog {
    Q_OBJECT
public:
    static void Execute(QWidget* parent);

    explicit TfrmImport(QWidget* parent = nullptr);
    ~TfrmImport() override;
    TprsImport& Presenter() { return presenter_; }

private:
    void BuildTop(QVBoxLayout& layout);
    void BuildPreview(QVBoxLayout& layout);
    void BuildButtons(QVBoxLayout& layout);
    void LoadFile();
    void BrowseFile();
    void SaveRefused();
    void ShowFile();
    void ShowMapping();
    void ShowPreview();
    void ShowEnabling();

    TprsImport presenter_;
    QComboBox* cbKind_ = nullptr;
    QLabel* lblToolCrib_ = nullptr;
    QComboBox* cbToolCrib_ = nullptr;
    QLineEdit* edFile_ = nullptr;
    QComboBox* cbSheet_ = nullptr;
    QLabel* lblFileSummary_ = nullptr;
    QWidget* mappingPanel_ = nullptr;
    QFormLayout* mappingForm_ = nullptr;
    std::vector<QComboBox*> mapCombos_;
    QLabel* lblMissing_ = nullptr;
    QRadioButton* rbSkipExisting_ = nullptr;
    QRadioButton* rbUpdateExisting_ = nullptr;
    QVBoxLayout* previewLayout_ = nullptr;
    TDBGrid* dbgPreview_ = nullptr;
    std::vector<std::string> previewCaptions_;
    TDBGrid* dbgRefused_ = nullptr;
    QLabel* lblSummary_ = nullptr;
    QPushButton* btImport_ = nullptr;
    QPushButton* btSaveRefused_ = nullptr;
};

}  // namespace tulma
