/*
 * Drives the stock card screen: a list of cards under a filter, and below it pages with the
 * pieces, storage, vouchers, loans and discards of the current card. A change of crib, sort or
 * filter ends in ReloadRecords, which swaps in a fresh table and calls ReadCurrentCard; that drops
 * the page data and fills just the page shown, while the others wait for ShowPage. Create must run
 * first, and Show then makes the filter without which nothing is listed. Time stamps per category
 * let Activate skip what has not changed since it was read, and actions report their own changes
 * through Touch.
 */
#include "screens/presenters/stockcard/u_prs_ArticleRecordList.h"

#include <algorithm>

#include "foundation/u_Clock.h"
#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "screens/presenters/common/u_CardConventions.h"

namespace tulma {

namespace {

constexpr const char* kNoCard = "Není vybrána skladová karta pro provedení operace.";
constexpr const char* kAllCribs = "* vše *";
// A listing condition no row passes: the pages of no card are the listings' empty tables.
constexpr int32_t kNoRow = -2;

// The id of the row the table stands on, or -1 for an empty table; Locate takes the same -1 as "no
// row to look for".
int CurrentRowId(const TMemTable& table, const char* field) {
    return table.IsEmpty() ? -1 : table.FieldByName(field).AsInteger();
}

void Locate(TMemTable& table, const char* field, int32_t id) {
    if (id != -1 && !table.IsEmpty()) table.Locate(field, TLocateValue(int64_t{id}));
}

}  // namespace

// --- Life cycle --------------------------------------------------------------------------------------------

TprsArticleRecordList::TprsArticleRecordList(TStockCardDialogs& dialogs, TStockCardSync sync)
    : dialogs_(dialogs), sync_(std::move(sync)) {}

TprsArticleRecordList::~TprsArticleRecordList() = default;

// Sets the screen back to its starting state without reading any cards. The stamps start at the
// present time, so changes made before that do not count as news. Since filter_ is reset, crib and
// sort choices made before Show are only remembered.
void TprsArticleRecordList::Create() {
    stamps_.fill(dmCommon().CurrentDateTime());
    cribs_.clear();
    cribNames_.clear();
    TmgrToolCrib& cribs = TmgrToolCrib::Instance();
    std::unique_ptr<TMemTable> table = cribs.List();
    for (table->First(); !table->Eof(); table->Next()) {
        cribs_.push_back(cribs.ReadRow(*table));
        cribNames_.push_back(cribs_.back()->ToString());
    }
    // With two or more cribs, an entry without a crib goes in front of both lists, which must stay
    // parallel because one index serves both. For three cribs the indexes are 0 for all of them
    // and 1 to 3 for each one. A single crib gets no such entry and is itself index 0.
    if (cribs_.size() > 1) {
        cribs_.insert(cribs_.begin(), nullptr);
        cribNames_.insert(cribNames_.begin(), kAllCribs);
    }
    cribIndex_ = 0;
    sortIndex_ = 0;
    pieceStateIndex_ = 0;
    page_ = TStockCardPage::Vouchers;
    filter_.reset();
}

void TprsArticleRecordList::Show() {
    filter_ = std::make_unique<TFilter_ArticleRecord>();
    filter_->ToolCribId = ChosenToolCribId();
    ReloadRecords(-1);
}

void TprsArticleRecordList::Activate() {
    // Before Show has loaded the list there is nothing to compare or refresh.
    if (!records_) return;
    TDateTime& articles = stamps_[stArticles];
    TDateTime& records = stamps_[stRecords];
    // All five categories are asked before anything is decided, so that a change in one does not
    // keep another from being checked.
    const bool articlesChanged = sync_.HasChanged(TSyncCategory::Articles, articles);
    const bool recordsChanged = sync_.HasChanged(TSyncCategory::ArticleRecords, records);
    const bool piecesChanged = sync_.HasChanged(TSyncCategory::Pieces, stamps_[stPieces]);
    const bool storageChanged = sync_.HasChanged(TSyncCategory::Storage, stamps_[stStorage]);
    const bool placesChanged = sync_.HasChanged(TSyncCategory::StoragePlaces, stamps_[stPlaces]);
    // A reload of the cards also refills the page shown and marks the others as not loaded, so the
    // checks for single pages below are not needed after it.
    if (articlesChanged || recordsChanged) {
        ReloadRecords(CurrentCardId());
        return;
    }
    if (piecesChanged && PageLoaded(TStockCardPage::Pieces)) LoadPieces(piece_ ? piece_->Id : -1);
    if ((storageChanged || placesChanged) && PageLoaded(TStockCardPage::Storage))
        LoadStorage(CurrentRowId(*storage_, "stor_id"));
}

// Brings the screen up to date after changes in the given categories, disturbing it as little as
// possible: rows are edited in place where they can be, and only the page shown is read at once.
void TprsArticleRecordList::FollowOtherDesks(const std::vector<TSyncCategory>& categories) {
    if (!records_ || !filter_) return;
    const auto changed = [&categories](std::initializer_list<TSyncCategory> any) {
        return std::any_of(any.begin(), any.end(), [&categories](TSyncCategory category) {
            return std::find(categories.begin(), categories.end(), category) != categories.end();
        });
    };
    // Which category each page with rows of its own shows.
    const auto pageChanged = [&changed](TStockCardPage page) {
        switch (page) {
            case TStockCardPage::Pieces: return changed({TSyncCategory::Pieces});
            case TStockCardPage::Storage: return changed({TSyncCategory::Storage, TSyncCategory::StoragePlaces});
            case TStockCardPage::Vouchers:
            case TStockCardPage::Loans:
            case TStockCardPage::Discards: return changed({TSyncCategory::Vouchers});
            default: return false;
        }
    };
    try {
        // Both ids are taken before anything is refreshed, because ClearPages drops the piece and
        // the loan from which the row id may come.
        const int32_t keepCard = CurrentCardId();
        const int32_t keepRow = CurrentPageRowId();
        const bool cardChanged =
            changed({TSyncCategory::Articles, TSyncCategory::ArticleRecords}) && RefreshRecordsInPlace();
        // True when the whole list was replaced or the current row has new values. The page row is
        // kept only if the same card is still current, since a row id of another card means
        // nothing here.
        if (cardChanged) {
            card_ = TmgrArticleRecord::Instance().ReadRow(*records_);
            ClearPages();
            FillPage(page_, card_ && card_->Id == keepCard ? keepRow : -1);
            return;
        }
        // Loaded pages that show a changed category are only marked, and ShowPage reads them when
        // the user opens them. The page on screen is filled right away, which marks it as loaded
        // again.
        for (size_t page = 0; page < loaded_.size(); ++page)
            if (loaded_[page] && pageChanged(static_cast<TStockCardPage>(page))) loaded_[page] = false;
        if (pageChanged(page_)) FillPage(page_, keepRow);
    } catch (const std::exception&) {
        // What is shown stays; the next activation or refresh reads it again.
    }
}

// Returns true when the current card has to be read again. The fresh listing is compared with the
// one shown: the same ids in the same order allow single rows to be edited, anything else replaces
// the table.
bool TprsArticleRecordList::RefreshRecordsInPlace() {
    std::unique_ptr<TMemTable> fresh = TmgrArticleRecord::Instance().List(*filter_, sortIndex_ == 1 ? 2 : 1);
    minimums_ = TmgrArticleMinimum::Instance().MinimumsByCard();
    stamps_[stArticles] = stamps_[stRecords] = dmCommon().CurrentDateTime();
    const int idField = records_->FieldByName("artr_id").Index();
    // Order counts as well as content: ids 5, 8, 9 against 5, 9, 8 are not the same, because row
    // numbers are used below to pair old and new rows.
    bool same = fresh->RecordCount() == records_->RecordCount() && fresh->FieldCount() == records_->FieldCount();
    for (int row = 1; same && row <= fresh->RecordCount(); ++row)
        same = fresh->AsInt64At(row, idField) == records_->AsInt64At(row, idField);
    if (!same) {
        Locate(*fresh, "artr_id", CurrentCardId());
        Replace(TStockCardList::Records, records_, std::move(fresh));
        return true;
    }
    const int current = records_->RecNo();
    bool currentChanged = false;
    for (int row = 1; row <= fresh->RecordCount(); ++row) {
        bool equal = true;
        // Null is compared separately from the text, so a value that turned from null to empty
        // still counts as a change.
        for (int field = 0; equal && field < fresh->FieldCount(); ++field)
            equal = fresh->IsNullAt(row, field) == records_->IsNullAt(row, field) &&
                    fresh->AsStringAt(row, field) == records_->AsStringAt(row, field);
        if (equal) continue;
        currentChanged = currentChanged || row == current;
        records_->SetRecNo(row);
        records_->Edit();
        try {
            // All fields are cleared before the new row is assigned, so no old value can remain in
            // a field that the assignment leaves alone.
            for (int field = 0; field < records_->FieldCount(); ++field) records_->Fields(field).Clear();
            records_->AssignPendingFrom(*fresh, row - 1);
            records_->Post();
        } catch (...) {
            // Ends the edit that was begun, so the table is not left in the middle of a row; the
            // exception then goes on to the caller.
            records_->Cancel();
            throw;
        }
    }
    // The edits moved the table from row to row, so it is put back on the row the user had. An
    // empty table has no such row.
    if (current > 0) records_->SetRecNo(current);
    // Also a changed minimum alone recolours the rows.
    if (OnListEdited) OnListEdited(TStockCardList::Records);
    return currentChanged;
}

// The id of the chosen row on the page shown, in the form that FillPage takes it, or -1 when the
// page has no rows of its own or nothing is read yet.
int32_t TprsArticleRecordList::CurrentPageRowId() const {
    switch (page_) {
        case TStockCardPage::Pieces: return piece_ ? piece_->Id : -1;
        case TStockCardPage::Storage: return storage_ ? CurrentRowId(*storage_, "stor_id") : -1;
        case TStockCardPage::Vouchers: return vouchers_ ? CurrentRowId(*vouchers_, "vouc_id") : -1;
        case TStockCardPage::Loans: return loan_ ? loan_->Id : -1;
        case TStockCardPage::Discards: return discards_ ? CurrentRowId(*discards_, "vouc_id") : -1;
        default: return -1;
    }
}

const TModel_ToolCrib* TprsArticleRecordList::ChosenToolCrib() const {
    return cribs_.empty() ? nullptr : cribs_[static_cast<size_t>(cribIndex_)].get();
}

// -1 stands for all cribs and also results when there are no cribs at all; it goes into the card
// filter in this form.
int32_t TprsArticleRecordList::ChosenToolCribId() const {
    const TModel_ToolCrib* crib = ChosenToolCrib();
    return crib != nullptr ? crib->Id : -1;
}

// After the swap the old table is held by the parameter, so it still exists while OnListReplaced
// runs and a listener can let go of it there. The version is raised first, so the listener already
// sees the new number.
void TprsArticleRecordList::Replace(TStockCardList list, std::unique_ptr<TMemTable>& slot,
                                    std::unique_ptr<TMemTable> fresh) {
    slot.swap(fresh);
    ++versions_[static_cast<size_t>(list)];
    if (OnListReplaced) OnListReplaced(list);
}

void TprsArticleRecordList::Touch(std::initializer_list<TSyncCategory> categories) {
    // The callback is optional; without it no change is reported.
    if (!sync_.Touch) return;
    for (TSyncCategory category : categories) sync_.Touch(category);
}

// --- Top panel ---------------------------------------------------------------------------------------------

void TprsArticleRecordList::SelectToolCrib(int index) {
    if (index < 0 || index >= static_cast<int>(cribs_.size())) return;
    cribIndex_ = index;
    // Before Show only the index is kept, and Show puts the crib into the new filter. Choosing the
    // crib already in the filter does not read the list again.
    if (!filter_ || filter_->ToolCribId == ChosenToolCribId()) return;
    filter_->ToolCribId = ChosenToolCribId();
    ReloadRecords(CurrentCardId());
}

void TprsArticleRecordList::SelectSort(int index) {
    if (index < 0 || index > 1) return;
    sortIndex_ = index;
    if (filter_) ReloadRecords(CurrentCardId());
}

// Finds a card by a typed number or a scanned label. A piece label needs two steps: first its
// article among the listed cards, then the piece within that card; if the second fails, the result
// is NotFound although the card has become current.
TEntryColour TprsArticleRecordList::FindNumber(std::string_view numberText) {
    const TScanCode code = ParseScanCode(numberText);
    foundPiece_ = false;
    const std::string refused = RefusedScanMessage(code, {TScanKind::Article, TScanKind::Piece});
    if (!refused.empty()) {
        ShowWarning(refused);
        return findColour_ = TEntryColour::NotFound;
    }
    // With nothing listed there is nothing to search, and the field keeps the colour it had.
    if (!records_ || records_->IsEmpty()) return findColour_;
    const std::optional<int64_t> number =
        code.Kind == TScanKind::None ? TryParseWhole(numberText) : std::optional<int64_t>(code.ArticleNumber);
    bool found = number && TmgrArticleRecord::Instance().LocateNumber(*records_, *number);
    if (found) {
        ReadCurrentCard();
        if (code.Kind == TScanKind::Piece) foundPiece_ = found = SelectPieceNumber(code.PieceNumber);
    }
    findColour_ = found ? TEntryColour::Found : TEntryColour::NotFound;
    return findColour_;
}

// Makes the given card current, changing the chosen crib first if it is another one. When all
// cribs are chosen no change is needed. The rest of the filter stays in force, so a card it hides
// is not found and the result is false.
bool TprsArticleRecordList::FindCard(int32_t cardId, int32_t toolCribId) {
    if (!records_) return false;
    const int32_t chosen = ChosenToolCribId();
    if (chosen != -1 && chosen != toolCribId) {
        for (size_t i = 0; i < cribs_.size(); ++i)
            if (cribs_[i] && cribs_[i]->Id == toolCribId) SelectToolCrib(static_cast<int>(i));
    }
    if (records_->IsEmpty() || !records_->Locate("artr_id", TLocateValue(int64_t{cardId}))) return false;
    ReadCurrentCard();
    return true;
}

// Opens the pieces page on the piece with this number. The page is loaded even when there is no
// such piece, so that it matches the current card.
bool TprsArticleRecordList::SelectPieceNumber(int32_t number) {
    page_ = TStockCardPage::Pieces;
    std::unique_ptr<TModel_Piece> wanted =
        PiecesVisible() ? TmgrPiece::Instance().FindByNumber(card_->Article()->Id, number) : nullptr;
    // The search goes by article alone, so it can find a piece held in another crib; that one does
    // not belong to this card.
    if (wanted && wanted->ToolCribId != card_->ToolCribId) wanted.reset();
    // A state filter that would hide the piece is set back to all. With filter index 2 and a piece
    // in state 4 the index becomes 0; with a piece in state 2 it stays.
    if (wanted && pieceStateIndex_ != 0 && static_cast<int>(wanted->State) != pieceStateIndex_) pieceStateIndex_ = 0;
    LoadPieces(wanted ? wanted->Id : -1);
    loaded_[static_cast<size_t>(TStockCardPage::Pieces)] = true;
    return wanted && piece_ && piece_->Id == wanted->Id;
}

std::string TprsArticleRecordList::RecordsFilterText() const { return filter_ ? filter_->GetDescription() : ""; }

std::string TprsArticleRecordList::ArticlesFilterText() const {
    return filter_ && filter_->ArticleFilter() ? filter_->ArticleFilter()->GetDescription() : "";
}

std::string TprsArticleRecordList::CartToolCribText() const {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetByUser(StockCardUserId());
    if (!cart) return {};
    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(cart->ToolCribId);
    return crib ? FormatToolCribNo(crib->Number) : std::string();
}

std::string TprsArticleRecordList::CartCountText() const {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetByUser(StockCardUserId());
    const int count = cart ? TmgrCart::Instance().CountItems(cart->Id) : 0;
    // No cart and a cart without items read the same.
    return count == 0 ? "je prázdný" : CzechCount(count, "položka", "položky", "položek");
}

// --- Stock card list ---------------------------------------------------------------------------------------

void TprsArticleRecordList::ReloadRecords(int32_t keepCardId) {
    // The listing knows sort modes 1 and 2, while the sort index is 0 or 1. Everything is read
    // into locals first, so a failing query leaves the table on screen untouched.
    std::unique_ptr<TMemTable> fresh = TmgrArticleRecord::Instance().List(*filter_, sortIndex_ == 1 ? 2 : 1);
    minimums_ = TmgrArticleMinimum::Instance().MinimumsByCard();
    // The cards also show article data, so one reading brings both categories up to date and the
    // next Activate does not repeat it.
    stamps_[stArticles] = stamps_[stRecords] = dmCommon().CurrentDateTime();
    // The kept card is located in the new table before the swap, so listeners find the table
    // already on the right row.
    Locate(*fresh, "artr_id", keepCardId);
    Replace(TStockCardList::Records, records_, std::move(fresh));
    ReadCurrentCard();
}

// For use after an action: a failing reload must not look like a failure of the action itself, so
// the exception ends here.
void TprsArticleRecordList::ReloadAfterAction() {
    try {
        ReloadRecords(CurrentCardId());
    } catch (const std::exception&) {
        // The list keeps what it showed; the next refresh reads it again.
    }
}

// Updates only the rows of the given articles and falls back to a full reload at the first one
// that cannot be done in place. With articles 7 and 9, a refusal for 7 means 9 is not tried. An
// empty list only reads the current card again.
void TprsArticleRecordList::RefreshCardsAfterAction(const std::vector<int32_t>& articleIds) {
    try {
        TmgrArticleRecord& cards = TmgrArticleRecord::Instance();
        const int sortMode = sortIndex_ == 1 ? 2 : 1;
        bool inPlace = records_ != nullptr;
        for (size_t i = 0; inPlace && i < articleIds.size(); ++i)
            inPlace = cards.RefreshListedCards(*records_, *filter_, sortMode, articleIds[i]);
        if (!inPlace) {
            ReloadRecords(CurrentCardId());
            return;
        }
        stamps_[stArticles] = stamps_[stRecords] = dmCommon().CurrentDateTime();
        if (OnListEdited) OnListEdited(TStockCardList::Records);
        ReadCurrentCard();
    } catch (const std::exception&) {
        // A row half brought up to date is read again with the whole list.
        ReloadAfterAction();
    }
}

void TprsArticleRecordList::RefreshRecords() {
    if (filter_) ReloadRecords(CurrentCardId());
}

void TprsArticleRecordList::SetCurrentRecord(int recNo) {
    if (!records_ || records_->IsEmpty()) return;
    // Record numbers start at 1, so a list of 20 cards takes 1 to 20.
    if (recNo < 1 || recNo > records_->RecordCount()) return;
    records_->SetRecNo(recNo);
    // The grid moves the table itself before it reports the row: the card, not the row, says what is shown.
    if (card_ && card_->Id == records_->FieldByName("artr_id").AsInteger()) return;
    ReadCurrentCard();
}

// Takes the card from the table's current row and starts its pages afresh. records_ must be
// loaded. The row to keep has to be read before ClearPages, which resets piece_ and loan_.
void TprsArticleRecordList::ReadCurrentCard() {
    // The same card read again (after an action or a refresh) keeps the row chosen on the page shown.
    const int32_t previousCard = CurrentCardId();
    int32_t keepRow = -1;
    switch (page_) {
        case TStockCardPage::Pieces: keepRow = piece_ ? piece_->Id : -1; break;
        case TStockCardPage::Storage: keepRow = storage_ ? CurrentRowId(*storage_, "stor_id") : -1; break;
        case TStockCardPage::Loans: keepRow = loan_ ? loan_->Id : -1; break;
        default: break;
    }
    card_ = TmgrArticleRecord::Instance().ReadRow(*records_);
    ClearPages();
    FillPage(page_, card_ && card_->Id == previousCard ? keepRow : -1);
}

// Marks the pages as not loaded but leaves their tables in place until the next load replaces
// them.
void TprsArticleRecordList::ClearPages() {
    loaded_.fill(false);
    piece_.reset();
    loan_.reset();
}

void TprsArticleRecordList::ShowPage(TStockCardPage page) {
    page_ = page;
    if (!PageLoaded(page)) FillPage(page);
}

// Loads one page for the current card and tries to stay on the given row. The page is marked as
// loaded only afterwards, so a load that throws after ClearPages is tried again by the next
// ShowPage.
void TprsArticleRecordList::FillPage(TStockCardPage page, int32_t keepRowId) {
    switch (page) {
        case TStockCardPage::Pieces: LoadPieces(keepRowId); break;
        case TStockCardPage::Storage: LoadStorage(keepRowId); break;
        case TStockCardPage::Vouchers: LoadVouchers(keepRowId); break;
        case TStockCardPage::Loans: LoadLoans(keepRowId); break;
        case TStockCardPage::Discards: LoadDiscards(keepRowId); break;
        default: break;  // the filter, article and amounts pages read the card itself
    }
    loaded_[static_cast<size_t>(page)] = true;
}

bool TprsArticleRecordList::NeedCard() const {
    if (card_) return true;
    ShowErrorMessage(kNoCard, false);
    return false;
}

// --- Pages -------------------------------------------------------------------------------------------------

TValueList TprsArticleRecordList::ArticleDetail() const { return PropertiesOf(card_ ? card_->Article() : nullptr); }

TStockCardAmounts TprsArticleRecordList::Amounts() const {
    TStockCardAmounts amounts;
    // Without a card the texts stay at their defaults and there are no slices.
    if (!card_) return amounts;
    amounts.Total = AmountText(card_->TotalAmount);
    amounts.InCrib = AmountText(card_->InCribAmount());
    amounts.Available = AmountText(card_->AvailableAmount);
    amounts.InCarts = AmountText(card_->CartAmount);
    amounts.Lent = AmountText(card_->LentAmount());
    const TModel_Article* article = card_->Article();
    if (article != nullptr && article->UnitOfMeasure() != nullptr) amounts.Unit = article->UnitOfMeasure()->Abbreviation;
    const std::array<TStockCardAmounts::TSlice, 3> slices{{
        {"K dispozici", card_->AvailableAmount, TCellColour::LightGreen},
        {"V košíku", card_->CartAmount, TCellColour::None},
        {"Zapůjčeno", card_->LentAmount(), TCellColour::LightRed},
    }};
    // Amounts of zero get no slice: 6 available, 0 in carts and 4 lent give two slices.
    for (const auto& slice : slices)
        if (!SameAmount(slice.Value, 0)) amounts.Slices.push_back(slice);
    return amounts;
}

bool TprsArticleRecordList::PiecesVisible() const {
    return card_ && card_->Article() != nullptr && card_->Article()->Registration == arPieces;
}

bool TprsArticleRecordList::PieceExpiryColumnVisible() const { return card_ && PiecesCarryExpiry(card_->Article()); }

// The position in this list is the state's number, with 0 for all states. LoadPieces casts the
// index straight to TPieceState, so the order here must match that enumeration.
std::vector<std::string> TprsArticleRecordList::PieceStateFilterNames() {
    std::vector<std::string> names{kAllCribs};
    for (int state = 1; state <= 5; ++state)
        names.push_back(TModel_Piece::PieceStateName(static_cast<TPieceState>(state)));
    return names;
}

void TprsArticleRecordList::SelectPieceStateFilter(int index) {
    if (index < 0 || index > 5) return;
    pieceStateIndex_ = index;
    // Another state filter makes a new selection, so no former piece is looked for.
    LoadPieces(-1);
    loaded_[static_cast<size_t>(TStockCardPage::Pieces)] = true;
}

void TprsArticleRecordList::LoadPieces(int32_t keepPieceId) {
    TFilter_Piece filter;
    // Without a card the query still runs, with an id that matches nothing. It is not -1, because
    // that means all cribs in the card filter.
    filter.ArticleId = card_ ? card_->Article()->Id : kNoRow;
    filter.ToolCribId = card_ ? card_->ToolCribId : kNoRow;
    filter.State = static_cast<TPieceState>(pieceStateIndex_);
    std::unique_ptr<TMemTable> fresh = TmgrPiece::Instance().List(filter);
    stamps_[stPieces] = dmCommon().CurrentDateTime();
    Locate(*fresh, "pice_id", keepPieceId);
    Replace(TStockCardList::Pieces, pieces_, std::move(fresh));
    ReadCurrentPiece();
}

void TprsArticleRecordList::RefreshPieces() {
    LoadPieces(piece_ ? piece_->Id : -1);
    loaded_[static_cast<size_t>(TStockCardPage::Pieces)] = true;
}

void TprsArticleRecordList::SetCurrentPiece(int recNo) {
    if (!pieces_ || recNo < 1 || recNo > pieces_->RecordCount()) return;
    pieces_->SetRecNo(recNo);
    ReadCurrentPiece();
}

// Needs a loaded table: LoadPieces has just put one in place, and SetCurrentPiece checks for it.
void TprsArticleRecordList::ReadCurrentPiece() { piece_ = TmgrPiece::Instance().ReadRow(*pieces_); }

std::string TprsArticleRecordList::PieceStatePicture() const {
    return piece_ ? TModel_Piece::PieceStatePicture(piece_->State) : std::string();
}

std::string TprsArticleRecordList::PieceStateName() const {
    return piece_ ? TModel_Piece::PieceStateName(piece_->State) : std::string();
}

void TprsArticleRecordList::LoadStorage(int32_t keepStorageId) {
    TFilter_Storage filter;
    filter.ToolCribId = card_ ? card_->ToolCribId : kNoRow;
    filter.ArticleId = card_ ? card_->Article()->Id : kNoRow;
    std::unique_ptr<TMemTable> fresh = TmgrStorage::Instance().List(filter);
    // The rows depend on the stored amounts and on the places, so both stamps are renewed
    // together, just as Activate reloads this page for either of them.
    stamps_[stStorage] = stamps_[stPlaces] = dmCommon().CurrentDateTime();
    Locate(*fresh, "stor_id", keepStorageId);
    Replace(TStockCardList::Storage, storage_, std::move(fresh));
}

void TprsArticleRecordList::RefreshStorage() {
    LoadStorage(storage_ ? CurrentRowId(*storage_, "stor_id") : -1);
    loaded_[static_cast<size_t>(TStockCardPage::Storage)] = true;
}

void TprsArticleRecordList::SetCurrentStorage(int recNo) {
    if (storage_ && recNo >= 1 && recNo <= storage_->RecordCount()) storage_->SetRecNo(recNo);
}

void TprsArticleRecordList::LoadVouchers(int32_t keepVoucherId) {
    TFilter_Voucher filter;
    filter.ToolCribId = card_ ? card_->ToolCribId : kNoRow;
    filter.ArticleId = card_ ? card_->Article()->Id : kNoRow;
    std::unique_ptr<TMemTable> fresh = TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest);
    Locate(*fresh, "vouc_id", keepVoucherId);
    Replace(TStockCardList::Vouchers, vouchers_, std::move(fresh));
}

void TprsArticleRecordList::LoadLoans(int32_t keepVoucherId) {
    TFilter_Voucher filter;
    filter.ToolCribId = card_ ? card_->ToolCribId : kNoRow;
    filter.ArticleId = card_ ? card_->Article()->Id : kNoRow;
    // Both loan types are listed, and the condition on the return date leaves only loans not yet
    // returned.
    filter.AddType(vtShortTermLoan);
    filter.AddType(vtLongTermLoan);
    filter.SetReturnDateCriterion(std::make_unique<TExpression>(TExpressionOperator::NotGiven()));
    std::unique_ptr<TMemTable> fresh = TmgrVoucher::Instance().GetVoucherListing(filter, vloSystemId);
    Locate(*fresh, "vouc_id", keepVoucherId);
    Replace(TStockCardList::Loans, loans_, std::move(fresh));
    ReadCurrentLoan();
}

void TprsArticleRecordList::RefreshLoans() {
    LoadLoans(loan_ ? loan_->Id : -1);
    loaded_[static_cast<size_t>(TStockCardPage::Loans)] = true;
}

// Moving the table is not enough: loan_ is a separate object read from the row, and
// CurrentPageRowId and RefreshLoans take the id from it.
void TprsArticleRecordList::SetCurrentLoan(int recNo) {
    if (!loans_ || recNo < 1 || recNo > loans_->RecordCount()) return;
    loans_->SetRecNo(recNo);
    ReadCurrentLoan();
}

void TprsArticleRecordList::ReadCurrentLoan() { loan_ = TmgrVoucher::Instance().VoucherFromRow(*loans_); }

void TprsArticleRecordList::LoadDiscards(int32_t keepVoucherId) {
    TFilter_Voucher filter;
    filter.ToolCribId = card_ ? card_->ToolCribId : kNoRow;
    filter.ArticleId = card_ ? card_->Article()->Id : kNoRow;
    filter.AddType(vtDiscard);
    std::unique_ptr<TMemTable> fresh = TmgrVoucher::Instance().GetDiscardListing(filter, vloDateNewest);
    Locate(*fresh, "vouc_id", keepVoucherId);
    Replace(TStockCardList::Discards, discards_, std::move(fresh));
}

// --- New card, article ------------------------------------------------------------------------------------

void TprsArticleRecordList::RecordAdd() {
    std::optional<TNewStockCard> created = dialogs_.NewStockCard(ChosenToolCrib());
    if (!created || !created->Card) return;
    TModel_ArticleRecord& card = *created->Card;
    // A new card has nothing in carts and nothing lent, so its whole stock is available.
    card.AvailableAmount = card.TotalAmount;
    try {
        TmgrArticleRecord::Instance().Insert(card, created->PlaceId);
        // Reported right after the insert, so other users of the category learn of the card even
        // if storing its minimum fails below.
        Touch({TSyncCategory::ArticleRecords});
        // The dialog took only a minimum that can be stored; blank texts leave the card without one.
        if (!IsBlank(created->Minimum.Minimum)) StoreMinimumTexts(card.Id, created->Minimum);
        if (!SameAmount(card.TotalAmount, 0)) Touch({TSyncCategory::Storage});
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
    try {
        // An id other than -1 means the card was inserted, and the list then opens on it, also
        // when a later step failed. Otherwise the former card stays current.
        ReloadRecords(card.Id != -1 ? card.Id : CurrentCardId());
    } catch (const std::exception&) {
        // As after every action: the list keeps what it showed.
    }
}

void TprsArticleRecordList::ArticleUpdate() {
    if (!NeedCard()) return;
    // The dialog works on a copy, so cancelling leaves the current card as it was.
    std::unique_ptr<TModel_Article> article = CopyOwned(card_->Article());
    // After a failed update the dialog opens again on the same copy with the user's entries. The
    // loop ends on success or when the dialog is cancelled.
    while (dialogs_.EditArticle(*article)) {
        try {
            TmgrArticle::Instance().Update(*article);
            Touch({TSyncCategory::Articles});
            break;
        } catch (const std::exception& error) {
            ShowStockCardFailure(kStockCardChangeFailed, error);
        }
    }
    ReloadAfterAction();
}

// --- Pieces -----------------------------------------------------------------------------------------------

void TprsArticleRecordList::PieceEdit() {
    if (!piece_) return;
    std::unique_ptr<TModel_Piece> piece = CopyOwned(piece_.get());
    // The expiry flag follows the article of the current card. Unlike ArticleUpdate, a failed
    // update is not offered again.
    if (!dialogs_.EditPiece(*piece, PiecesCarryExpiry(card_ ? card_->Article() : nullptr))) return;
    try {
        TmgrPiece::Instance().Update(*piece);
        Touch({TSyncCategory::Pieces, TSyncCategory::Storage});
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
    // Runs after success and failure alike, so the page shows what is stored and not what was
    // typed.
    LoadPieces(piece->Id);
}

void TprsArticleRecordList::MinimumEdit() {
    if (!NeedCard()) return;
    // The card stays the one the dialog opened on, whatever a reload makes current.
    const std::unique_ptr<TModel_ArticleRecord> card = CopyOwned(card_.get());
    // The texts live outside the steps, so the dialog and the store step share them and entries
    // are not lost on a retry.
    TStockMinimumTexts texts = MinimumTextsOf(card->Id);
    TCardSteps steps;
    steps.OpenCard = [&] { return dialogs_.EditMinimum(*card, texts); };
    steps.Store = [&] { StoreMinimumTexts(card->Id, texts); };
    steps.OnSuccess = [this] { Touch({TSyncCategory::ArticleRecords}); };
    // A minimum changes no column of the list, so reading the minimums again and having the rows
    // redrawn is enough.
    steps.Reload = [this] {
        minimums_ = TmgrArticleMinimum::Instance().MinimumsByCard();
        if (OnListEdited) OnListEdited(TStockCardList::Records);
    };
    AddOrChangeWithRetry(steps);
}

// A card without a stored minimum is not short, whatever its available amount.
bool TprsArticleRecordList::IsShortCard(int32_t cardId, double available) const {
    const auto found = minimums_.find(cardId);
    return found != minimums_.end() && IsBelowMinimum(available, found->second.Minimum);
}

// --- Filter --------------------------------------------------------------------------------------

void TprsArticleRecordList::EditFilter() {
    if (!filter_ || !dialogs_.EditFilter(*filter_)) return;
    // The crib is governed by the choice in the top panel, so it is set again after the dialog has
    // written its conditions.
    filter_->ToolCribId = ChosenToolCribId();
    ReloadRecords(CurrentCardId());
}

// Drops the article filter and both amount conditions but leaves ToolCribId, so the list still
// matches the crib chosen in the top panel.
void TprsArticleRecordList::ClearFilter() {
    if (!filter_) return;
    filter_->SetArticleFilter(nullptr);
    filter_->SetAvailCriterion(nullptr);
    filter_->SetTotalCriterion(nullptr);
    ReloadRecords(CurrentCardId());
}

}  // namespace tulma
