// The options dialog of "Excel - Aktuální stav skladu": the stock card filter with its description and
// that of its article filter, and the page count box.
#pragma once

#include "managers/u_mgr_ArticleRecord.h"
#include "reports/framework/u_VELDReportOptionsDialog.h"

class QCheckBox;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TdlgReportOptionsXLSStavSkladu : public TVELDReportOptionsDialog {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSStavSkladu(QWidget* parent = nullptr);

    QPushButton* btFilter() const { return btFilter_; }
    QPlainTextEdit* mmFilter() const { return mmFilter_; }
    QPlainTextEdit* mmArticleFilter() const { return mmArticleFilter_; }
    QCheckBox* chbCountPages() const { return chbCountPages_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    void EditFilter();
    void RefreshFilterTexts();

    TFilter_ArticleRecord filter_;  // the options' filter until "Zobrazit"
    QPushButton* btFilter_;
    QPlainTextEdit* mmFilter_;
    QPlainTextEdit* mmArticleFilter_;
    QCheckBox* chbCountPages_;
};

}  // namespace tulma
