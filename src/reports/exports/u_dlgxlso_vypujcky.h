// The options dialog of "Excel - Výpůjčky": the voucher filter, whose voucher types the two loan boxes
// show and rebuild, the order and the page count box; "Zobrazit" only while some loan type is chosen.
#pragma once

#include "reports/exports/u_dlgxlso_VoucherOptions.h"

namespace tulma {

class TdlgReportOptionsXLSVypujcky : public TdlgReportOptionsXLSVoucher {
    Q_OBJECT
public:
    explicit TdlgReportOptionsXLSVypujcky(QWidget* parent = nullptr);

    QCheckBox* chbShortTermLoan() const { return chbShortTermLoan_; }
    QCheckBox* chbLongTermLoan() const { return chbLongTermLoan_; }

protected:
    // Ticks the boxes from the type set (without taking that as the user's click) and updates "Zobrazit".
    void FilterChanged() override;

private:
    // A click of the user: the type set rebuilt from the two boxes.
    void LoanBoxClicked();
    void UpdateOk();

    QCheckBox* chbShortTermLoan_;
    QCheckBox* chbLongTermLoan_;
};

}  // namespace tulma
