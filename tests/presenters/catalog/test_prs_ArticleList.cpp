// The article list: adding with stock cards after a refused attempt, the three-line delete question, the
// stock page loaded only when shown, activation.
#include <gtest/gtest.h>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/catalog/u_prs_ArticleList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

class ArticleList : public testsupport::TCatalogFixture {
protected:
    // The syncer outlives a single test, so its stamps are cleared before each body. Without this,
    // a stamp left by an earlier test could satisfy the non-zero check on Articles, or make
    // Activate() reload when nothing was touched.
    ArticleList() { GetWindowsSyncer().Reset(); }
};

TEST_F(ArticleList, AfterARefusedFirstAttemptTheSecondCreatesExactlyOneStockCard) {
    TprsArticleList list;
    list.Show();
    int attempt = 0;
    std::vector<std::string> seen;
    // Add() calls this lambda once per opening of the card. Returning true confirms the card, and
    // the store is tried after the lambda has returned.
    const bool stored = list.Add([&](TModel_Article& article, bool& createCards,
                                     std::vector<std::unique_ptr<TModel_ToolCrib>>& cribs) {
        // The snapshot is taken before the lambda changes anything, so it shows what the card was
        // opened with: "/0/0" the first time, then "Pilník/0/1" with the name and the one crib
        // carried over.
        seen.push_back(article.Name + "/" + std::to_string(article.Number) + "/" + std::to_string(cribs.size()));
        if (++attempt == 1) {
            EXPECT_TRUE(createCards);
            article.Name = "Pilník";
            article.SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(1));
            cribs.push_back(TmgrToolCrib::Instance().GetById(1));
            // The failure is switched on inside the card because the commit follows the
            // confirmation. The second opening lifts it again, so exactly one attempt is refused.
            FailCommits();
        } else {
            RestoreCommits();
        }
        return true;
    });
    EXPECT_TRUE(stored);
    // The card opened again on the values entered, the number still for the system to assign.
    EXPECT_EQ(seen, (std::vector<std::string>{"/0/0", "Pilník/0/1"}));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Info), (std::vector<std::string>{"Karta byla úspěšně založena."}));
    ASSERT_NE(list.Current(), nullptr);
    EXPECT_EQ(list.Current()->Name, "Pilník");
    // The card held the number 0 both times. Storing assigned 301, one above article 300 of the
    // fixture.
    EXPECT_EQ(list.Current()->Number, 301);
    TFilter_ArticleRecord cards;
    cards.ArticleId = list.Current()->Id;
    EXPECT_EQ(TmgrArticleRecord::Instance().List(cards)->RecordCount(), 1);
    // The filtered count above covers this article alone. Counting the whole table also catches a
    // stock card left behind by the refused attempt.
    EXPECT_EQ(CountRows(TTableId::ArticleRecord), 1);
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::Articles), TDateTime());
}

TEST_F(ArticleList, DeleteAsksThreeLinesAndAnArticleWithAStockCardStays) {
    auto article = TmgrArticle::Instance().GetByNumber(100);
    // The amount is 0, so it is the existence of the card that blocks the delete, not any stock on
    // it.
    AddCard(*article, 0, -1);
    TprsArticleList list;
    list.Show();
    EXPECT_EQ(list.DeleteQuestion(), "Opravdu chcete zrušit tento materiál ?\r\n0000000100\r\nVrták 8 mm");
    // The answer has to be queued before the call that asks the question.
    Interaction().QueueAnswer(true);
    EXPECT_FALSE(list.Delete());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Nelze zrušit materiál, ke kterému existuje skladová karta"}));
    EXPECT_EQ(list.List().Table()->RecordCount(), 4);

    // Article 300 has no stock card, so the same Yes now removes it and the 4 rows become 3.
    list.FindNumber(300);
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(list.Delete());
    EXPECT_EQ(list.List().Table()->RecordCount(), 3);
}

TEST_F(ArticleList, TheStockPageIsLoadedOnlyWhileShownOncePerArticle) {
    auto article = TmgrArticle::Instance().GetByNumber(100);
    AddCard(*article, 3, 2);
    TprsArticleList list;
    int loads = 0;
    // A null table means the page was emptied, so it is not counted as a load.
    list.Stock().OnTableReplaced = [&loads](TMemTable* table) { loads += table != nullptr ? 1 : 0; };
    // The test does the window's wiring here: a change of the current article has to reach
    // ArticleMoved() for the stock page to follow it.
    list.List().OnCurrentChanged = [&list] { list.ArticleMoved(); };
    list.Show();
    EXPECT_FALSE(list.StockLoaded());
    EXPECT_EQ(loads, 0);
    list.SetStockPageActive(true);
    EXPECT_EQ(loads, 1);
    ASSERT_NE(list.Stock().Table(), nullptr);
    EXPECT_EQ(list.Stock().Table()->RecordCount(), 1);
    // Hiding and showing the page on the same article keeps the rows already loaded, so the count
    // stays at 1.
    list.SetStockPageActive(false);
    list.SetStockPageActive(true);
    EXPECT_EQ(loads, 1);
    // With the page shown, moving to another article loads at once. Article 200 has no card, so
    // this second load brings an empty table.
    list.FindNumber(200);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(list.Stock().Table()->RecordCount(), 0);
}

TEST_F(ArticleList, ActivationReloadsTheListOnChangedArticlesAndElseTheStockPage) {
    TprsArticleList list;
    list.List().OnCurrentChanged = [&list] { list.ArticleMoved(); };
    list.Show();
    list.SetStockPageActive(true);
    // The article and the card are added past the presenter and nothing is touched. The first
    // Activate() therefore keeps the old rows: 4 articles and no stock card.
    AddArticle("Pájka", 400, 2);
    auto article = TmgrArticle::Instance().GetByNumber(100);
    AddCard(*article, 1, 2);
    list.Activate();
    EXPECT_EQ(list.List().Table()->RecordCount(), 4);
    EXPECT_EQ(list.Stock().Table()->RecordCount(), 0);

    // The clock must move past the last look, because a stamp equal to it does not count as a
    // change. 0.01 of a day is 864 seconds.
    SetNow(TDateTime(Now().Value() + 0.01));
    GetWindowsSyncer().Touch(TSyncCategory::ArticleRecords);
    list.Activate();
    // The fifth article exists already but stays out of the list, since a touch of ArticleRecords
    // reloads the stock page alone.
    EXPECT_EQ(list.List().Table()->RecordCount(), 4);
    EXPECT_EQ(list.Stock().Table()->RecordCount(), 1);

    SetNow(TDateTime(Now().Value() + 0.01));
    GetWindowsSyncer().Touch(TSyncCategory::Articles);
    list.Activate();
    EXPECT_EQ(list.List().Table()->RecordCount(), 5);
}

}  // namespace
}  // namespace tulma
