// "Aktuální stav skladu s přehledem kusů" (TUL-130-stk): the stock cards as "Aktuální stav skladu" with the
// pieces of each piece-tracked card listed under it; its options, options dialog and report object.
#pragma once

#include "reports/printed/u_rp_stavskladu.h"

namespace tulma {

// IncludeDiscarded: also list pieces in the state "Vyřazený".
class TqrpOptionsStavSkladuKusy : public TqrpOptionsStavSkladu {
public:
    bool IncludeDiscarded = false;
};

// Caption "Sestava - Aktuální stav skladu - kusový materiál": as the stock card dialog plus
// chbPrintDiscarded "Zahrnout i vyřazené kusy".
class TdlgReportOptionsStavSkladuKusy : public TdlgReportOptionsStockCards {
    Q_OBJECT
public:
    explicit TdlgReportOptionsStavSkladuKusy(QWidget* parent = nullptr);
    QCheckBox* chbPrintDiscarded() const { return chbPrintDiscarded_; }

protected:
    void LoadOptions(TVELDReportOptions& options) override;
    void StoreOptions(TVELDReportOptions& options) override;

private:
    QCheckBox* chbPrintDiscarded_;
};

std::unique_ptr<TVELDReport> CreateStavSkladuKusyReport();

}  // namespace tulma
