// What the article list and the article selection share: the window's article filter and its description,
// the catalog listing in number or name order, the current article with its detail page, the number search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_ValueList.h"
#include "managers/u_mgr_Article.h"
#include "screens/presenters/u_prs_GridColumns.h"

namespace tulma {

class TprsArticleBrowser {
public:
    // The entries of cbSort: "Číslo materiálu" (sort mode 1), "Název" (sort mode 2).
    static const std::vector<std::string>& SortNames();

    TprsArticleBrowser();
    virtual ~TprsArticleBrowser() = default;

    // "_artno" "Číslo materiálu", "_combined_nm" "Název", "uom_abbr" "MJ", "artc_type_cd" "Kusy",
    // "artc_price" "Cena"; the list adds "artc_sort_desc" "Druh evidence" and the hidden "artc_lifespan".
    static const TGridColumns& SelectionColumns();
    static const TGridColumns& ListColumns();

    // On show: a new empty filter, the list loaded in number order.
    void Show();

    // The filter the dialog edits in place; after it was confirmed call FilterChanged.
    TFilter_Article& Filter() { return *filter_; }
    // The filter's description for the memo.
    std::string FilterDescription() const { return filter_->GetDescription(); }
    // After the filter dialog was confirmed: reload without selection.
    void FilterChanged() { Reload(-1); }
    // "Zr&ušit filtr": a new empty filter, reload without selection.
    void ClearFilter();

    // Index into SortNames(); changing it reloads keeping the selection.
    int SortIndex() const { return sortIndex_; }
    void ChooseSort(int index);

    // Lists the articles again (filter, sort) and moves to the article with this id (-1 or not listed: the
    // first row); then the current article is rebuilt.
    void Reload(int32_t selectId);
    void ReloadKeepingSelection();

    TMemTable* Table() const { return table_.get(); }
    // After every move of the table's current row.
    void CursorMoved();
    const TModel_Article* Current() const { return current_.get(); }
    TValueList DetailProperties() const { return PropertiesOf(current_.get()); }

    // Moves the list to the article with this number; false on an empty list or when it is not listed.
    bool FindNumber(int64_t number);

protected:
    // Runs after every listing and after every move of the current article.
    virtual void Listed() {}
    virtual void CurrentChanged() {}

private:
    std::unique_ptr<TFilter_Article> filter_;
    int sortIndex_ = 0;
    std::unique_ptr<TMemTable> table_;
    std::unique_ptr<TModel_Article> current_;
};

// The article selection dialog ("Výběr materiálu"): the browser, and the chosen article handed back.
class TprsArticleSelection : public TprsArticleBrowser {
public:
    // Confirmed: a new copy of the current article (owned by the caller), or none on an empty list.
    std::unique_ptr<TModel_Article> Chosen() const { return CopyOwned(Current()); }
};

}  // namespace tulma
