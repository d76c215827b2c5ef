/*
 * Lists vouchers one per row with their amounts and prices. The columns and the data set are tied
 * together by field names alone, so a renamed field must change in both.
 */
#include "reports/exports/u_xls_doklady.h"

#include "reports/data/u_rd_VoucherSets.h"
#include "reports/exports/u_dlgxlso_doklady.h"

namespace tulma {

void TXLSDoklady::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Číslo dokladu", "_voucherno", K::Text, 8);
    AddColumn("Typ dokladu", "_vouchertype", K::Text, 12);
    AddColumn("Datum", "vouc_eff_dt", K::Date);
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "artc_nm", K::Text, 50);
    AddColumn("Přijato", "vouc_in_am", K::Amount);
    AddColumn("Vydáno", "vouc_out_am", K::Amount);
    AddColumn("Vráceno", "vouc_ret_am", K::Amount);
    AddColumn("Vyřazeno", "vouc_disc_am", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("Kus", "_pieceno", K::Text, 3);
    AddColumn("Cena/MJ", "artc_price", K::Price);
    // By the formula in the header, price 10 with 5 issued and 2 returned gives 10 × (0 − 5 + 2 −
    // 0) = −30.
    AddColumn("Cena Celkem", "_sum_value", K::Price);
    AddColumn("Pracovník", "wrkr_last_nm", K::Text, 25);
}

std::unique_ptr<TMemTable> TXLSDoklady::BuildData() {
    return BuildPricedVoucherSet(*Options().VoucherFilter, Options().OrderBy);
}

// Binds the dialog class to the report.
TReportXLSDoklady::TReportXLSDoklady() : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSDoklady>()) {}

}  // namespace tulma
