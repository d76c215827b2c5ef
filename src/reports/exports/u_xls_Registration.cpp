/*
 * Creates the spreadsheet reports, adds them to the global registry and defines how the menu
 * offers them. An export is tied together by two keys: its identifier links registration to the
 * menu list, and its options class links it to its preset. A new export therefore needs an entry
 * in each of the three functions. Registration has to run before LaunchSpreadsheetExport, which
 * does not start it itself.
 */
#include "reports/exports/u_xls_Registration.h"

#include <memory>

#include "foundation/u_ObjectEx.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/exports/u_xls_doklady.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "reports/exports/u_xls_materialkobjednani.h"
#include "reports/exports/u_xls_prijmy.h"
#include "reports/exports/u_xls_stavskladu.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"
#include "reports/exports/u_xls_vypujcky.h"

namespace tulma {

namespace {

template <class T>
void Register(std::vector<std::unique_ptr<TVELDReport>>& reports, const char* id, const char* title) {
    auto report = std::make_unique<T>();
    report->ReportId = id;
    report->Title = title;
    report->Description.push_back(title);
    // The registry gets a plain pointer. It stays valid when the vector grows, because only the
    // unique_ptr objects move and not the reports.
    GlobalReportManager().Add(report.get());
    reports.push_back(std::move(report));
}

}  // namespace

void RegisterSpreadsheetExports() {
    // The registry never owns its reports; these live as long as the program.
    static std::vector<std::unique_ptr<TVELDReport>> reports;
    // A filled vector means the work is done; without this test a second call would add every
    // identifier to the registry again.
    if (!reports.empty()) return;
    Register<TReportXLSStavSkladu>(reports, "TUL-x120-sts", "Excel - Aktuální stav skladu");
    Register<TReportXLSMaterialKObjednani>(reports, "TUL-x130-obj", "Excel - Materiál k objednání");
    Register<TReportXLSDoklady>(reports, "TUL-x200-dkl", "Excel - Doklady");
    Register<TReportXLSPrijmy>(reports, "TUL-x210-prj", "Excel - Příjmy do výdejny");
    Register<TReportXLSVypujcky>(reports, "TUL-x220-vyp", "Excel - Výpůjčky");
    Register<TReportXLSKartaPracovnika>(reports, "TUL-x240-vyp", "Excel - Karta pracovníka");
    Register<TReportXLSUlozeniMaterialuPozice>(reports, "TUL-x310-ump", "Excel - Uložení materiálu dle pozic");
}

const std::vector<std::string>& SpreadsheetExportIds() {
    // This is the order of the menu, not of registration: "TUL-x310-ump" stands before
    // "TUL-x240-vyp" here.
    static const std::vector<std::string> ids = {"TUL-x120-sts", "TUL-x130-obj", "TUL-x200-dkl", "TUL-x210-prj",
                                                 "TUL-x220-vyp", "TUL-x310-ump", "TUL-x240-vyp"};
    return ids;
}

TReportLaunchPresets SpreadsheetExportPresets() {
    // Presets are keyed by options class and not by identifier; the calls without a function leave
    // the options at their defaults.
    TReportLaunchPresets presets;
    presets.On<TqrpOptionsXLSStavSkladu>();
    presets.On<TqrpOptionsXLSMaterialKObjednani>();
    presets.On<TqrpOptionsXLSDoklady>();
    presets.On<TqrpOptionsXLSPrijmy>([](TqrpOptionsXLSPrijmy& options) {
        options.VoucherFilter->VoucherTypes = TFilter_Voucher::TypeBit(vtEntry);
    });
    presets.On<TqrpOptionsXLSVypujcky>([](TqrpOptionsXLSVypujcky& options) {
        // Voucher types form a bit set, so the two loan types are joined with | and a voucher of
        // either type passes the filter.
        options.VoucherFilter->VoucherTypes =
            TFilter_Voucher::TypeBit(vtShortTermLoan) | TFilter_Voucher::TypeBit(vtLongTermLoan);
    });
    presets.On<TqrpOptionsXLSUlozeniMaterialuPozice>([](TqrpOptionsXLSUlozeniMaterialuPozice& options) {
        // Strictly greater than zero: an amount of 0 is left out, while 0.5 is kept.
        options.StorageFilter->SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 0.0));
    });
    // Clears the worker, so that one must be chosen for each run.
    presets.On<TqrpOptionsXLSKartaPracovnika>([](TqrpOptionsXLSKartaPracovnika& options) { options.Worker.reset(); });
    return presets;
}

void LaunchSpreadsheetExport(const TReportChooser& chooser) {
    LaunchReport(SpreadsheetExportIds(), SpreadsheetExportPresets(), GlobalReportManager(), chooser);
}

}  // namespace tulma
