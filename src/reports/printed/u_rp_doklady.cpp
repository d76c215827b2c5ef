/*
 * Describes the voucher listing with its amounts and a total price per record as data, a set of
 * columns and one row callback, and hands both to the shared TVoucherReport, which does the
 * printing.
 */
#include "reports/printed/u_rp_doklady.h"

#include "reports/data/u_rd_VoucherValues.h"

namespace tulma {

namespace {

TVoucherReportLayout DokladyLayout() {
    using A = TTextAlign;
    TVoucherReportLayout layout;
    layout.ReportId = "TUL-200-dkl";
    layout.Name = "Doklady";
    layout.Orientation = QPageLayout::Landscape;
    // The widths sum to 263 and are only a starting point, since FitColumns later stretches the
    // columns to the page width.
    layout.Columns = {FieldColumn("Č. dokladu", "_voucherno", 17),
                      FieldColumn("Typ dokladu", "_vouchertype", 22),
                      FieldColumn("Datum", "vouc_eff_dt", 17),
                      FieldColumn("Č. materiálu", "_artno", 20),
                      FieldColumn("Materiál", "artc_nm", 45, A::Left, true),
                      FieldColumn("Přijato", "vouc_in_am", 16, A::Right),
                      FieldColumn("Vydáno", "vouc_out_am", 16, A::Right),
                      FieldColumn("Vráceno", "vouc_ret_am", 16, A::Right),
                      FieldColumn("Vyřazeno", "vouc_disc_am", 16, A::Right),
                      FieldColumn("MJ", "uom_abbr", 8),
                      FieldColumn("Kus", "_pieceno", 8, A::Center),
                      FieldColumn("Cena/mj", "artc_price", 16, A::Right),
                      ElementColumn("Cena celk.", TColumnKind::Computed, "lblPriceTotal", 18, A::Right),
                      FieldColumn("Pracovník", "wrkr_last_nm", 28)};
    layout.NoteLine = true;
    // The name lblPriceTotal must match the Computed column above, because the label is found by
    // it. An empty data set has no record to take a price from, so the text is then blank and
    // PriceTotalText is not called.
    layout.ComputeRow = [](TBand& detail, const TMemTable& row, bool empty) {
        SetComputed(detail, "lblPriceTotal", empty ? std::string() : PriceTotalText(row));
    };
    return layout;
}

}  // namespace

std::unique_ptr<TVELDReport> CreateDokladyReport() {
    return std::make_unique<TVoucherReport>(TReportOptionsClass::Of<TqrpOptionsDoklady>(),
                                                   DialogClassOf<TdlgReportOptionsDoklady>(), DokladyLayout());
}

}  // namespace tulma
