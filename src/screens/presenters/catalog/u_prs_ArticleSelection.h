// The article selection dialog ("Výběr materiálu") through which other screens pick an article: the
// article browser, and the chosen article handed back.
//
// Use: TprsArticleSelection selection; selection.Show(); bind the grid to selection.List(); the filter
// button runs the article filter dialog on selection.Filter() and then FilterChanged(); on "&Vybrat" take
// selection.Chosen().
#pragma once

#include <memory>

#include "screens/presenters/catalog/u_prs_ArticleBrowser.h"

namespace tulma {

class TprsArticleSelection : public TprsArticleBrowser {
public:
    // Confirmed: a new copy of the current article (owned by the caller), or none on an empty list.
    std::unique_ptr<TModel_Article> Chosen() const { return CopyOwned(Current()); }
};

}  // namespace tulma
