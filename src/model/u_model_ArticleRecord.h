// TModel_ArticleRecord: the stock card of one article in one tool crib, with its three amounts
// (mdArticleRecord).
#pragma once

#include "model/u_model_Article.h"

namespace tulma {

class TModel_ArticleRecord : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // Copies ToolCribId and the three amounts and replaces Article by a copy of the source's article (or none).
    void Assign(const TObjectEx& source) override;

    // Physically in the crib: AvailableAmount + CartAmount.
    double InCribAmount() const { return AvailableAmount + CartAmount; }
    // Out on loan: TotalAmount - InCribAmount.
    double LentAmount() const { return TotalAmount - InCribAmount(); }

    const TModel_Article* Article() const { return article_.get(); }
    TModel_Article* Article() { return article_.get(); }
    // Frees the article held before and takes article (which may be none).
    void SetArticle(std::unique_ptr<TModel_Article> article);

    int32_t ToolCribId = -1;
    // In the crib and not yet put into a cart.
    double AvailableAmount = 0;
    // In the crib and reserved in carts.
    double CartAmount = 0;
    // Everything the crib owns, including what is lent out.
    double TotalAmount = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_Article> article_;
};

}  // namespace tulma
