/*
 * Describes the loan report as data for the shared TVoucherReport. Most columns print a field
 * directly; the returned mark, the amount still to be returned and the worker are worked out for
 * each row by ComputeRow.
 */
#include "reports/printed/u_rp_vypujcky.h"

#include "foundation/u_TextUtils.h"
#include "reports/data/u_rd_VoucherValues.h"

namespace tulma {

namespace {

TVoucherReportLayout VypujckyLayout() {
    using A = TTextAlign;
    TVoucherReportLayout layout;
    layout.ReportId = "TUL-220-vyp";
    layout.Name = "Výpůjčky";
    layout.Orientation = QPageLayout::Landscape;
    // The names imgReturned, lblPending and lblWorker tie these columns to ComputeRow, so a rename
    // has to be made in both places. The widths add up to 250, which is why the page is landscape.
    layout.Columns = {ElementColumn("Vr.", TColumnKind::Icon, "imgReturned", 6),
                      FieldColumn("Č. dokladu", "_voucherno", 17),
                      FieldColumn("Č. materiálu", "_artno", 20),
                      FieldColumn("Materiál", "artc_nm", 45, A::Left, true),
                      FieldColumn("Typ dokladu", "_vouchertype", 22),
                      FieldColumn("Datum", "vouc_eff_dt", 17),
                      FieldColumn("Vydáno", "vouc_out_am", 16, A::Right),
                      ElementColumn("Zbývá vrátit", TColumnKind::Computed, "lblPending", 18, A::Right),
                      FieldColumn("MJ", "uom_abbr", 8),
                      FieldColumn("Termín", "vouc_exp_dt", 17),
                      FieldColumn("Kus", "_pieceno", 8, A::Center),
                      FieldColumn("Inventární číslo", "pice_asset_no", 24),
                      ElementColumn("Pracovník", TColumnKind::Computed, "lblWorker", 32)};
    layout.NoteLine = true;
    // The same band elements serve every row, so each call sets all three, also when empty; a
    // value left out would carry over from the row before.
    layout.ComputeRow = [](TBand& detail, const TMemTable& row, bool empty) {
        SetComputed(detail, "lblPending", empty ? std::string() : AmountText(PendingAmount(row)));
        SetComputed(detail, "lblWorker", empty ? std::string() : Trim(WorkerName(row)));
        auto& returned = detail.Get<TReportImage>("imgReturned");
        returned.PictureId = kPictureReturned;
        // The test of empty comes first and keeps IsLoanReturned from reading a row that does not
        // exist.
        returned.Visible = !empty && IsLoanReturned(row);
    };
    return layout;
}

}  // namespace

std::unique_ptr<TVELDReport> CreateVypujckyReport() {
    return std::make_unique<TVoucherReport>(TReportOptionsClass::Of<TqrpOptionsVypujcky>(),
                                                   DialogClassOf<TdlgReportOptionsVypujcky>(), VypujckyLayout());
}

}  // namespace tulma
