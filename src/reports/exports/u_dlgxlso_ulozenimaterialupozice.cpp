/*
 * Passes its own caption and the operators given by SpreadsheetNameOperators to the base dialog,
 * which does the rest.
 */
#include "reports/exports/u_dlgxlso_ulozenimaterialupozice.h"

namespace tulma {

TdlgReportOptionsXLSUlozeniMaterialuPozice::TdlgReportOptionsXLSUlozeniMaterialuPozice(QWidget* parent)
    : TdlgReportOptionsUlozeniMaterialuPozice("Sestava - Uložení materiálu dle pozic (Excel)",
                                              SpreadsheetNameOperators(), parent) {}

}  // namespace tulma
