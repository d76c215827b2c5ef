/*
 * Puts one worker's details above a single table of that worker's loans and issues. The label
 * lines are built before the data, so a missing worker is reported before any records are
 * collected. The parameter text and the data set come from the same options, which keeps the
 * heading in step with the rows.
 */
#include "reports/exports/u_xls_kartapracovnika.h"

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_VoucherSets.h"
#include "reports/exports/u_dlgxlso_kartapracovnika.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

std::string WorkerCardParametersText(const TqrpOptionsXLSKartaPracovnika& options) {
    std::string text = options.OnlyNotReturned ? "jen dosud nevrácené výpůjčky"
                                               : "Výpůjčky za posl. 12 měsíců nebo dosud nevrácené ";
    text += options.IncludeUsages ? " a výdeje do spotřeby od" : "   ";
    // The date is added even when issues are not included; the three spaces from the line above
    // then stand before it, followed by the one added here.
    text += " " + DateText(options.UsagesSince);
    return text;
}

void TXLSKartaPracovnika::AddLabelLines() {
    const TModel_Worker* worker = Options().Worker.get();
    // Must stay ahead of the lines below, which all read the worker.
    if (!worker) throw EVELDException("Není vybrán pracovník.");
    AddLabelLine("PPracovnik", "Pracovník:", worker->CombinedName());
    // A worker without a department gets an empty value, and the line itself remains.
    AddLabelLine("POrg_jednotka", "Org. jednotka:", worker->Department() ? worker->Department()->ToString() : "");
    AddLabelLine("PExternal", "Externí:", YesNo(worker->External));
    AddLabelLine("PForeman", "Mistr:", YesNo(worker->Foreman));
    AddLabelLine("PParam", "Parametry:", WorkerCardParametersText(Options()));
}

void TXLSKartaPracovnika::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Typ", "_vouc_type_for_xls", K::Text, 12);
    AddColumn("Číslo dokladu", "_voucherno", K::Text, 8);
    AddColumn("Datum", "vouc_eff_dt", K::Date);
    AddColumn("Č. materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "_art_cname", K::Text, 50);
    AddColumn("Vydáno", "vouc_out_am", K::Amount);
    AddColumn("Zbývá vrátit", "_pending_amount", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("Termín", "vouc_exp_dt", K::Date);
    AddColumn("Kus", "_pieceno", K::Text, 3);
    AddColumn("Inventární číslo", "pice_asset_no", K::Text, 20);
    AddColumn("Vráceno", "_vouc_end", K::Text, 3);
}

// Selection passes on the options as the criteria for the records.
std::unique_ptr<TMemTable> TXLSKartaPracovnika::BuildData() {
    return BuildWorkerCardSet(Options().Selection());
}

TReportXLSKartaPracovnika::TReportXLSKartaPracovnika()
    : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSKartaPracovnika>()) {}

}  // namespace tulma
