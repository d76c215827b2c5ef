/*
 * Supplies what the receipts export adds to the shared voucher export: its columns, its rows and
 * its options dialog class. AddColumns ties each heading to a field name of the table that
 * BuildData returns, so a column added here needs a field of that name in the voucher listing.
 */
#include "reports/exports/u_xls_prijmy.h"

#include "managers/u_mgr_Voucher.h"
#include "reports/exports/u_dlgxlso_prijmy.h"

namespace tulma {

void TXLSPrijmy::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Číslo dokladu", "_voucherno", K::Text, 8);
    AddColumn("Datum", "vouc_eff_dt", K::Date);
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "artc_nm", K::Text, 50);
    AddColumn("Typ příjmu", "vcst_nm", K::Text, 20);
    AddColumn("Přjato", "vouc_in_am", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("Cena/MJ", "artc_price", K::Price);
    AddColumn("Kus", "_pieceno", K::Text, 3);
    AddColumn("Inventární číslo", "pice_asset_no", K::Text, 20);
    AddColumn("Sériové číslo", "pice_serial_no", K::Text, 20);
    AddColumn("Poznámka", "vouc_note", K::Text, 200);
}

std::unique_ptr<TMemTable> TXLSPrijmy::BuildData() {
    // VoucherFilter is dereferenced here, so the options must hold a filter before the export
    // builds its data.
    return TmgrVoucher::Instance().GetVoucherListing(*Options().VoucherFilter, Options().OrderBy);
}

TReportXLSPrijmy::TReportXLSPrijmy() : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSPrijmy>()) {}

}  // namespace tulma
