// The family of voucher reports ("Doklady", "Příjmy do výdejny", "Výpůjčky", "Výdejky", "Likvidace"): their
// options base (voucher filter, order, notes), their options dialog base and the one Execute they share —
// the landscape or portrait frame with "Výdejna:", "Filtr:" and "Řazení podle:", the voucher listing, the
// columns and band events each member gives, the note line, the page count and the preview.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "managers/u_mgr_VoucherFilter.h"
#include "reports/framework/u_FilterDialogs.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/printed/u_dlg_ReportOptionsKit.h"
#include "reports/printed/u_rp_ReportKit.h"

class QCheckBox;

namespace tulma {

// VoucherFilter (owned; a new one lists every type), OrderBy (voucher listing order, 2 = newest first) and
// PrintNotes (the note line under a voucher with a note; read only by the members that print notes).
class TqrpOptionsVoucherReport : public TVELDReportOptions {
public:
    TqrpOptionsVoucherReport() : VoucherFilter(std::make_unique<TFilter_Voucher>()) {}
    std::unique_ptr<TFilter_Voucher> VoucherFilter;
    int OrderBy = 2;
    bool PrintNotes = true;
};

// What distinguishes the options dialogs of the family.
struct TVoucherDialogLayout {
    std::string Caption;
    TVoucherTypeGroup TypeGroup = TVoucherTypeGroup::Hidden;
    bool PrintNotes = true;   // offers "Tisknout poznámky"
    bool LoanBoxes = false;   // "Krátkodobé výpůjčky" and "Dlouhodobé výpůjčky" set the filter's types
};

// The family's options dialog: btFilter (voucher filter dialog), mmFilter, mmArticleFilter, cbOrderBy with
// the orders 3, 2, 1, 4, chbPrintNotes when offered, the two loan boxes when asked for (with both unticked
// "Zobrazit" is disabled), chbCountPages.
class TdlgReportOptionsVoucherReport : public TdlgReportOptionsKit {
    Q_OBJECT
public:
    explicit TdlgReportOptionsVoucherReport(TVoucherDialogLayout layout, QWidget* parent = nullptr);

    QCheckBox* chbShortTermLoan() const { return chbShortTermLoan_; }
    QCheckBox* chbLongTermLoan() const { return chbLongTermLoan_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    void LoanBoxClicked();
    void UpdateOk();

    TVoucherDialogLayout layout_;
    TqrpOptionsVoucherReport* options_ = nullptr;
    QCheckBox* chbShortTermLoan_ = nullptr;
    QCheckBox* chbLongTermLoan_ = nullptr;
};

// What a member of the family prints.
struct TVoucherReportLayout {
    std::string ReportId;
    std::string Name;
    QPageLayout::Orientation Orientation = QPageLayout::Landscape;
    // Columns left to right; FitColumns stretches them to the page width.
    std::vector<TColumnLayout> Columns;
    // The note line "Pozn.:" + vouc_note under a voucher whose note is not blank, when PrintNotes is set.
    bool NoteLine = false;
    // The discard listing (with discard_reason) instead of the voucher listing.
    bool DiscardListing = false;
    // Before each record (row is the data set on it; empty for an empty data set): computes the values of
    // the Computed and Icon columns of detail.
    std::function<void(TBand& detail, const TMemTable& row, bool empty)> ComputeRow;
};

// The family's report layout over the data set of options (the report owns the data set).
std::unique_ptr<TFramedReport> BuildVoucherReport(const TVoucherReportLayout& layout,
                                                  const TqrpOptionsVoucherReport& options);

// A family member, registered under the layout's identifier and name (its title and description line);
// Execute builds the layout with BuildVoucherReport and previews it.
class TVoucherReport : public TPrintedReport {
public:
    TVoucherReport(TReportOptionsClass optionsClass, TReportDialogClass dialogClass, TVoucherReportLayout layout);
    void Execute(TVELDReportOptions& options) override;
    const TVoucherReportLayout& Layout() const { return layout_; }

private:
    TVoucherReportLayout layout_;
};

// Sets a Computed column's label of detail to text.
void SetComputed(TBand& detail, const std::string& name, const std::string& text);

}  // namespace tulma
