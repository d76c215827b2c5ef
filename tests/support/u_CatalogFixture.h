// The data the catalog screen tests (presenters and views) start from: one tool crib with four places, two units, two
// departments, three workers, a handful of articles and a logged-in clerk.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/u_model_Article.h"
#include "model/u_model_Worker.h"
#include "support/u_TestDatabase.h"

namespace tulma::testsupport {

// Tool crib 1 (number 10 "Hlavní"); places 1 "Neumístěno", 2 "Regál A", 3 "regál B", 4 "Skříň"; units 1
// "kus"/"ks" (counts pieces, default) and 2 "metr"/"m"; departments 1 "DIL" and 2 "SKL"; workers Novák Jan
// (7, DIL), Nováková Eva (8, SKL), Svoboda Petr (3, DIL, not valid); articles 1 "Vrták 8 mm" (number 100,
// ks), 2 "ŠROUBOVÁK plochý" (150, ks), 3 "šroub M8" (200, m), 4 "Kabel" (300, m); user 5 logged in.
class TCatalogFixture : public TTestDatabase {
protected:
    TCatalogFixture();

    // Stores a new article in the given unit through the article manager and answers it.
    std::unique_ptr<TModel_Article> AddArticle(const std::string& name, int64_t number, int32_t unitId,
                                               TArticleRegistration registration = arBulk);
    // Stores a stock card of the article in crib 1 with the total on the place.
    void AddCard(const TModel_Article& article, double total, int32_t placeId);
    int CountRows(TTableId table);
    // Makes every following commit fail when it stages its first file; RestoreCommits undoes it.
    void FailCommits();
    void RestoreCommits();
};

}  // namespace tulma::testsupport
