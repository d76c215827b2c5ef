/*
 * Keeps the stock cards, each holding the amounts of one article in one tool crib, and builds the
 * listings that show them with article, unit and crib columns. A new card is validated, appended,
 * given its initial stock through TmgrStorage (and TmgrPiece for piece-tracked articles) and then
 * entered in ArticleRecordIndex, which leads from an article id to record numbers. Lookups by
 * article start from that index and check the rows it names. List collects the record numbers that
 * pass a filter and hands them to the listing builder, and RefreshListedCards runs List for one
 * article to update an open listing in place.
 */
#include "managers/u_mgr_ArticleRecord.h"

#include <algorithm>
#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_ArticleRecord

std::unique_ptr<TObjectEx> TFilter_ArticleRecord::Clone() const { return CreateCopyOf(*this); }

void TFilter_ArticleRecord::Assign(const TObjectEx& source) {
    TFiltr_Base::Assign(source);
    auto* s = dynamic_cast<const TFilter_ArticleRecord*>(&source);
    // A source of another filter type hands over only its base part; the conditions held here then
    // stay as they are.
    if (s == nullptr || s == this) return;
    ArticleId = s->ArticleId;
    ToolCribId = s->ToolCribId;
    // The expressions and the nested article filter are copied, not shared, so changing one filter
    // later does not alter the other.
    avail_ = CopyExpression(s->avail_);
    total_ = CopyExpression(s->total_);
    articleFilter_ = s->articleFilter_ ? CreateCopyOf(*s->articleFilter_) : nullptr;
}

std::string TFilter_ArticleRecord::GetDescription() const {
    TFilterDescription description;
    if (ToolCribId != -1) {
        const std::unique_ptr<TModel_ToolCrib> crib =
            ReadStored(ToolCribCodec(), FindRecord(GetDatabase().mdToolcrib(), "tocr_id", ToolCribId));
        // A crib id that is no longer stored still gets a section, so the text shows that the list
        // is narrowed by a crib.
        description.AddSection(crib ? "Výdejna " + std::to_string(crib->Number) : std::string("Výdejna ERR"));
    }
    description.Add("Množství ve výdejně ", avail_.get(), FloatOperandFormat("0.000"));
    description.Add("Celkové množství ", total_.get(), FloatOperandFormat("0.000"));
    // Only the presence of an article filter is mentioned; its own conditions are not spelled out.
    if (articleFilter_) description.AddSection("Materiál dle filtru");
    return description.Text();
}

// ---------------------------------------------------------------------------------------------------------
// Stock card listing

namespace {

// The card's own columns, its article's, its unit's and its crib's number, then the display columns.
TListing CardListing() {
    TListing listing(TTableId::ArticleRecord);
    const int article = listing.Join(TTableId::Article, "artc_id");
    TakeArticleColumns(listing, article);
    listing.Take(article, {"artc_sort_desc"});
    // The unit hangs on the article, not on the card, so this join starts from the article join.
    TakeUnitColumns(listing, listing.Join(TTableId::Uom, "uom_id", article));
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id"), {"tocr_no"});
    // What lies in the crib is the available amount plus what is set aside in carts: 6 available
    // and 1 in a cart give 7.
    listing.Compute("_crib_am", TFieldType::Float, 0, {{TListing::kBase, "artr_avail_am"}, {TListing::kBase, "artr_cart_am"}},
                    [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(0) + in.Float(1)); });
    // What is on loan is the total less what lies in the crib: a total of 10 with 6 available and
    // 1 in a cart gives 3.
    listing.Compute("_loaned_am", TFieldType::Float, 0,
                    {{TListing::kBase, "artr_avail_am"}, {TListing::kBase, "artr_cart_am"}, {TListing::kBase, "artr_total_am"}},
                    [](const TListingInputs& in, TField& f) { f.SetAsFloat(in.Float(2) - (in.Float(0) + in.Float(1))); });
    ComputeArticleNames(listing, article);
    listing.Format({"artc_price"}, ",0.00", 14);
    listing.Format({"artr_avail_am", "_crib_am", "_loaned_am", "artr_cart_am", "artr_total_am"}, ",0.000", 15);
    return listing;
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TmgrArticleRecord

void TmgrArticleRecord::NewId(TModel_ArticleRecord& card) {
    card.Id = NextIntegerValue(GetDatabase().mdArticleRecord(), "artr_id");
}

// The index is keyed by the decimal text of the article id, so every Add must build its key the
// same way as this lookup does.
std::vector<int> TmgrArticleRecord::CardsOf(int32_t articleId) {
    return GetDatabase().ArticleRecordIndex().FindAll(std::to_string(articleId));
}

// Walks the article's index entries and accepts a record only when both ids in its cells match, so
// an entry pointing at another row cannot yield the wrong card. Returns 0 when no card fits.
int TmgrArticleRecord::FindCard(int32_t toolCribId, int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    const int crib = ArticleRecordCodec().Column(&TModel_ArticleRecord::ToolCribId);
    const int article = ArticleRecordCodec().Column(TTableId::Article);
    for (int recNo : CardsOf(articleId)) {
        if (recNo < 1 || recNo > cards.RecordCount()) continue;
        const int row = recNo - 1;
        if (!cards.CellIsNull(row, crib) && cards.CellInteger(row, crib) == toolCribId &&
            !cards.CellIsNull(row, article) && cards.CellInteger(row, article) == articleId)
            return recNo;
    }
    return 0;
}

// Checks run from the card's identity to its initial stock: the article must be attached, the crib
// must not yet have a card for it, and only a card that starts with an amount needs a place.
void TmgrArticleRecord::ValidateInsert(const TModel_ArticleRecord& card, int32_t placeId) {
    const TModel_Article* article = card.Article();
    if (article == nullptr) throw EVELDException("Chyba integrity dat!");
    if (FindCard(card.ToolCribId, article->Id) != 0) throw EVELDException("Karta pro tento materiál již existuje!");
    // An empty card passes without a place, because PutInitialStock will store nothing for it.
    if (SameAmount(card.TotalAmount, 0)) return;
    if (placeId == -1) throw EVELDException("Není zadáno místo pro uložení počátečního množství!");
    // Whole pieces only: the fractional part must be within the tolerance of 0, so the card's total always
    // equals the number of pieces created for it.
    if (article->Registration == arPieces &&
        !SameAmount(card.TotalAmount - std::trunc(card.TotalAmount), 0))
        throw EVELDException("Kusově evidovaný materiál musí mít celočíselné množství!");
}

// Relies on ValidateInsert having run: the article is dereferenced unchecked and the place is
// taken as given. Bulk stock becomes one storage entry, while a piece-tracked total of 3 becomes
// three pieces with a storage entry of 1 each.
void TmgrArticleRecord::PutInitialStock(const TModel_ArticleRecord& card, int32_t placeId) {
    if (SameAmount(card.TotalAmount, 0)) return;
    const TModel_Article& article = *card.Article();
    if (article.Registration != arPieces) {
        // The -1 stands where a piece id would go, since bulk material has no pieces.
        TmgrStorage::Instance().AddToStorage(card.ToolCribId, article.Id, -1, placeId, card.TotalAmount);
        return;
    }
    // Truncation loses no piece here: a total just under 3 has a fractional part near 1 and was
    // already refused by ValidateInsert.
    const long pieces = static_cast<long>(std::trunc(card.TotalAmount));
    for (long n = 0; n < pieces; ++n) {
        TModel_Piece piece;
        piece.State = TPieceState::Available;
        piece.ToolCribId = card.ToolCribId;
        piece.ArticleId = article.Id;
        // The piece has to be inserted before the storage call, which refers to it by its Id.
        TmgrPiece::Instance().Insert(piece);
        TmgrStorage::Instance().AddToStorage(card.ToolCribId, article.Id, piece.Id, placeId, 1);
    }
}

void TmgrArticleRecord::InsertNoCommit(TModel_ArticleRecord& card, int32_t placeId) {
    ValidateInsert(card, placeId);
    // The Id must be set before the row is appended; an Id given by the caller is kept.
    if (card.Id == -1) NewId(card);
    const int32_t articleId = card.Article()->Id;
    const int recNo = AppendStored(ArticleRecordCodec(), card);
    PutInitialStock(card, placeId);
    // The index entry comes last, so an exception while the initial stock is stored leaves no
    // entry for this card behind.
    GetDatabase().ArticleRecordIndex().Add(std::to_string(articleId), recNo);
}

void TmgrArticleRecord::Insert(TModel_ArticleRecord& card, int32_t placeId) {
    // Raises a refusal before ChangeAndCommit starts; InsertNoCommit checks again because it can
    // also be called on its own.
    ValidateInsert(card, placeId);
    ChangeAndCommit([&] { InsertNoCommit(card, placeId); });
}

// Gives none when either the article or the card is missing, so a card returned from here always
// has its article attached.
std::unique_ptr<TModel_ArticleRecord> TmgrArticleRecord::GetByCribAndArticle(int32_t toolCribId, int32_t articleId) {
    std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(articleId);
    if (!article) return nullptr;
    std::unique_ptr<TModel_ArticleRecord> card = ReadStored(ArticleRecordCodec(), FindCard(toolCribId, articleId));
    if (card) card->SetArticle(std::move(article));
    return card;
}

std::unique_ptr<TModel_ArticleRecord> TmgrArticleRecord::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_ArticleRecord> card = ReadCurrent(ArticleRecordCodec(), table);
    // The article is read from the same row, so the table must carry the article columns next to
    // the card's, as the result of List does.
    if (card) card->SetArticle(TmgrArticle::Instance().ReadRow(table));
    return card;
}

namespace {

// The values of one card a stock card filter tests.
struct TCardValues {
    int64_t ToolCribId;
    int64_t ArticleId;
    double Available;
    double Total;
};

// Takes a row counted from 0, not a record number.
TCardValues CardValuesAt(const TMemTable& cards, int row) {
    using R = TModel_ArticleRecord;
    const TRowCodec<R>& codec = ArticleRecordCodec();
    auto cell = [&](int field) { return TCell{cards, row, field}; };
    return {cell(codec.Column(&R::ToolCribId)).Integer(), cell(codec.Column(TTableId::Article)).Integer(),
            cell(codec.Column(&R::AvailableAmount)).Float(), cell(codec.Column(&R::TotalAmount)).Float()};
}

// Every condition present must hold, and -1 or a missing article filter stands for no condition.
// The two id comparisons come first, so the article filter is evaluated only for cards that pass
// them.
bool CardMatches(const TFilter_ArticleRecord& filter, const TModel_Article& article, const TCardValues& card) {
    if (filter.ToolCribId != -1 && card.ToolCribId != filter.ToolCribId) return false;
    if (filter.ArticleId != -1 && card.ArticleId != filter.ArticleId) return false;
    if (filter.ArticleFilter() != nullptr && !TmgrArticle::Instance().Matches(*filter.ArticleFilter(), article))
        return false;
    return MatchesFloat(filter.AvailCriterion(), card.Available, true) &&
           MatchesFloat(filter.TotalCriterion(), card.Total, true);
}

}  // namespace

bool TmgrArticleRecord::RowMatches(const TFilter_ArticleRecord& filter, const TModel_Article& article) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    // Tests the card under the cursor, so the caller positions mdArticleRecord first and passes
    // that card's article. The empty check comes first because without rows there is no cell to
    // read.
    return !cards.IsEmpty() && CardMatches(filter, article, CardValuesAt(cards, cards.RecNo() - 1));
}

std::unique_ptr<TMemTable> TmgrArticleRecord::List(const TFilter_ArticleRecord& filter, int sortMode) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& cards = db.mdArticleRecord();
    const TMemTable& articles = db.mdArticle();

    // The cards of one article come from the index; otherwise every card in table order.
    std::vector<int> candidates;
    if (filter.ArticleId != -1) {
        candidates = CardsOf(filter.ArticleId);
    } else {
        candidates.resize(static_cast<size_t>(cards.RecordCount()));
        // Candidates are record numbers, which count from 1, so both branches yield the same kind
        // of value.
        for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i) + 1;
    }

    const TRecordFinder articleRecords(articles, "artc_id", static_cast<int>(candidates.size()));
    const TRowCodec<TModel_ArticleRecord>& cardCodec = ArticleRecordCodec();
    const int articleField = cardCodec.Column(TTableId::Article);
    const int cribField = cardCodec.Column(&TModel_ArticleRecord::ToolCribId);
    const int availableField = cardCodec.Column(&TModel_ArticleRecord::AvailableAmount);
    const int totalField = cardCodec.Column(&TModel_ArticleRecord::TotalAmount);
    // Columns are resolved once before the loop, and a single article object is refilled for each
    // card, which spares that work per row.
    const std::vector<int> articleFields = ArticleCodec().Resolve(articles);
    std::vector<int> passing;
    TModel_Article article;
    for (int recNo : candidates) {
        // Index entries may name a record outside the table, and a card without an article id has
        // nothing to join; both are skipped.
        if (recNo < 1 || recNo > cards.RecordCount() || cards.CellIsNull(recNo - 1, articleField)) continue;
        const int row = recNo - 1;
        const int64_t crib = TCell{cards, row, cribField}.Integer();
        // The crib is tested on the cell first, so cards of other cribs cost no article read.
        if (filter.ToolCribId != -1 && (cards.CellIsNull(row, cribField) || crib != filter.ToolCribId)) continue;
        const int64_t articleId = cards.CellInteger(row, articleField);
        const int articleRecNo = articleRecords.Find(articleId);
        // A card whose article is not stored is left out of the list, even when the filter has no
        // conditions.
        if (articleRecNo == 0) continue;
        ArticleCodec().Read(articles, articleFields, articleRecNo, article, false);
        const TCardValues card{crib, articleId, TCell{cards, row, availableField}.Float(),
                               TCell{cards, row, totalField}.Float()};
        if (CardMatches(filter, article, card)) passing.push_back(recNo);
    }
    // Build gets only the passing record numbers; the joins, display columns and sorting are
    // applied to those cards alone.
    return CardListing().SortBy(ArticleListingSort(sortMode)).Build(passing);
}

// Brings the rows of one article in an open listing up to date without rebuilding it. True means
// the listing is current; false means the set of listed cards has changed and the caller has to
// list again. If an article has two listed cards and one no longer passes the filter, the fresh
// list has one row against two and the result is false.
bool TmgrArticleRecord::RefreshListedCards(TMemTable& listing, const TFilter_ArticleRecord& filter, int sortMode,
                                           int32_t articleId) {
    if (filter.ArticleId != -1 && filter.ArticleId != articleId) return true;  // the listing has none of them
    TFilter_ArticleRecord ofArticle;
    ofArticle.Assign(filter);
    // Narrowing the copy to one article lets List take its candidates from the index instead of
    // walking all cards.
    ofArticle.ArticleId = articleId;
    const std::unique_ptr<TMemTable> fresh = List(ofArticle, sortMode);

    const TRowCodec<TModel_ArticleRecord>& codec = ArticleRecordCodec();
    const int listedArticle = codec.Column(listing, TTableId::Article);
    const int listedId = codec.Column(listing, &TModel_ArticleRecord::Id);
    const int freshId = codec.Column(*fresh, &TModel_ArticleRecord::Id);
    std::vector<int> listed;  // record numbers of the article's cards in listing
    for (int row = 0; row < listing.RecordCount(); ++row)
        if (!listing.CellIsNull(row, listedArticle) && listing.CellInteger(row, listedArticle) == articleId)
            listed.push_back(row + 1);
    // Compared before any row is edited, so a card gained or lost is reported with the listing
    // untouched.
    if (static_cast<int>(listed.size()) != fresh->RecordCount()) return false;

    const int current = listing.RecNo();
    bool same = true;
    for (int row = 0; row < fresh->RecordCount() && same; ++row) {
        const int64_t id = fresh->CellInteger(row, freshId);
        // Rows are paired by card id, since a fresh row need not stand in the same order as the
        // listed ones.
        const auto at = std::find_if(listed.begin(), listed.end(),
                                     [&](int recNo) { return listing.CellInteger(recNo - 1, listedId) == id; });
        if (at == listed.end()) {
            // Equal counts can still hide one card replaced by another. Rows handled earlier in
            // the loop are already updated at this point, so false does not mean an unchanged
            // listing.
            same = false;
            break;
        }
        listing.SetRecNo(*at);
        listing.Edit();
        try {
            // Emptying the fields first makes sure no old value survives where the fresh row
            // brings none.
            for (int field = 0; field < listing.FieldCount(); ++field) listing.Fields(field).Clear();
            listing.AssignPendingFrom(*fresh, row);
            listing.Post();
        } catch (...) {
            // Ends the edit begun above, so the listing is not left in edit state when the
            // exception goes on to the caller.
            listing.Cancel();
            throw;
        }
    }
    // The loop moved the cursor, so it is put back on the row the user had selected.
    if (current > 0) listing.SetRecNo(current);
    return same;
}

// Adds signed changes to the stored amounts rather than setting them. Putting 2 available units in
// a cart is a total change of 0, available -2 and cart +2, which leaves the crib and loaned
// amounts of the listing as they were; available -2 alone raises the loaned amount by 2.
void TmgrArticleRecord::AdjustAmounts(int32_t toolCribId, int32_t articleId, double totalDelta,
                                      double availableDelta, double cartDelta) {
    TMemTable& cards = GetDatabase().mdArticleRecord();
    // A crib without a card for the article is passed over silently, so the caller is not told
    // that nothing was adjusted.
    if (!MoveToRecord(cards, FindCard(toolCribId, articleId))) return;
    EditCurrentRow(cards, [&](TMemTable& t) {
        auto add = [&t](double TModel_ArticleRecord::*member, double delta) {
            // A change within the tolerance of 0 leaves the field unwritten, which keeps rounding
            // remainders from creeping into the stored amount.
            if (SameAmount(delta, 0)) return;
            TField& amount = ArticleRecordCodec().Field(t, member);
            amount.SetAsFloat(amount.AsFloat() + delta);
        };
        add(&TModel_ArticleRecord::TotalAmount, totalDelta);
        add(&TModel_ArticleRecord::AvailableAmount, availableDelta);
        add(&TModel_ArticleRecord::CartAmount, cartDelta);
    });
}

}  // namespace tulma
