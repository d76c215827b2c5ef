/*
 * Copies and creates stock cards; the card owns its article, so Assign clones it and SetArticle
 * takes over the object passed in, while the three amounts are copied as plain numbers.
 */
#include "model/u_model_ArticleRecord.h"

namespace tulma {

void TModel_ArticleRecord::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_ArticleRecord*>(&source);
    if (s == nullptr) return;
    ToolCribId = s->ToolCribId;
    article_ = CopyOwned(s->article_.get());
    AvailableAmount = s->AvailableAmount;
    CartAmount = s->CartAmount;
    TotalAmount = s->TotalAmount;
}

void TModel_ArticleRecord::SetArticle(std::unique_ptr<TModel_Article> article) { article_ = std::move(article); }

std::unique_ptr<TModel> TModel_ArticleRecord::NewInstance() const { return std::make_unique<TModel_ArticleRecord>(); }

}  // namespace tulma
