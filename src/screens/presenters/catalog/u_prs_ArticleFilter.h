// The article filter dialog ("Nastavení filtru", group "Filtr materiálových karet") and the material rows it
// shares with the stock card filter: shown from a TFilter_Article and written back on confirm.
#pragma once

#include <string>
#include <vector>

#include "managers/u_mgr_Article.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

namespace tulma {

// The eight material rows, in the order they are evaluated on confirm.
struct TArticleFilterRows {
    // The entries of cbType: "s evidencí jednotlivých kusů" (operand 1), "bez evidence jednotlivých kusů" (0).
    static const std::vector<std::string>& RegistrationNames();
    // The entries of cbArticleSortcd: the five sort names in code order.
    static const std::vector<std::string>& SortNames();

    TFilterRow Number{NumberOperators()};             // "Číslo": 64-bit whole numbers
    TFilterRow Name{ArticleTextOperators()};          // "Název"
    TFilterRow Manufacturer{ArticleTextOperators()};  // "Výrobce"
    TFilterRow Model{ArticleTextOperators()};         // "Model"
    TFilterRow TypeSpec{ArticleTextOperators()};      // "Typ"
    TChoiceRow Registration;                                // "Druh"
    TChoiceRow Sort;                                        // "Evidence" / "Druh evidence"
    TFilterRow Price{NumberOperators()};              // "Cena": two decimals

    // Shows the filter's conditions; none leaves every row unticked.
    void Show(const TFilter_Article* filter);
    // Writes the eight conditions into filter (an unticked row clears its condition); the note and
    // lifespan conditions are not touched. A value that is not a number raises Exception and leaves filter
    // unchanged.
    void Build(TFilter_Article& filter) const;
    bool AnyTicked() const;
};

class TprsArticleFilter {
public:
    explicit TprsArticleFilter(const TFilter_Article& filter) { Rows.Show(&filter); }

    TArticleFilterRows Rows;

    // Confirm: the eight conditions rebuilt, the lifespan condition cleared, the note condition kept.
    void Apply(TFilter_Article& filter) const;
};

}  // namespace tulma
