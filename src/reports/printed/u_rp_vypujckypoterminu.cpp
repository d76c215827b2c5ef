/*
 * Prints a landscape table of overdue loans and supplies the dialog that chooses whose loans it
 * covers. The crib id in the options object links the two: the dialog loads it into its crib
 * choice and stores the selection back, and the report then reads it for both the page header and
 * the query. The report's constructor names the options class and the dialog class together, and
 * the casts in the other methods rely on that pairing.
 */
#include "reports/printed/u_rp_vypujckypoterminu.h"

#include "managers/u_mgr_Alerts.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

TdlgReportOptionsVypujckyPoTerminu::TdlgReportOptionsVypujckyPoTerminu(QWidget* parent)
    : TdlgReportOptionsKit("Sestava - Výpůjčky po termínu", parent) {
    AddToolCribChoice();
    AddCountPages();
}

void TdlgReportOptionsVypujckyPoTerminu::LoadOptions(TVELDReportOptions& options) {
    LoadCommon(options);
    // The reference cast throws std::bad_cast when given another options class, so a wrong pairing
    // cannot pass unnoticed.
    SelectToolCrib(dynamic_cast<TqrpOptionsVypujckyPoTerminu&>(options).ToolCribId);
}

void TdlgReportOptionsVypujckyPoTerminu::StoreOptions(TVELDReportOptions& options) {
    StoreCommon(options);
    dynamic_cast<TqrpOptionsVypujckyPoTerminu&>(options).ToolCribId = SelectedToolCrib();
}

namespace {

class TReportVypujckyPoTerminu : public TPrintedReport {
public:
    TReportVypujckyPoTerminu()
        : TPrintedReport("TUL-225-ptr", "Výpůjčky po termínu", TReportOptionsClass::Of<TqrpOptionsVypujckyPoTerminu>(),
                         DialogClassOf<TdlgReportOptionsVypujckyPoTerminu>()) {}

    void Execute(TVELDReportOptions& baseOptions) override {
        auto& options = dynamic_cast<TqrpOptionsVypujckyPoTerminu&>(baseOptions);
        TStandardFrameTexts texts = FrameTexts();
        // Uses the same id as the query below, so the header names the crib whose loans are
        // listed; keep the two in step.
        texts.HeaderFields = {{"Výdejna:", ToolCribText(options.ToolCribId)}};
        texts.StateDate = TodayText();
        texts.Headings = {{"Dne:", TodayText()}};
        // The frame receives the texts here, so they are filled in beforehand.
        TFramedReport framed(QPageLayout::Landscape, texts);
        framed.Report().SetOwnedDataSet(TmgrAlerts::Instance().OverdueLoans(options.ToolCribId));
        using A = TTextAlign;
        // The nominal widths add up to 250; FitColumns gets them with the frame's width, so a new
        // column changes that sum. Only "Materiál" passes the extra true.
        AddColumns(framed.Report(), FitColumns({FieldColumn("Dní po termínu", "_days_overdue", 16, A::Right),
                                                FieldColumn("Termín", "vouc_exp_dt", 18),
                                                FieldColumn("Č. dokladu", "_voucherno", 18),
                                                FieldColumn("Vystaveno", "vouc_eff_dt", 18),
                                                FieldColumn("Prac. č.", "_workerno", 12),
                                                FieldColumn("Pracovník", "_worker_nm", 40),
                                                FieldColumn("Č. materiálu", "_artno", 20),
                                                FieldColumn("Materiál", "artc_nm", 50, A::Left, true),
                                                FieldColumn("Kus", "_pieceno", 8, A::Center),
                                                FieldColumn("Inventární číslo", "pice_asset_no", 24),
                                                FieldColumn("Zbývá vrátit", "_pending_am", 18, A::Right),
                                                FieldColumn("MJ", "uom_abbr", 8)},
                                               framed.Width()));
        framed.Preview(options.PageCount);
    }
};

}  // namespace

std::unique_ptr<TVELDReport> CreateVypujckyPoTerminuReport() { return std::make_unique<TReportVypujckyPoTerminu>(); }

}  // namespace tulma
