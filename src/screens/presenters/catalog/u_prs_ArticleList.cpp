// The article list window.
#include "screens/presenters/catalog/u_prs_ArticleList.h"

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/catalog/u_prs_ArticleForm.h"

namespace tulma {

// Runs the article list window and the stock page that follows its current article. Moving to
// another article only marks the stock as not loaded; its query waits until the page is active and
// then filters by the current article's Id. Add, Change and Delete pass their steps to shared card
// helpers, and a success goes through ArticlesChanged, which tells the other windows. Two
// last-seen times, one for articles and one for stock cards, let Activate decide what to list
// again.
TprsArticleList::TprsArticleList()
    : stock_(
          "artr_id",
          [this] {
              TFilter_ArticleRecord filter;
              filter.ArticleId = Current() != nullptr ? Current()->Id : -1;
              auto table = TmgrArticleRecord::Instance().List(filter, 1);
              lastSeenRecords_ = dmCommon().CurrentDateTime();
              return table;
          },
          [](const TMemTable& table) { return TmgrArticleRecord::Instance().ReadRow(table); }),
      lastSeenArticles_(dmCommon().CurrentDateTime()),
      lastSeenRecords_(dmCommon().CurrentDateTime()) {}

void TprsArticleList::Listed() { lastSeenArticles_ = dmCommon().CurrentDateTime(); }

void TprsArticleList::ArticleMoved() {
    // The flag must drop before the call, because LoadStockIfShown returns at once while it is
    // set.
    stockLoaded_ = false;
    LoadStockIfShown();
}

void TprsArticleList::SetStockPageActive(bool active) {
    stockPageActive_ = active;
    LoadStockIfShown();
}

void TprsArticleList::LoadStockIfShown() {
    if (!stockPageActive_ || stockLoaded_) return;
    // Also set without an article, so an emptied page counts as loaded until the article moves or
    // Activate resets the flag.
    stockLoaded_ = true;
    if (Current() == nullptr) {
        stock_.Clear();
        return;
    }
    stock_.Reload(-1);
}

void TprsArticleList::ArticlesChanged() {
    GetWindowsSyncer().Touch(TSyncCategory::Articles);
    // Taken after Touch, so Activate does not mistake this window's own change for one made
    // elsewhere.
    lastSeenArticles_ = dmCommon().CurrentDateTime();
}

bool TprsArticleList::Add(const TOpenNewArticleCard& openCard) {
    TModel_Article article;
    bool createCards = true;
    // These locals outlive the single attempt, so a card opened again after a refused store still
    // holds what the user entered.
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs;
    TCardSteps steps;
    steps.Prepare = [&article] { article.Id = -1; };
    steps.OpenCard = [&] { return openCard(article, createCards, cribs); };
    steps.Store = [&] { InsertNewArticle(article, createCards, &cribs); };
    steps.OnSuccess = [this] {
        ArticlesChanged();
        ShowInfo(CreatedMessage);
    };
    steps.Reload = [this, &article] { List().Reload(article.Id); };
    return AddOrChangeWithRetry(steps);
}

bool TprsArticleList::Change(const TOpenArticleCard& openCard) {
    if (Current() == nullptr) return false;
    // The card edits a copy, so cancelling it leaves the listed row as it was.
    std::unique_ptr<TModel_Article> article = CopyOwned(Current());
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(*article); };
    steps.Store = [&article] { TmgrArticle::Instance().Update(*article); };
    steps.OnSuccess = [this] { ArticlesChanged(); };
    steps.Reload = [this, &article] { List().Reload(article->Id); };
    return AddOrChangeWithRetry(steps);
}

std::string TprsArticleList::DeleteQuestion() const {
    if (Current() == nullptr) return {};
    return std::string("Opravdu chcete zrušit tento materiál ?") + "\r\n" + FormatArticleNo(Current()->Number) +
           "\r\n" + Current()->CombinedName();
}

bool TprsArticleList::Delete() {
    if (Current() == nullptr) return false;
    std::unique_ptr<TModel_Article> article = CopyOwned(Current());
    bool removed = false;
    DeleteAfterQuestion(
        DeleteQuestion(),
        [&] {
            TmgrArticle::Instance().Delete(*article);
            // Set only once Delete has returned, so a declined question leaves it false.
            removed = true;
            ArticlesChanged();
        },
        [this] { List().Reload(-1); });
    return removed;
}

void TprsArticleList::Activate() {
    auto& syncer = GetWindowsSyncer();
    // The stock is checked only when the articles are unchanged. Its time moves only when the
    // stock is listed, so a change passed over here is still noticed later.
    if (syncer.HasChanged(TSyncCategory::Articles, lastSeenArticles_)) {
        List().ReloadKeepingSelection();
    } else if (syncer.HasChanged(TSyncCategory::ArticleRecords, lastSeenRecords_)) {
        stockLoaded_ = false;
        LoadStockIfShown();
    }
}

std::unique_ptr<TFilter_Article> TprsArticleList::PrintFilter() {
    auto copy = std::make_unique<TFilter_Article>();
    copy->Assign(Filter());
    return copy;
}

}  // namespace tulma
