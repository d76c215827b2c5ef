// The article list and selection: filter, listing, current article, number search.
#include "screens/presenters/catalog/u_prs_ArticleBrowser.h"

namespace tulma {

const std::vector<std::string>& TprsArticleBrowser::SortNames() {
    static const std::vector<std::string> names = {"Číslo materiálu", "Název"};
    return names;
}

// The query lambda reads *filter_ and sortIndex_ at each reload, so a replaced filter takes effect
// without telling list_. Because both lambdas belong to list_, every reload passes through here
// and ends in Listed().
TprsArticleBrowser::TprsArticleBrowser()
    : filter_(std::make_unique<TFilter_Article>()),
      list_(
          "artc_id",
          [this] {
              // sortIndex_ counts from 0 and the sort mode from 1: index 1 (name) asks for mode 2.
              auto table = TmgrArticle::Instance().List(*filter_, sortIndex_ + 1);
              Listed();
              return table;
          },
          [](const TMemTable& table) { return TmgrArticle::Instance().ReadRow(table); }) {}

void TprsArticleBrowser::Show() {
    filter_ = std::make_unique<TFilter_Article>();
    sortIndex_ = 0;
    list_.Reload(-1);
}

void TprsArticleBrowser::ClearFilter() {
    filter_ = std::make_unique<TFilter_Article>();
    list_.Reload(-1);
}

void TprsArticleBrowser::ChooseSort(int index) {
    // An index other than 1, such as -1 for no choice, falls back to number order.
    sortIndex_ = index == 1 ? 1 : 0;
    list_.ReloadKeepingSelection();
}

bool TprsArticleBrowser::FindNumber(int64_t number) {
    // The empty test comes first, so the table is dereferenced only for a list with rows.
    if (list_.IsEmpty() || !TmgrArticle::Instance().LocateNumber(*list_.Table(), number)) return false;
    list_.AfterScroll();
    return true;
}

}  // namespace tulma
