/*
 * Runs one export from an identifier and command line choices, without windows. The report is
 * found in the global registry, its options come from the same presets the menu uses, the choices
 * are laid over them, and the report writes the file.
 */
#include "reports/exports/u_xls_FileExport.h"

#include "foundation/u_Exceptions.h"
#include "reports/exports/u_xls_Registration.h"
#include "reports/exports/u_xls_VoucherExport.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "reports/exports/u_xls_materialkobjednani.h"
#include "reports/exports/u_xls_stavskladu.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"

namespace tulma {

namespace {

void ApplyChoices(const std::string& reportId, TVELDReportOptions& options, const TReportChoices& choices) {
    // The options' class decides which choices are read, and the first matching branch wins, so a
    // class derived from one tested earlier would never reach its own branch. Options that match
    // none keep their presets.
    if (auto* vouchers = dynamic_cast<TqrpOptionsXLSVoucher*>(&options)) {
        ApplyVoucherChoices(*vouchers->VoucherFilter, choices);
    } else if (auto* stock = dynamic_cast<TqrpOptionsXLSStavSkladu*>(&options)) {
        ApplyStockCardChoices(*stock->StockCardFilter, choices);
    } else if (auto* storage = dynamic_cast<TqrpOptionsXLSUlozeniMaterialuPozice*>(&options)) {
        ApplyStorageChoices(*storage->StorageFilter, *storage->StoragePlaceFilter, *storage->ArticleFilter, choices);
    } else if (auto* card = dynamic_cast<TqrpOptionsXLSKartaPracovnika*>(&options)) {
        // The preset leaves this export without a worker, so the number is required here, while a
        // missing crib number below just keeps the default.
        if (!choices.WorkerNumber)
            throw Exception("Sestava " + reportId + " potřebuje pracovníka: zadejte --worker ČÍSLO.");
        card->Worker = WorkerOfNumber(*choices.WorkerNumber);
    } else if (auto* order = dynamic_cast<TqrpOptionsXLSMaterialKObjednani*>(&options)) {
        if (choices.CribNumber) order->ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    }
}

}  // namespace

void WriteSpreadsheetExport(const std::string& reportId, const TReportChoices& choices,
                            const std::filesystem::path& path) {
    RegisterSpreadsheetExports();
    // The cast gives null both for a report not found and for one that is not a spreadsheet
    // export, so one message covers both.
    auto* report = dynamic_cast<TReportXLS*>(GlobalReportManager().FindById(reportId));
    if (!report) throw Exception("Sestava " + reportId + " není tabulkový export.");
    std::unique_ptr<TVELDReportOptions> options = SpreadsheetExportPresets().CreateOptionsFor(*report);
    // Choices come after the presets so that they can narrow them; the registered ReportId is
    // passed on, so a message shows its spelling and not the one typed.
    ApplyChoices(report->ReportId, *options, choices);
    report->ExportToFile(*options, path);
}

}  // namespace tulma
