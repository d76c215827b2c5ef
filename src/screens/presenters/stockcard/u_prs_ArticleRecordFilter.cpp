// The stock card filter dialog's rows.
#include "screens/presenters/stockcard/u_prs_ArticleRecordFilter.h"

namespace tulma {

// Both amounts are shown with three decimals.
TprsArticleRecordFilter::TprsArticleRecordFilter(const TFilter_ArticleRecord& filter) {
    Material.Show(filter.ArticleFilter());
    Total.ShowFloat(filter.TotalCriterion(), 3);
    Available.ShowFloat(filter.AvailCriterion(), 3);
}

void TprsArticleRecordFilter::Apply(TFilter_ArticleRecord& filter) const {
    auto articleFilter = std::make_unique<TFilter_Article>();
    Material.Build(*articleFilter);
    auto total = Total.FloatCondition();
    auto available = Available.FloatCondition();
    // All conditions are built before the first setter runs, so an exception while building leaves
    // filter as it was. With nothing ticked a null article filter is set, replacing any earlier
    // one.
    filter.SetArticleFilter(Material.AnyTicked() ? std::move(articleFilter) : nullptr);
    filter.SetTotalCriterion(std::move(total));
    filter.SetAvailCriterion(std::move(available));
}

}  // namespace tulma
