// The options dialog the three voucher exports share: the voucher filter with its description, the
// listing order (codes 3, 2, 1, 4 by their names) and "Zobrazovat celkový počet stran".
#pragma once

#include <memory>
#include <string>

#include "managers/u_mgr_VoucherFilter.h"
#include "reports/framework/u_VELDReportOptionsDialog.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TqrpOptionsXLSVoucher;

class TdlgReportOptionsXLSVoucher : public TVELDReportOptionsDialog {
    Q_OBJECT
public:
    // showTypes: whether the filter dialog offers the voucher types.
    TdlgReportOptionsXLSVoucher(const std::string& caption, bool showTypes, QWidget* parent = nullptr);
    ~TdlgReportOptionsXLSVoucher() override;

    // The order codes offered, in their order.
    static constexpr int OfferedOrders[] = {3, 2, 1, 4};

    QPushButton* btFilter() const { return btFilter_; }
    QPlainTextEdit* mmFilter() const { return mmFilter_; }
    QPlainTextEdit* mmArticleFilter() const { return mmArticleFilter_; }
    QComboBox* cbOrderBy() const { return cbOrderBy_; }
    QCheckBox* chbCountPages() const { return chbCountPages_; }
    // The filter as the dialog holds it (a copy of the options' filter until "Zobrazit").
    TFilter_Voucher& Filter() { return filter_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;
    // The grid the descendants add their rows to, below the common ones.
    QGridLayout* Grid() const { return grid_; }
    // Shows the filter's description and that of its article filter.
    void RefreshFilterTexts();
    // Called after the filter changed (loaded or edited); the base refreshes the texts.
    virtual void FilterChanged();

private:
    void EditFilter();

    bool showTypes_;
    TFilter_Voucher filter_;
    QGridLayout* grid_;
    QPushButton* btFilter_;
    QPlainTextEdit* mmFilter_;
    QPlainTextEdit* mmArticleFilter_;
    QComboBox* cbOrderBy_;
    QCheckBox* chbCountPages_;
};

}  // namespace tulma
