#include "screens/u_ScreenCatalog.h"

#include "screens/kit/u_ScreenRegistry.h"
#include "screens/u_frm_Alerts.h"
#include "screens/u_frm_ArticleRecordList.h"
#include "screens/u_frm_CatalogScreens.h"
#include "screens/u_frm_ChangeLog.h"
#include "screens/u_frm_VoucherFilter.h"
#include "screens/u_frm_VoucherList.h"
#include "screens/u_frm_WorkersCard.h"

namespace tulma {

void RegisterScreens(TScreenRegistry& registry) {
    // Document windows (open or show, at most one each).
    registry.AddDocument(kAlertsScreenId, [] { return new TfrmAlerts; });
    registry.AddDocument(ScreenId::ArticleRecordList, [] { return new TfrmArticleRecordList; });
    registry.AddDocument(ScreenId::ChangeLog, [] { return new TfrmChangeLog; });
    registry.AddDocument(ScreenId::VoucherList, [] { return new TfrmVoucherList; });
    TfrmVoucherFilter::InstallForReports();
    registry.AddDocument(ScreenId::WorkersCard, [] { return new TfrmWorkersCard; }, true);
    // Modal management screens (the main window closes the document windows first).
    // Workers, articles, storage places and the small catalogs (with their filter dialogs).
    RegisterCatalogScreens(registry);
}

}  // namespace tulma
