/*
 * Describes the storage-by-place export to the shared export code. The filters in the options feed
 * both the label lines and the query, and AddColumns names fields of the table that
 * BuildStorageByPlaceSet returns. A field renamed in that set must be renamed here too.
 */
#include "reports/exports/u_xls_ulozenimaterialupozice.h"

#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_StorageByPlace.h"
#include "reports/exports/u_dlgxlso_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_ReportKit.h"

namespace tulma {

std::string TXLSUlozeniMaterialuPozice::Title() const {
    return "Excel - Uložení materiálu dle pozic" + TitleDateSuffix();
}

void TXLSUlozeniMaterialuPozice::AddLabelLines() {
    AddLabelLine("PFiltrUloznamista", "Filtr - úložná místa:", Options().StoragePlaceFilter->GetDescription());
    // The filters described in these two lines are the objects BuildData passes on, so the text
    // follows the rows.
    AddLabelLine("PFiltrMaterial", "Filtr - materiál:", ArticleFilterText(Options().ArticleFilter.get()));
}

void TXLSUlozeniMaterialuPozice::AddColumns() {
    using K = TXLSColumnKind;
    AddColumn("Místo", "stpl_nm", K::Text, 20);
    AddColumn("Číslo materiálu", "_artno", K::Text, 10);
    AddColumn("Materiál", "_combined_nm", K::Text, 310);
    AddColumn("Množství", "stor_am", K::Amount);
    AddColumn("MJ", "uom_abbr", K::Text, 5);
    AddColumn("Kus", "_pieceno", K::Text, 3);
    AddColumn("Inventární číslo", "pice_asset_no", K::Text, 20);
}

std::unique_ptr<TMemTable> TXLSUlozeniMaterialuPozice::BuildData() {
    // All three filters are dereferenced, so each must be set in the options before the export
    // runs.
    return BuildStorageByPlaceSet(*Options().ArticleFilter, *Options().StoragePlaceFilter, *Options().StorageFilter);
}

TReportXLSUlozeniMaterialuPozice::TReportXLSUlozeniMaterialuPozice()
    : TReportXLSFor(DialogClassOf<TdlgReportOptionsXLSUlozeniMaterialuPozice>()) {}

}  // namespace tulma
