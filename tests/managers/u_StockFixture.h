// The data the stock manager tests start from (two tool cribs with their places, two units, a logged-in
// clerk) and the checks they share: a snapshot of every table and index, and a commit that fails.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "model/u_model_Article.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

// Tool cribs 1 (number 10) and 2 (number 20); places 1 "Neumístěno" and 2 "Regál A" in crib 1, 3
// "Neumístěno" and 4 "Regál B" in crib 2; units 1 "kus"/"ks" and 2 "metr"/"m"; user 5 "sklad" logged in.
class TStockFixture : public TTestDatabase {
protected:
    TStockFixture();

    // Stores a new article through the article manager (next id and number) and answers it.
    std::unique_ptr<TModel_Article> AddArticle(const std::string& name, TArticleRegistration registration,
                                               int64_t number = 0);
    // Stores a stock card with the given total (all of it available) through the stock card manager.
    void AddCard(int32_t toolCribId, const TModel_Article& article, double total, int32_t placeId);

    // The message of the EVELDException action raises; "" when it raises none (any other error escapes).
    static std::string MessageOf(const std::function<void()>& action);
    // The message of the plain Exception (not an EVELDException) action raises; "" when it raises none.
    static std::string PlainMessageOf(const std::function<void()>& action);

    // Every row of every table in memory and the entries of the two article indexes, as text.
    std::string Snapshot();
    // Makes every following commit fail when it stages its first file.
    void FailCommits();
};

}  // namespace tulma::testsupport
