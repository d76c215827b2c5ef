/*
 * Describes which reports a window offers and how their options are preset, then launches them.
 * Each preset is a callback registered for one options type; it reads the presenter when it runs,
 * not when the launch point is built. The launch functions build a launch point and start it in
 * one expression.
 */
#include "screens/vouchers/u_VoucherReportLaunch.h"

#include "reports/framework/u_ReportLaunch.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_prijmy.h"
#include "reports/printed/u_rp_vydejky.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "screens/presenters/vouchers/u_prs_VoucherList.h"
#include "screens/presenters/workers/u_prs_WorkersCard.h"

namespace tulma {

namespace {

// The preset of one voucher report: the list's filter (types forced) and, where the list gives one, its order.
template <class TOptions>
std::function<void(TOptions&)> VoucherPreset(const TVoucherListPresenter& list, const char* reportId) {
    // The presenter is captured by reference and reportId as a bare pointer, so both must stay
    // valid as long as the callback; the ids passed below are literals. A missing filter or a
    // negative order leaves the option as it was, while 0 is a real order and is applied.
    return [&list, reportId](TOptions& options) {
        TVoucherReportPreset preset = list.ReportPreset(reportId);
        if (preset.Filter) options.VoucherFilter = std::move(preset.Filter);
        if (preset.OrderBy >= 0) options.OrderBy = preset.OrderBy;
    };
}

}  // namespace

TReportLaunchPoint VoucherListLaunchPoint(const TVoucherListPresenter& list) {
    TReportLaunchPoint point;
    point.OfferedIds = TVoucherListPresenter::ReportIds();
    // Each options type is paired with its own report id, so a new report needs an entry here as
    // well as in ReportIds.
    point.Presets.On<TqrpOptionsDoklady>(VoucherPreset<TqrpOptionsDoklady>(list, "TUL-200-dkl"))
        .On<TqrpOptionsLikvidace>(VoucherPreset<TqrpOptionsLikvidace>(list, "TUL-250-lik"))
        .On<TqrpOptionsPrijmy>(VoucherPreset<TqrpOptionsPrijmy>(list, "TUL-210-prj"))
        .On<TqrpOptionsVypujcky>(VoucherPreset<TqrpOptionsVypujcky>(list, "TUL-220-vyp"))
        .On<TqrpOptionsVydejky>(VoucherPreset<TqrpOptionsVydejky>(list, "TUL-230-vyd"));
    return point;
}

void LaunchVoucherListReport(const TVoucherListPresenter& list) { VoucherListLaunchPoint(list).Launch(); }

TReportLaunchPoint WorkersCardLaunchPoint(const TWorkersCardPresenter& card, QWidget* owner) {
    TReportLaunchPoint point;
    point.OfferedIds = {"TUL-110-kpr"};
    // The callback refers to the card and holds the bare owner pointer, so both must outlive the
    // launch point.
    point.Presets.On<TqrpOptionsKartaPracovnika>([&card, owner](TqrpOptionsKartaPracovnika& options) {
        options.Owner = owner;
        options.Worker = card.WorkerForReport();
    });
    return point;
}

void LaunchWorkersCardReport(const TWorkersCardPresenter& card, QWidget* owner) {
    WorkersCardLaunchPoint(card, owner).Launch();
}

}  // namespace tulma
