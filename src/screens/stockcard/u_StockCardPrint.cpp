/*
 * Ties report option types to presets that carry the screen's print state into them.
 * StockCardLaunchPoint names the report ids on offer and registers a preset per option type; the
 * two launch functions build such a point and run it through Launch. The presets read print when
 * they run, not when they are registered, so they see its state at that moment.
 */
#include "screens/stockcard/u_StockCardPrint.h"

#include "foundation/u_ErrorDisplay.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_prijmy.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stavskladu.h"
#include "reports/printed/u_rp_stavskladukusy.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_vydejky.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "screens/presenters/stockcard/u_prs_CartReview.h"

namespace tulma {

namespace {

// The pointer from Clone is released and cast down to T, and the new unique_ptr takes over
// ownership. The cast is not checked at run time, so Clone must really produce a T.
template <class T>
std::unique_ptr<T> CloneOf(const T& filter) {
    return std::unique_ptr<T>(static_cast<T*>(filter.Clone().release()));
}

// The voucher report of options class T takes the voucher filter print makes for reportId.
template <class T>
void OnVoucherReport(TReportLaunchPresets& presets, const TStockCardPrint& print, const char* reportId) {
    // reportId is captured as a bare pointer, so it must stay valid as long as the preset; the
    // string literals passed below do.
    presets.On<T>([&print, reportId](T& options) { options.VoucherFilter = print.VoucherFilterFor(reportId); });
}

// Both stock reports take a copy of the screen's filter (with the material's article), when it has one.
template <class T>
void OnStockReport(TReportLaunchPresets& presets, const TStockCardPrint& print) {
    presets.On<T>([&print](T& options) {
        // The options own their filter, so they get a copy and the screen's filter is left as it
        // was. Without one the options keep the filter they were created with.
        if (print.StockCardFilter) options.StockCardFilter = CloneOf(*print.StockCardFilter);
    });
}

void Launch(const TReportLaunchPoint& point) {
    try {
        // The try covers the launch only: the point is built before this function is entered, so
        // an error raised while building it reaches the caller.
        point.Launch();
    } catch (const std::exception& error) {
        ShowError("", &error, true);
    }
}

}  // namespace

TReportLaunchPoint StockCardLaunchPoint(const TStockCardPrint& print, QWidget* owner) {
    TReportLaunchPoint point;
    point.OfferedIds = print.ReportIds;
    TReportLaunchPresets& presets = point.Presets;
    presets.On<TqrpOptionsMaterialoveKarty>([&print](TqrpOptionsMaterialoveKarty& options) {
        if (print.ArticleFilter) options.ArticleFilter = CloneOf(*print.ArticleFilter);
    });
    presets.On<TqrpOptionsSkladovaKarta>([&print, owner](TqrpOptionsSkladovaKarta& options) {
        // A plain pointer: print goes on owning the stock card and must keep it while the report
        // uses it.
        options.StockCard = print.StockCard.get();
        options.Owner = owner;
    });
    presets.On<TqrpOptionsKartaPracovnika>([owner](TqrpOptionsKartaPracovnika& options) {
        // No worker is handed over, so the report's options start without one.
        options.Worker.reset();
        options.Owner = owner;
    });
    OnStockReport<TqrpOptionsStavSkladu>(presets, print);
    OnStockReport<TqrpOptionsStavSkladuKusy>(presets, print);
    presets.On<TqrpOptionsObsahKosiku>();
    OnVoucherReport<TqrpOptionsDoklady>(presets, print, "TUL-200-dkl");
    OnVoucherReport<TqrpOptionsPrijmy>(presets, print, "TUL-210-prj");
    OnVoucherReport<TqrpOptionsVypujcky>(presets, print, "TUL-220-vyp");
    OnVoucherReport<TqrpOptionsVydejky>(presets, print, "TUL-230-vyd");
    OnVoucherReport<TqrpOptionsLikvidace>(presets, print, "TUL-250-lik");
    presets.On<TqrpOptionsUlozeniMaterialuPozice>([&print](TqrpOptionsUlozeniMaterialuPozice& options) {
        options.StorageFilter = print.StorageFilter();
        options.StoragePlaceFilter = print.StoragePlaceFilter();
        // The article filter is replaced only when print makes one, while the storage and place
        // filters above are assigned in every case.
        if (std::unique_ptr<TFilter_Article> article = print.MaterialArticleFilter()) options.ArticleFilter = std::move(article);
    });
    return point;
}

void LaunchStockCardPrint(const TStockCardPrint& print, QWidget* owner) { Launch(StockCardLaunchPoint(print, owner)); }

TReportLaunchPoint CartLaunchPoint() {
    TReportLaunchPoint point;
    point.OfferedIds = TprsCartReview::ReportIds();
    point.Presets.On<TqrpOptionsObsahKosiku>();
    return point;
}

void LaunchCartPrint() { Launch(CartLaunchPoint()); }

}  // namespace tulma
