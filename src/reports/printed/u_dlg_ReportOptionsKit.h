// The controls the report options dialogs share, added to the group "Parametry sestavy" on request: the
// filter button with its read-only descriptions, the order box, the notes and page-count boxes. Each
// report's dialog derives from it and adds only its own controls and rules.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reports/framework/u_VELDReportOptionsDialog.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TdlgReportOptionsKit : public TVELDReportOptionsDialog {
    Q_OBJECT
public:
    // The dialog with caption, its parameter group laid out as a form.
    explicit TdlgReportOptionsKit(const std::string& caption, QWidget* parent = nullptr);

    QCheckBox* chbCountPages() const { return chbCountPages_; }
    QPushButton* btFilter() const { return btFilter_; }
    QPlainTextEdit* mmFilter() const { return mmFilter_; }
    QPlainTextEdit* mmArticleFilter() const { return mmArticleFilter_; }
    QComboBox* cbOrderBy() const { return cbOrderBy_; }
    QCheckBox* chbPrintNotes() const { return chbPrintNotes_; }
    QComboBox* cbToolCrib() const { return cbToolCrib_; }

protected:
    QFormLayout* Params() const { return params_; }

    // "Filtr" (hint "Nastavit filtr zobrazení") with mmFilter and, withArticleFilter, mmArticleFilter under
    // the label "Materiál:". edit opens the filter dialog and answers whether the filter changed; without
    // edit the button stays disabled. texts answers the main and the article filter's descriptions.
    void AddFilterControls(bool withMainFilter, bool withArticleFilter, std::function<bool()> edit,
                           std::function<std::pair<std::string, std::string>()> texts);
    // Shows the descriptions texts answers now.
    void RefreshFilterTexts();
    // "Řadit podle:" with the entries (code, name) in the order given, the first selected.
    void AddOrderBy(const std::vector<std::pair<int, std::string>>& entries);
    // Selects the entry whose code is code (the selection stays when there is none); the selected code.
    void SelectOrder(int code);
    int SelectedOrder() const;
    // "Tisknout poznámky".
    void AddPrintNotes();
    // "Zobrazovat celkový počet stran".
    void AddCountPages();
    // "Výdejna:" with "* vše *" (-1) and every tool crib, "* vše *" selected.
    void AddToolCribChoice();
    // Selects the crib whose id is cribId ("* vše *" when there is none); the selected crib's id (-1 for all).
    void SelectToolCrib(int32_t cribId);
    int32_t SelectedToolCrib() const;

    // The common controls from and into the options base.
    void LoadCommon(const TVELDReportOptions& options);
    void StoreCommon(TVELDReportOptions& options) const;

private:
    QFormLayout* params_;
    QCheckBox* chbCountPages_ = nullptr;
    QPushButton* btFilter_ = nullptr;
    QPlainTextEdit* mmFilter_ = nullptr;
    QPlainTextEdit* mmArticleFilter_ = nullptr;
    QComboBox* cbOrderBy_ = nullptr;
    QCheckBox* chbPrintNotes_ = nullptr;
    QComboBox* cbToolCrib_ = nullptr;
    std::function<std::pair<std::string, std::string>()> filterTexts_;
};

// The voucher orders the voucher report dialogs offer, in their order: 3, 2, 1, 4 with their names.
std::vector<std::pair<int, std::string>> VoucherOrderEntries();

}  // namespace tulma
