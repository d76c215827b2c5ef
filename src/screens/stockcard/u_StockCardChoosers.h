// The choosers and catalog dialogs the stock card screen and its voucher dialogs use without owning them:
// worker, article and storage place selection, the stock card filter, the new stock card and the article
// card. They start as the catalog screens' dialogs; tests put their own answers in.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "managers/u_mgr_ArticleRecord.h"
#include "model/u_model_Article.h"
#include "model/u_model_StoragePlace.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Worker.h"
#include "screens/presenters/stockcard/u_prs_ArticleRecordList.h"

class QWidget;

namespace tulma {

struct TStockCardChoosers {
    // A new copy of the chosen worker, or none.
    std::function<std::unique_ptr<TModel_Worker>(QWidget* parent)> SelectWorker;
    // A new copy of the chosen article, or none.
    std::function<std::unique_ptr<TModel_Article>(QWidget* parent)> SelectArticle;
    // A place of the crib (the current one preselected, -1 = none), or none.
    std::function<std::unique_ptr<TModel_StoragePlace>(QWidget* parent, int32_t toolCribId, int32_t currentPlaceId)>
        SelectStoragePlace;
    // Edits the filter in place; true when confirmed.
    std::function<bool(QWidget* parent, TFilter_ArticleRecord& filter)> EditStockCardFilter;
    // A new stock card for the crib (none = any) with the place of its initial stock, or none.
    std::function<std::optional<TNewStockCard>(QWidget* parent, const TModel_ToolCrib* toolCrib)> NewStockCard;
    // Edits the article in place; true when confirmed.
    std::function<bool(QWidget* parent, TModel_Article& article)> EditArticle;
};

// The choosers in use (the catalog screens' dialogs unless replaced); a chooser left empty is not offered.
TStockCardChoosers& StockCardChoosers();
// The catalog screens' dialogs.
TStockCardChoosers CatalogStockCardChoosers();

}  // namespace tulma
