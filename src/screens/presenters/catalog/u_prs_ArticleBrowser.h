// What the article list and the article selection share: the window's article filter and its description,
// the catalog listing in number or name order with the current article and its detail page, and the number
// search.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_ValueList.h"
#include "managers/u_mgr_Article.h"
#include "screens/presenters/common/u_prs_List.h"

namespace tulma {

class TprsArticleBrowser {
public:
    // The entries of cbSort: "Číslo materiálu" (sort mode 1), "Název" (sort mode 2).
    static const std::vector<std::string>& SortNames();

    TprsArticleBrowser();
    virtual ~TprsArticleBrowser() = default;

    // On show: a new empty filter, the list loaded in number order without selection.
    void Show();

    // The filter the filter dialog edits in place; after the dialog was confirmed call FilterChanged.
    TFilter_Article& Filter() { return *filter_; }
    // The filter's description for the memo.
    std::string FilterDescription() const { return filter_->GetDescription(); }
    // After the filter dialog was confirmed: reload without selection.
    void FilterChanged() { list_.Reload(-1); }
    // "Zr&ušit filtr": a new empty filter, reload without selection.
    void ClearFilter();

    // Index into SortNames(); changing it reloads keeping the selection.
    int SortIndex() const { return sortIndex_; }
    void ChooseSort(int index);

    // The grid's list (table, current article, reload by id, after-scroll).
    TListPresenter<TModel_Article>& List() { return list_; }
    const TModel_Article* Current() const { return list_.Current(); }
    // The detail page's properties of the current article; empty without one.
    TValueList DetailProperties() const { return PropertiesOf(list_.Current()); }

    // Moves the list to the article with this number and rebuilds the current article; false (nothing
    // moved) on an empty list or when the number is not listed.
    bool FindNumber(int64_t number);

protected:
    // Runs after every listing (a watching window notes its last-seen time).
    virtual void Listed() {}

private:
    std::unique_ptr<TFilter_Article> filter_;
    int sortIndex_ = 0;
    TListPresenter<TModel_Article> list_;
};
}  // namespace tulma
