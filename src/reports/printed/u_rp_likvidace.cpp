/*
 * Describes the listing of discards as data for the shared TVoucherReport; since each column reads
 * a field directly, no row callback is set.
 */
#include "reports/printed/u_rp_likvidace.h"

namespace tulma {

namespace {

TVoucherReportLayout LikvidaceLayout() {
    using A = TTextAlign;
    TVoucherReportLayout layout;
    layout.ReportId = "TUL-250-lik";
    layout.Name = "Likvidace";
    layout.Orientation = QPageLayout::Landscape;
    layout.Columns = {FieldColumn("Č. dokladu", "_voucherno", 17),
                      FieldColumn("Č. materiálu", "_artno", 20),
                      FieldColumn("Materiál", "artc_nm", 50, A::Left, true),
                      FieldColumn("Datum", "vouc_eff_dt", 17),
                      FieldColumn("Vyřazeno", "vouc_disc_am", 16, A::Right),
                      FieldColumn("MJ", "uom_abbr", 8),
                      FieldColumn("Kus", "_pieceno", 8, A::Center),
                      FieldColumn("Inventární číslo", "pice_asset_no", 25),
                      FieldColumn("Odůvodnění", "discard_reason", 60, A::Left, true)};
    // The last column needs this, because discard_reason comes with the discard listing. NoteLine
    // stays false, which agrees with the dialog: it does not offer the box for printing notes.
    layout.DiscardListing = true;
    return layout;
}

}  // namespace

std::unique_ptr<TVELDReport> CreateLikvidaceReport() {
    return std::make_unique<TVoucherReport>(TReportOptionsClass::Of<TqrpOptionsLikvidace>(),
                                                   DialogClassOf<TdlgReportOptionsLikvidace>(), LikvidaceLayout());
}

}  // namespace tulma
