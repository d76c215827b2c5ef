/*
 * Fills a table of callbacks, each opening a dialog and passing its answer on in the form the
 * table declares. CatalogStockCardChoosers builds a new table at each call, while
 * StockCardChoosers keeps one table for the whole program, which its callers can change.
 */
#include "screens/stockcard/u_StockCardChoosers.h"

#include "managers/u_mgr_StoragePlace.h"
#include "screens/catalog/u_frm_ArticleForm.h"
#include "screens/stockcard/u_frm_ArticleRecordFilter.h"
#include "screens/stockcard/u_frm_ArticleRecordForm.h"
#include "screens/catalog/u_frm_ArticleSelection.h"
#include "screens/catalog/u_frm_StoragePlaceSelection.h"
#include "screens/workers/u_frm_WorkerSelection.h"

namespace tulma {

TStockCardChoosers CatalogStockCardChoosers() {
    TStockCardChoosers choosers;
    choosers.SelectWorker = [](QWidget* parent) { return TfrmWorkerSelection::Execute(parent); };
    choosers.SelectArticle = [](QWidget* parent) { return TfrmArticleSelection::Execute(parent); };
    choosers.SelectStoragePlace = [](QWidget* parent, int32_t toolCribId,
                                     int32_t currentPlaceId) -> std::unique_ptr<TModel_StoragePlace> {
        const int32_t placeId = TfrmStoragePlaceSelection::Execute(parent, toolCribId, currentPlaceId);
        // An id of -1 gives null without a lookup; with 7, say, the place is read by GetById(7).
        return placeId == -1 ? nullptr : TmgrStoragePlace::Instance().GetById(placeId);
    };
    choosers.EditStockCardFilter = [](QWidget* parent, TFilter_ArticleRecord& filter) {
        return TfrmArticleRecordFilter::Execute(parent, filter);
    };
    choosers.NewStockCard = [](QWidget* parent, const TModel_ToolCrib* toolCrib) -> std::optional<TNewStockCard> {
        TNewArticleRecord created = TfrmArticleRecordForm::Execute(parent, toolCrib);
        // The card decides the outcome: without one the place id is dropped as well.
        if (!created.Card) return std::nullopt;
        return TNewStockCard{std::move(created.Card), created.PlaceId};
    };
    choosers.EditArticle = [](QWidget* parent, TModel_Article& article) {
        return TfrmArticleForm::Execute(parent, article);
    };
    return choosers;
}

TStockCardChoosers& StockCardChoosers() {
    // Built at the first call and returned by reference, so a chooser replaced here stays replaced
    // for later callers.
    static TStockCardChoosers choosers = CatalogStockCardChoosers();
    return choosers;
}

}  // namespace tulma
