// The labels buttons of the stock card screen, the article list and the storage place list: the label sheet
// report ("Štítky s čárovým kódem") run with what the screen names, through its options dialog.
#pragma once

#include <cstdint>
#include <memory>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_StoragePlace.h"

namespace tulma {

// The pieces of the article in the crib that are not discarded, or the one piece pieceId.
void PrintPieceLabels(int32_t toolCribId, int32_t articleId, int32_t pieceId = -1);
// The articles of filter (none: every article).
void PrintArticleLabels(std::unique_ptr<TFilter_Article> filter);
// The storage places of filter (none: every place).
void PrintStoragePlaceLabels(std::unique_ptr<TFilter_StoragePlace> filter);

}  // namespace tulma
