// The stock card filter dialog ("Nastavení filtru"): the material rows of the article filter over the
// filter's article filter, and the total and available amount rows; written back on confirm.
#pragma once

#include "managers/u_mgr_ArticleRecord.h"
#include "screens/presenters/catalog/u_prs_ArticleFilter.h"

namespace tulma {

class TprsArticleRecordFilter {
public:
    explicit TprsArticleRecordFilter(const TFilter_ArticleRecord& filter);

    TArticleFilterRows Material;                       // group "Filtr skladových karet - materiál"
    TFilterRow Total{NumberOperators()};         // "Celkové množství": three decimals
    TFilterRow Available{NumberOperators()};     // "Množství k dispozici": three decimals

    // Confirm: a new article filter from the material rows becomes the filter's article filter when at
    // least one of them is ticked (otherwise the article filter is cleared); then the two amount
    // conditions. ArticleId and ToolCribId are not touched. A value that is not a number raises Exception
    // and leaves filter unchanged.
    void Apply(TFilter_ArticleRecord& filter) const;
};

}  // namespace tulma
