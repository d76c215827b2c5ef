/*
 * Turns the articles-to-order data set into a spreadsheet table: the label line names the crib,
 * the columns map captions to data set fields, and the rows are the set itself with total rows
 * appended. The totals are computed from the set before the first row is appended, so they cannot
 * count themselves. The fields that a total row leaves unset hold no amounts for it.
 */
#include "reports/exports/u_xls_materialkobjednani.h"

#include "reports/data/u_rd_ArticlesToOrder.h"
#include "reports/data/u_rd_ReportTexts.h"

namespace tulma {

std::string TXLSMaterialKObjednani::Title() const { return "Excel - Materiál k objednání" + TitleDateSuffix(); }

void TXLSMaterialKObjednani::AddLabelLines() {
    const int32_t crib = Options().ToolCribId;
    // Crib -1 stands for all cribs and has no text of its own to look up.
    AddLabelLine("PVydejna", "Výdejna:", crib == -1 ? std::string("* vše *") : ToolCribText(crib));
}

void TXLSMaterialKObjednani::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Výdejna", "tocr_no", K::Text, 6);
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "_combined_nm", K::Text, 310);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("K dispozici", "artr_avail_am", K::Amount);
    AddColumn("Minimum", "armn_min_am", K::Amount);
    AddColumn("Chybí", "_missing_am", K::Amount);
    AddColumn("Objednat", "_order_am", K::Amount);
    AddColumn("Cena/MJ", "artc_price", K::Price);
    AddColumn("Hodnota", "_order_value", K::Price);
}

std::unique_ptr<TMemTable> TXLSMaterialKObjednani::BuildData() {
    std::unique_ptr<TMemTable> set = BuildArticlesToOrderSet(Options().ToolCribId);
    if (set->IsEmpty()) return set;
    const std::vector<TOrderTotal> totals = ArticlesToOrderTotals(*set);
    for (size_t i = 0; i < totals.size(); ++i) {
        const TOrderTotal& total = totals[i];
        const bool all = i + 1 == totals.size();
        // The last entry is the grand total and those before it are cribs. Two entries mean a
        // single crib, whose line would repeat the grand total, so only "Celkem" is added; three
        // entries give two crib lines and "Celkem".
        if (!all && totals.size() == 2) continue;
        set->Append();
        // Czech plural: 1 karta, 3 karty, 5 karet, and also 0 karet.
        const std::string cards = std::to_string(total.Cards) +
                                  (total.Cards == 1 ? " karta" : total.Cards >= 2 && total.Cards <= 4 ? " karty" : " karet");
        set->FieldByName("_combined_nm")
            .SetAsString((all ? std::string("Celkem") : "Celkem výdejna " + std::to_string(total.CribNumber)) + ": " + cards);
        set->FieldByName("_order_value").SetAsFloat(total.Value);
        set->Post();
    }
    set->First();
    return set;
}

TReportXLSMaterialKObjednani::TReportXLSMaterialKObjednani()
    : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSMaterialKObjednani>()) {}

}  // namespace tulma
