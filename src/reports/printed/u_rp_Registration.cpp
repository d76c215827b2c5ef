/*
 * Creates the printed reports, keeps them alive and makes them known to GlobalReportManager.
 * RegisterPrintedReports builds them in a local list, hands the manager plain pointers and then
 * moves the list into the static one behind Reports, which owns the reports. PrintedReports reads
 * that static list, so it answers nothing until the registration has run.
 */
#include "reports/printed/u_rp_Registration.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_materialkobjednani.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_pracovnici.h"
#include "reports/printed/u_rp_prijmy.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stitky.h"
#include "reports/printed/u_rp_stavskladu.h"
#include "reports/printed/u_rp_stavskladukusy.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_uloznamista.h"
#include "reports/printed/u_rp_vydejky.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "reports/printed/u_rp_vypujckypoterminu.h"

namespace tulma {

namespace {

// A static inside a function is built on first use, so it is ready whatever order other statics
// are initialised in.
std::vector<std::unique_ptr<TVELDReport>>& Reports() {
    static std::vector<std::unique_ptr<TVELDReport>> reports;
    return reports;
}

}  // namespace

void RegisterPrintedReports() {
    // The initialiser of a local static runs to completion once. All reports are created before
    // the first is added, so a factory that throws leaves the manager unchanged and the next call
    // starts again.
    static const bool registered = [] {
        std::vector<std::unique_ptr<TVELDReport>> created;
        created.push_back(CreateObsahKosikuReport());
        created.push_back(CreateMaterialoveKartyReport());
        created.push_back(CreateSkladovaKartaReport());
        created.push_back(CreateKartaPracovnikaReport());
        created.push_back(CreateStavSkladuReport());
        created.push_back(CreateStavSkladuKusyReport());
        created.push_back(CreateMaterialKObjednaniReport());
        created.push_back(CreateDokladyReport());
        created.push_back(CreatePrijmyReport());
        created.push_back(CreateVypujckyReport());
        created.push_back(CreateVypujckyPoTerminuReport());
        created.push_back(CreateVydejkyReport());
        created.push_back(CreateLikvidaceReport());
        created.push_back(CreateUloznaMistaReport());
        created.push_back(CreateUlozeniMaterialuPoziceReport());
        created.push_back(CreatePracovniciReport());
        created.push_back(CreateStitkyReport());
        for (auto& report : created) GlobalReportManager().Add(report.get());
        // Moving the vector leaves the reports themselves where they are, so the pointers given to
        // the manager remain valid.
        Reports() = std::move(created);
        return true;
    }();
    (void)registered;
}

std::vector<TVELDReport*> PrintedReports() {
    std::vector<TVELDReport*> result;
    for (const auto& report : Reports()) result.push_back(report.get());
    // Only the copied pointers are sorted; Reports keeps the order of creation.
    std::sort(result.begin(), result.end(), [](auto* a, auto* b) { return a->ReportId < b->ReportId; });
    return result;
}

}  // namespace tulma
