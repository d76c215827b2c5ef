#include "screens/main/u_ScreenCatalog.h"

#include "reports/exports/u_xls_Registration.h"
#include "reports/printed/u_rp_Registration.h"
#include "managers/u_mgr_StoragePlace.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/main/u_frm_Alerts.h"
#include "screens/stockcard/u_frm_ArticleRecordList.h"
#include "screens/catalog/u_frm_ArticleSelection.h"
#include "screens/catalog/u_frm_CatalogScreens.h"
#include "screens/main/u_frm_ChangeLog.h"
#include "screens/stockcard/u_frm_StorageMoveForm.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"
#include "screens/vouchers/u_frm_VoucherFilter.h"
#include "screens/vouchers/u_frm_VoucherList.h"
#include "screens/workers/u_frm_WorkerSelection.h"
#include "screens/workers/u_frm_WorkersCard.h"

namespace tulma {

TScreenDialogs ProgramScreenDialogs() {
    TScreenDialogs dialogs;
    dialogs.SelectWorker = [](QWidget* parent, int32_t startNumber) {
        return TfrmWorkerSelection::Execute(parent, startNumber);
    };
    dialogs.SelectArticle = [](QWidget* parent) { return TfrmArticleSelection::Execute(parent); };
    dialogs.SelectStoragePlace = [](QWidget* parent, int32_t toolCribId,
                                    int32_t currentPlaceId) -> std::unique_ptr<TModel_StoragePlace> {
        const int32_t placeId = TfrmStoragePlaceSelection::Execute(parent, toolCribId, currentPlaceId);
        return placeId == -1 ? nullptr : TmgrStoragePlace::Instance().GetById(placeId);
    };
    dialogs.EditArticleFilter = [](QWidget* parent, TFilter_Article& filter) {
        return TfrmArticleFilter::Execute(parent, filter);
    };
    return dialogs;
}

void RegisterScreens(TScreenRegistry& registry) {
    // Every report and export the print buttons and the export menu offer (once; later calls add nothing).
    RegisterPrintedReports();
    RegisterSpreadsheetExports();
    // Document windows (open or show, at most one each).
    registry.AddDocument(kAlertsScreenId, [] { return new TfrmAlerts; });
    registry.AddDocument(ScreenId::ArticleRecordList, [] { return new TfrmArticleRecordList; });
    registry.AddDocument(ScreenId::ChangeLog, [] { return new TfrmChangeLog; });
    registry.AddDocument(ScreenId::VoucherList, [] { return new TfrmVoucherList; });
    TfrmVoucherFilter::InstallForReports();
    // The borrowed dialogs; replacements of the return dialogs installed before stay.
    TScreenDialogs dialogs = ProgramScreenDialogs();
    dialogs.ExecuteLoanReturn = std::move(ScreenDialogs().ExecuteLoanReturn);
    dialogs.ExecuteUsageReturn = std::move(ScreenDialogs().ExecuteUsageReturn);
    InstallScreenDialogs(std::move(dialogs));
    // The worker's card opens as every other document window does (covering the work area, its own caption
    // and window buttons), not maximized into the menu bar.
    registry.AddDocument(ScreenId::WorkersCard, [] { return new TfrmWorkersCard; });
    // "&Export do MS Excel...": the export chooser with the menu's presets.
    registry.AddModal(ScreenId::ExportChooser, [](QWidget*) { LaunchSpreadsheetExport(); });
    // Workers, articles, storage places and the small catalogs (modal management screens), with their
    // filter dialogs; the storage place list moves storage through the storage move dialog.
    RegisterCatalogScreens(registry);
    SetStorageMoveDialog([](QWidget* parent, const TModel_Storage& storage, TModel_StorageMove& move, bool& moveAll) {
        return TfrmStorageMoveForm::Execute(parent, storage, move, moveAll);
    });
}

}  // namespace tulma
