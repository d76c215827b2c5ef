// The options dialog of "Excel - Uložení materiálu dle pozic": the article filter, the storage place name
// condition (operator "rovná se", "obsahuje" or "začíná na" and a text) and the page count box.
#pragma once

#include "managers/u_mgr_Article.h"
#include "reports/framework/u_VELDReportOptionsDialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TdlgReportOptionsXLSUlozeniMaterialuPozice : public TVELDReportOptionsDialog {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSUlozeniMaterialuPozice(QWidget* parent = nullptr);

    QPushButton* btFilter() const { return btFilter_; }
    QPlainTextEdit* mmArticleFilter() const { return mmArticleFilter_; }
    QCheckBox* chbStoragePlaceNameFilter() const { return chbStoragePlaceNameFilter_; }
    QComboBox* cbStoragePlaceNameExp() const { return cbStoragePlaceNameExp_; }
    QLineEdit* edStoragePlaceNameParam1() const { return edStoragePlaceNameParam1_; }
    QCheckBox* chbCountPages() const { return chbCountPages_; }

protected:
    // The name controls start unticked whatever condition the options hold.
    void LoadOptions(TVELDReportOptions& options) override;
    // The name condition: (operator, text) while the name box is ticked, else none.
    void StoreOptions(TVELDReportOptions& options) override;

private:
    void EditFilter();
    // The operator box follows the name box, the text field the operator box and its operator.
    void TestButtons();
    void SetStoragePlaceNameFilterControls();

    TFilter_Article articleFilter_;  // the options' article filter until "Zobrazit"
    QPushButton* btFilter_;
    QPlainTextEdit* mmArticleFilter_;
    QCheckBox* chbStoragePlaceNameFilter_;
    QComboBox* cbStoragePlaceNameExp_;
    QLineEdit* edStoragePlaceNameParam1_;
    QCheckBox* chbCountPages_;
};

}  // namespace tulma
