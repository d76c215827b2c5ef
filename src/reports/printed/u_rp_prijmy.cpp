/*
 * Describes the receipts report as data: id, title, orientation, columns and the note setting go
 * into a layout that the shared TVoucherReport receives together with the options and dialog
 * classes. A change to what this report shows is therefore made in the layout, not in printing
 * code.
 */
#include "reports/printed/u_rp_prijmy.h"

namespace tulma {

namespace {

TVoucherReportLayout PrijmyLayout() {
    using A = TTextAlign;
    TVoucherReportLayout layout;
    layout.ReportId = "TUL-210-prj";
    layout.Name = "Příjmy do výdejny";
    layout.Orientation = QPageLayout::Landscape;
    // The widths add up to 230 mm before any gaps, more than the 210 mm width of a portrait A4
    // sheet, hence the landscape page.
    layout.Columns = {FieldColumn("Č. dokladu", "_voucherno", 17),
                      FieldColumn("Datum", "vouc_eff_dt", 17),
                      FieldColumn("Č. materiálu", "_artno", 20),
                      FieldColumn("Materiál", "artc_nm", 50, A::Left, true),
                      FieldColumn("Typ příjmu", "vcst_nm", 28),
                      FieldColumn("Přijato", "vouc_in_am", 16, A::Right),
                      FieldColumn("MJ", "uom_abbr", 8),
                      FieldColumn("Cena / MJ", "artc_price", 16, A::Right),
                      FieldColumn("Kus", "_pieceno", 8, A::Center),
                      FieldColumn("Inventární číslo", "pice_asset_no", 25),
                      FieldColumn("Sériové číslo", "pice_serial_no", 25)};
    layout.NoteLine = true;
    return layout;
}

}  // namespace

std::unique_ptr<TVELDReport> CreatePrijmyReport() {
    return std::make_unique<TVoucherReport>(TReportOptionsClass::Of<TqrpOptionsPrijmy>(),
                                                   DialogClassOf<TdlgReportOptionsPrijmy>(), PrijmyLayout());
}

}  // namespace tulma
