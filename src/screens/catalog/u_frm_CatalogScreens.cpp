// The catalog screens' registration and filter dialogs.
#include "screens/catalog/u_frm_CatalogScreens.h"

#include "reports/framework/u_FilterDialogs.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/catalog/u_frm_ArticleFilter.h"
#include "screens/catalog/u_frm_ArticleList.h"
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"
#include "screens/workers/u_frm_DepartmentList.h"
#include "screens/catalog/u_frm_ToolCribList.h"
#include "screens/catalog/u_frm_UnitOfMeasureList.h"
#include "screens/catalog/u_frm_StoragePlaceList.h"
#include "screens/workers/u_frm_WorkerFilter.h"
#include "screens/workers/u_frm_WorkerList.h"
#include "screens/workers/u_frm_WorkerSelection.h"

namespace tulma {

// Connects the catalog screens to the rest of the program at start. The registry receives
// functions that build or run a screen on request, so no window is created here. The last step
// hands the filter editors to the report options dialogs.
void RegisterCatalogScreens(TScreenRegistry& registry) {
    registry.AddDocument(ScreenId::WorkerList, [] { return new TfrmWorkerList; });
    registry.AddDocument(ScreenId::ArticleList, [] { return new TfrmArticleList; });
    registry.AddDocument(ScreenId::StoragePlaceList, [] { return new TfrmStoragePlaceList; });
    // A modal entry runs its dialog to the end inside Execute and returns nothing, unlike the
    // document entries above, which return a new window.
    registry.AddModal(ScreenId::DepartmentList, [](QWidget* owner) { TfrmDepartmentList::Execute(owner); });
    registry.AddModal(ScreenId::UnitOfMeasureList, [](QWidget* owner) { TfrmUnitOfMeasureList::Execute(owner); });
    registry.AddModal(ScreenId::ToolCribList, [](QWidget* owner) { TfrmToolCribList::Execute(owner); });
    InstallCatalogFilterDialogs();
}

void InstallCatalogFilterDialogs() {
    // Work on the set that is already installed: InstallFilterDialogs receives a whole set, so
    // starting from an empty one would drop the editors not assigned below.
    TFilterDialogs dialogs = FilterDialogs();
    dialogs.ArticleFilter = [](QWidget* parent, TFilter_Article& filter) { return TfrmArticleFilter::Execute(parent, filter); };
    dialogs.StockCardFilter = [](QWidget* parent, TFilter_ArticleRecord& filter) {
        return TfrmArticleRecordFilter::Execute(parent, filter);
    };
    dialogs.WorkerFilter = [](QWidget* parent, TFilter_Worker& filter) { return TfrmWorkerFilter::Execute(parent, filter); };
    dialogs.SelectWorker = [](QWidget* parent, int32_t startNumber) {
        return TfrmWorkerSelection::Execute(parent, startNumber);
    };
    // The assignments above change a local object and take effect with this call.
    InstallFilterDialogs(std::move(dialogs));
}

}  // namespace tulma
