/*
 * Describes the stock export to the shared export code: title, filter line, columns and rows.
 * AddColumns names the fields it expects in the listing from BuildData, so the two have to change
 * together.
 */
#include "reports/exports/u_xls_stavskladu.h"

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/exports/u_dlgxlso_stavskladu.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

std::string TXLSStavSkladu::Title() const { return "Excel - Aktuální stav skladu" + TitleDateSuffix(); }

void TXLSStavSkladu::AddLabelLines() {
    // Describes the same filter object that BuildData lists by, so the text above the table
    // matches its rows.
    AddLabelLine("PFiltr", "Filtr:", StockCardFilterText(*Options().StockCardFilter));
}

void TXLSStavSkladu::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "_combined_nm", K::Text, 310);
    AddColumn("Cena/MJ", "artc_price", K::Price);
    AddColumn("Ve výdejně", "artr_avail_am", K::Amount);
    AddColumn("Celkem", "artr_total_am", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
}

std::unique_ptr<TMemTable> TXLSStavSkladu::BuildData() {
    return TmgrArticleRecord::Instance().List(*Options().StockCardFilter, 1);
}

TReportXLSStavSkladu::TReportXLSStavSkladu() : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSStavSkladu>()) {}

}  // namespace tulma
