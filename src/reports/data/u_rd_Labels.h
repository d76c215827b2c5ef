// TLabelText, what one barcode label carries: the code text its symbol encodes and the lines printed beside
// it, for the pieces of a stock card (or one piece), for articles and for storage places.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tulma {

class TFilter_Article;
class TFilter_StoragePlace;

struct TLabelText {
    std::string Code;                // the code text (see managers/u_ScanCode.h)
    std::vector<std::string> Lines;  // the first printed bold
};

// The pieces of the article in the crib that are not discarded, by piece number, or only the piece pieceId
// (any state) when it is not -1: "<article no.> / <piece no.>", "Inv. č.: <asset number>" (when there is
// one), the article's name.
std::vector<TLabelText> PieceLabels(int32_t toolCribId, int32_t articleId, int32_t pieceId = -1);
// The articles of the filter by number: the number in its display form, the name.
std::vector<TLabelText> ArticleLabels(const TFilter_Article& filter);
// The storage places of the filter by name: the name, the description (when there is one).
std::vector<TLabelText> StoragePlaceLabels(const TFilter_StoragePlace& filter);

}  // namespace tulma
