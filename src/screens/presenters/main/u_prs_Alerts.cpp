/*
 * Keeps one in-memory listing per alerts page and turns a listing's current row into the target to
 * open. The constructor fills all the listings through Reload, so PageCaption and TargetOf use
 * them without a null check. Activate compares the last-seen stamps with the synchroniser and goes
 * back through Reload when a category has changed. The status and worker texts don't use the
 * listings: they ask the alerts manager at each call.
 */
#include "screens/presenters/main/u_prs_Alerts.h"

#include "foundation/u_Clock.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Alerts.h"

namespace tulma {

TprsAlerts::TprsAlerts(TStockCardSync sync) : sync_(std::move(sync)) { Reload(); }

bool TprsAlerts::AnythingToShow() {
    return TmgrAlerts::Instance().HasAlerts();
}

std::string TprsAlerts::OverdueStatusText() {
    return "Po termínu: " + std::to_string(TmgrAlerts::Instance().CountOverdueLoans());
}

std::string TprsAlerts::ShortCardsStatusText() {
    return "Pod minimem: " + std::to_string(TmgrAlerts::Instance().CountShortCards());
}

std::string TprsAlerts::WorkerOverdueText(int32_t workerId) {
    if (workerId == -1) return {};
    const int count = TmgrAlerts::Instance().CountOverdueLoans(-1, workerId);
    // Czech has one form for 1, one for 2 to 4 and one for 5 or more: 1 výpůjčku, 3 výpůjčky, 5
    // výpůjček.
    return count == 0 ? std::string()
                      : "Pracovník má " + CzechCount(count, "výpůjčku", "výpůjčky", "výpůjček") + " po termínu";
}

void TprsAlerts::Reload() {
    // Taken before the listings are read; a later time could cover changes that the listings don't
    // hold.
    const TDateTime now = dmCommon().CurrentDateTime();
    vouchersSeen_ = piecesSeen_ = articlesSeen_ = recordsSeen_ = now;
    auto replace = [this](TAlertsPage page, std::unique_ptr<TMemTable> fresh) {
        // Keeps the replaced table alive until the callback has returned, so a listener still
        // bound to it can switch over. During construction it is null and no listener is set yet.
        std::unique_ptr<TMemTable> old = std::move(lists_[static_cast<size_t>(page)]);
        lists_[static_cast<size_t>(page)] = std::move(fresh);
        if (OnListReplaced) OnListReplaced(page);
    };
    replace(TAlertsPage::OverdueLoans, TmgrAlerts::Instance().OverdueLoans());
    replace(TAlertsPage::ExpiringPieces, TmgrAlerts::Instance().ExpiringPieces());
    replace(TAlertsPage::ShortCards, TmgrAlerts::Instance().ShortCards());
}

void TprsAlerts::Activate() {
    if (!sync_.HasChanged) return;
    // Every stamp is asked, so each is renewed.
    const bool vouchers = sync_.HasChanged(TSyncCategory::Vouchers, vouchersSeen_);
    const bool pieces = sync_.HasChanged(TSyncCategory::Pieces, piecesSeen_);
    const bool articles = sync_.HasChanged(TSyncCategory::Articles, articlesSeen_);
    const bool records = sync_.HasChanged(TSyncCategory::ArticleRecords, recordsSeen_);
    if (vouchers || pieces || articles || records) Reload();
}

std::string TprsAlerts::PageCaption(TAlertsPage page) const {
    const int count = lists_[static_cast<size_t>(page)]->RecordCount();
    // Indexed by the value of TAlertsPage, so the order here must follow the enum.
    static const char* const names[kAlertsPageCount] = {"Výpůjčky po termínu", "Kusy k revizi a expiraci",
                                                         "Pod minimem"};
    const char* name = names[static_cast<size_t>(page)];
    return std::string(name) + " (" + std::to_string(count) + ")";
}

TAlertTarget TprsAlerts::TargetOf(TAlertsPage page) const {
    const TMemTable& list = *lists_[static_cast<size_t>(page)];
    TAlertTarget target;
    if (list.IsEmpty()) return target;
    if (page == TAlertsPage::OverdueLoans) {
        // Without a worker number there is no card to look up, so the row opens nothing.
        if (list.FieldByName("wrkr_no").IsNull()) return target;
        target.Kind = TAlertTarget::WorkersCard;
        target.WorkerNumber = list.FieldByName("wrkr_no").AsString();
        target.VoucherNumber = list.FieldByName("vouc_no").AsInteger();
        return target;
    }
    if (page == TAlertsPage::ShortCards) {
        target.Kind = TAlertTarget::StockCardRecord;
        target.StockCardId = list.FieldByName("artr_id").AsInteger();
        target.ToolCribId = list.FieldByName("tocr_id").AsInteger();
        return target;
    }
    // Article text that gives no number falls back to 0, which the check below turns into None.
    const int64_t article = StrToInt64Default(list.FieldByName("artc_no").AsString(), 0);
    const int32_t piece = list.FieldByName("pice_no").AsInteger();
    if (article <= 0 || piece <= 0) return target;
    target.Kind = TAlertTarget::StockCard;
    target.PieceCode = PieceScanCode(article, piece);
    return target;
}

}  // namespace tulma
