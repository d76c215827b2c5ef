// The article list and selection: filter, listing, current article, number search.
#include "screens/presenters/u_prs_ArticleBrowser.h"

namespace tulma {

const std::vector<std::string>& TprsArticleBrowser::SortNames() {
    static const std::vector<std::string> names = {"Číslo materiálu", "Název"};
    return names;
}

// Filter and table exist from the start, so Filter(), FilterDescription() and Table() can be used
// before Show.
TprsArticleBrowser::TprsArticleBrowser()
    : filter_(std::make_unique<TFilter_Article>()), table_(std::make_unique<TMemTable>()) {}

const TGridColumns& TprsArticleBrowser::SelectionColumns() {
    static const TGridColumns columns = {
        {"_artno", "Číslo materiálu"}, {"_combined_nm", "Název"}, {"uom_abbr", "MJ"},
        {"artc_type_cd", "Kusy"},      {"artc_price", "Cena"},
    };
    return columns;
}

const TGridColumns& TprsArticleBrowser::ListColumns() {
    // Built once from a copy of the selection columns, so a column added there appears in the list
    // as well.
    static const TGridColumns columns = [] {
        TGridColumns list = SelectionColumns();
        list.push_back({"artc_sort_desc", "Druh evidence"});
        list.push_back({"artc_lifespan", "Životnost", false});
        return list;
    }();
    return columns;
}

void TprsArticleBrowser::Show() {
    filter_ = std::make_unique<TFilter_Article>();
    // Show also returns to number order, whereas ClearFilter keeps the chosen sort.
    sortIndex_ = 0;
    Reload(-1);
}

void TprsArticleBrowser::ClearFilter() {
    filter_ = std::make_unique<TFilter_Article>();
    Reload(-1);
}

void TprsArticleBrowser::ChooseSort(int index) {
    // An index other than 1, including -1, falls back to number order. Reload adds 1 to get the
    // manager's sort mode, so index 0 lists in mode 1.
    sortIndex_ = index == 1 ? 1 : 0;
    ReloadKeepingSelection();
}

void TprsArticleBrowser::Reload(int32_t selectId) {
    // The new list replaces the old one only once it exists, so a failed reload keeps what was shown.
    table_ = TmgrArticle::Instance().List(*filter_, sortIndex_ + 1);
    // Listed runs before the row is positioned, while current_ still holds the article from the
    // previous list.
    Listed();
    // An id that is not listed, such as -1, falls back to the first row.
    if (!table_->IsEmpty() && !table_->Locate("artc_id", TLocateValue{int64_t{selectId}})) table_->First();
    CursorMoved();
}

void TprsArticleBrowser::ReloadKeepingSelection() { Reload(current_ ? current_->Id : -1); }

void TprsArticleBrowser::CursorMoved() {
    // The old article is dropped first, so if reading the row raises, no article is current
    // instead of one that no longer matches the table.
    current_.reset();
    current_ = TmgrArticle::Instance().ReadRow(*table_);
    CurrentChanged();
}

bool TprsArticleBrowser::FindNumber(int64_t number) {
    // LocateNumber works on the table alone, so a hit needs CursorMoved to rebuild the current
    // article; a miss skips that and keeps it.
    if (table_->IsEmpty() || !TmgrArticle::Instance().LocateNumber(*table_, number)) return false;
    CursorMoved();
    return true;
}

}  // namespace tulma
