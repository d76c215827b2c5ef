/*
 * Describes the issue voucher report as data: the shared TVoucherReport does the printing, and
 * this code supplies its columns, its note line and a function that computes the worker's name for
 * each row.
 */
#include "reports/printed/u_rp_vydejky.h"

#include "foundation/u_TextUtils.h"
#include "reports/data/u_rd_VoucherValues.h"

namespace tulma {

namespace {

TVoucherReportLayout VydejkyLayout() {
    using A = TTextAlign;
    TVoucherReportLayout layout;
    layout.ReportId = "TUL-230-vyd";
    layout.Name = "Výdejky";
    layout.Orientation = QPageLayout::Portrait;
    // Field columns name a field of the data set. The worker has none, so its Computed column gets
    // a label name instead, which must match the one used in ComputeRow.
    layout.Columns = {FieldColumn("Č. dokladu", "_voucherno", 17),
                      FieldColumn("Č. materiálu", "_artno", 20),
                      FieldColumn("Materiál", "artc_nm", 50, A::Left, true),
                      FieldColumn("Datum", "vouc_eff_dt", 17),
                      FieldColumn("Vydáno", "vouc_out_am", 16, A::Right),
                      FieldColumn("MJ", "uom_abbr", 8),
                      ElementColumn("Pracovník", TColumnKind::Computed, "lblWorker", 35)};
    layout.NoteLine = true;
    // With empty set there is no row to read, so the label is blanked and WorkerName is not
    // called.
    layout.ComputeRow = [](TBand& detail, const TMemTable& row, bool empty) {
        SetComputed(detail, "lblWorker", empty ? std::string() : Trim(WorkerName(row)));
    };
    return layout;
}

}  // namespace

std::unique_ptr<TVELDReport> CreateVydejkyReport() {
    return std::make_unique<TVoucherReport>(TReportOptionsClass::Of<TqrpOptionsVydejky>(),
                                                   DialogClassOf<TdlgReportOptionsVydejky>(), VydejkyLayout());
}

}  // namespace tulma
