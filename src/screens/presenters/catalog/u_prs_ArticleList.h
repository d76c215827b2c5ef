// The article list window ("Materiálové karty"): the article browser with its filter, the stock page of the
// current article loaded only while it is shown, adding (with stock cards), changing and deleting articles,
// and reloading on activation when articles or stock cards were changed elsewhere.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "model/u_model_ArticleRecord.h"
#include "model/u_model_ToolCrib.h"
#include "screens/presenters/catalog/u_prs_ArticleBrowser.h"

namespace tulma {

class TprsArticleList : public TprsArticleBrowser {
public:
    static constexpr const char* CreatedMessage = "Karta byla úspěšně založena.";

    // Opens the card of a new article with the tool crib list (ExecuteNew); true when confirmed.
    using TOpenNewArticleCard =
        std::function<bool(TModel_Article&, bool& createCards, std::vector<std::unique_ptr<TModel_ToolCrib>>& cribs)>;
    // Opens the card of an existing article (Execute); true when confirmed.
    using TOpenArticleCard = std::function<bool(TModel_Article&)>;

    // The window's creation: both last-seen times are now.
    TprsArticleList();

    // After every change of the current article (the view's OnCurrentChanged): the stock page is no longer
    // loaded for it, and is loaded at once while it is the active page.
    void ArticleMoved();
    // The stock page became active (true) or another page did.
    void SetStockPageActive(bool active);
    // The stock cards of the current article in every crib (empty, never loaded, without an article).
    TListPresenter<TModel_ArticleRecord>& Stock() { return stock_; }
    bool StockLoaded() const { return stockLoaded_; }

    // "Nová (F5)": a new article through its card with retry (cards offered, create-cards initially set,
    // no crib given); stored with its stock cards; on success the articles are touched and
    // "Karta byla úspěšně založena." shown. After every confirmed attempt the list reloads selecting it.
    bool Add(const TOpenNewArticleCard& openCard);
    // "Změnit (F6)": a copy of the current article through its card with retry, TmgrArticle::Update.
    bool Change(const TOpenArticleCard& openCard);
    // "Zrušit (F8)": the three-line question (No as default), TmgrArticle::Delete, reload without
    // selection.
    bool Delete();
    std::string DeleteQuestion() const;

    // The window became active: articles changed elsewhere reload the list keeping the selection; otherwise
    // changed stock cards reload the stock page (when it is shown).
    void Activate();
    // The filter the article report is launched with (a copy).
    std::unique_ptr<TFilter_Article> PrintFilter();

protected:
    void Listed() override;

private:
    void LoadStockIfShown();
    void ArticlesChanged();

    TListPresenter<TModel_ArticleRecord> stock_;
    bool stockLoaded_ = false;
    bool stockPageActive_ = false;
    TDateTime lastSeenArticles_;
    TDateTime lastSeenRecords_;
};

}  // namespace tulma
