/*
 * Supplies the loans export's columns, rows and options dialog class to the shared voucher export.
 * The rows come from BuildLoanSet, which gets the filter and the order from the options, and
 * AddColumns picks its fields by name.
 */
#include "reports/exports/u_xls_vypujcky.h"

#include "reports/data/u_rd_VoucherSets.h"
#include "reports/exports/u_dlgxlso_vypujcky.h"

namespace tulma {

void TXLSVypujcky::AddColumns() {
    using K = TXLSColumnKind;
    // `_vouc_end`, `_pending_amount` and `_worker` are what the loan set adds to the voucher
    // listing, so these columns depend on BuildLoanSet.
    AddColumn("Vráceno", "_vouc_end", K::Text, 3);
    AddColumn("Číslo dokladu", "_voucherno", K::Text, 8);
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "artc_nm", K::Text, 50);
    AddColumn("Typ dokladu", "_vouchertype", K::Text, 12);
    AddColumn("Datum", "vouc_eff_dt", K::Date);
    AddColumn("Vydáno", "vouc_out_am", K::Amount);
    AddColumn("Zbývá vrátit", "_pending_amount", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("Termín", "vouc_exp_dt", K::Date);
    AddColumn("Kus", "_pieceno", K::Text, 3);
    AddColumn("Inventární číslo", "pice_asset_no", K::Text, 20);
    AddColumn("Pracovník", "_worker", K::Text, 25);
    AddColumn("Poznámka", "vouc_note", K::Text, 200);
}

std::unique_ptr<TMemTable> TXLSVypujcky::BuildData() {
    return BuildLoanSet(*Options().VoucherFilter, Options().OrderBy);
}

TReportXLSVypujcky::TReportXLSVypujcky() : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSVypujcky>()) {}

}  // namespace tulma
