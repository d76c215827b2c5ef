#include "managers/u_mgr_ArticleRecord.h"

#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_ArticleRecord

std::unique_ptr<TObjectEx> TFilter_ArticleRecord::Clone() const {
    auto copy = std::make_unique<TFilter_ArticleRecord>();
    copy->Assign(*this);
    return copy;
}

void TFilter_ArticleRecord::Assign(const TObjectEx& source) {
    TFiltr_Base::Assign(source);
    auto* s = dynamic_cast<const TFilter_ArticleRecord*>(&source);
    if (s == nullptr || s == this) return;
    ArticleId = s->ArticleId;
    ToolCribId = s->ToolCribId;
    avail_ = s->avail_ ? std::unique_ptr<TExpression>(static_cast<TExpression*>(s->avail_->Clone().release())) : nullptr;
    total_ = s->total_ ? std::unique_ptr<TExpression>(static_cast<TExpression*>(s->total_->Clone().release())) : nullptr;
    articleFilter_ = s->articleFilter_ ? CreateCopyOf(*s->articleFilter_) : nullptr;
}

std::string TFilter_ArticleRecord::GetDescription() const {
    TFilterDescription description;
    if (ToolCribId != -1) {
        const TMemTable& cribs = GetDatabase().mdToolcrib();
        const int recNo = FindRecord(cribs, "tocr_id", ToolCribId);
        description.AddSection(recNo == 0 ? std::string("Výdejna ERR")
                                          : "Výdejna " + std::to_string(cribs.CellInteger(recNo - 1, cribs.FieldByName("tocr_no").Index())));
    }
    description.Add("Množství ve výdejně ", avail_.get(), FloatOperandFormat("0.000"));
    description.Add("Celkové množství ", total_.get(), FloatOperandFormat("0.000"));
    if (articleFilter_) description.AddSection("Materiál dle filtru");
    return description.Text();
}

// ---------------------------------------------------------------------------------------------------------
// Stock card result tables

namespace {

// The columns of a card listing: the card's own, its article's, its unit's and its crib's number; with
// displayColumns also the computed and display columns of List.
std::unique_ptr<TMemTable> NewCardTable(bool displayColumns) {
    auto table = std::make_unique<TMemTable>();
    table->CopyStructure(GetDatabase().mdArticleRecord());
    AddJoinedArticleColumns(*table);
    AddField(*table, "artc_sort_desc", TFieldType::String, 20);
    AddUnitColumns(*table);
    AddField(*table, "tocr_no", TFieldType::Integer);
    if (displayColumns) {
        AddField(*table, "_crib_am", TFieldType::Float);
        AddField(*table, "_loaned_am", TFieldType::Float);
        AddField(*table, "_artno", TFieldType::String, GetSettings().ArtNoMaskLength());
        AddField(*table, "_combined_nm", TFieldType::String, 310);
    }
    return table;
}

// Appends the current card of mdArticleRecord with the current article of mdArticle, the article's unit
// and the card's crib number to a card table. Units and cribs are small tables, mapped once per listing;
// field names are matched once.
class TCardRowWriter {
public:
    explicit TCardRowWriter(TMemTable& table)
        : db_(GetDatabase()), table_(table), units_(db_.mdUom(), "uom_id"), cribs_(db_.mdToolcrib(), "tocr_id"),
          cribNumber_(db_.mdToolcrib().FieldByName("tocr_no").Index()),
          cardCopier_(db_.mdArticleRecord(), table), articleCopier_(db_.mdArticle(), table),
          unitCopier_(db_.mdUom(), table), cardCrib_(db_.mdArticleRecord().FieldByName("tocr_id")),
          available_(db_.mdArticleRecord().FieldByName("artr_avail_am")),
          inCarts_(db_.mdArticleRecord().FieldByName("artr_cart_am")),
          total_(db_.mdArticleRecord().FieldByName("artr_total_am")), unit_(db_.mdArticle().FieldByName("uom_id")),
          cribNo_(table.FieldByName("tocr_no")), inCrib_(table.FindField("_crib_am")),
          loaned_(table.FindField("_loaned_am")), artNo_(table.FindField("_artno")),
          combinedName_(table.FindField("_combined_nm")), artNoLen_(GetSettings().ArtNoLen()),
          artNoMask_(GetSettings().ArtNoMask()) {}

    // article is the article row's object; fills the display columns when the table has them.
    void Append(const TModel_Article& article) {
        AppendRow(table_, [&](TMemTable&) {
            cardCopier_.Copy();
            articleCopier_.Copy();
            if (!unit_.IsNull() && MoveToRecord(db_.mdUom(), units_.Find(unit_.AsInteger()))) unitCopier_.Copy();
            const int crib = cardCrib_.IsNull() ? 0 : cribs_.Find(cardCrib_.AsInteger());
            if (crib > 0) cribNo_.SetAsInteger(db_.mdToolcrib().CellInteger(crib - 1, cribNumber_));
            if (inCrib_ == nullptr) return;
            const double inCrib = available_.AsFloat() + inCarts_.AsFloat();
            inCrib_->SetAsFloat(inCrib);
            loaned_->SetAsFloat(total_.AsFloat() - inCrib);
            artNo_->SetAsString(FormatArticleNoWith(article.Number, artNoLen_, artNoMask_));
            combinedName_->SetAsString(article.CombinedName());
        });
    }

private:
    TdmDatabase& db_;
    TMemTable& table_;
    TRowLookup units_;
    TRowLookup cribs_;
    int cribNumber_;
    TFieldCopier cardCopier_, articleCopier_, unitCopier_;
    const TField &cardCrib_, &available_, &inCarts_, &total_, &unit_;
    TField& cribNo_;
    TField *inCrib_, *loaned_, *artNo_, *combinedName_;
    int artNoLen_;
    std::string artNoMask_;
};

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// TmgrArticleRecord

void TmgrArticleRecord::NewId(TModel_ArticleRecord& card) {
    card.Id = NextIntegerValue(GetDatabase().mdArticleRecord(), "artr_id");
}

std::vector<int> TmgrArticleRecord::CardsOf(int32_t articleId) {
    return GetDatabase().ArticleRecordIndex().FindAll(std::to_string(articleId));
}

int TmgrArticleRecord::FindCard(int32_t toolCribId, int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    const int crib = cards.FieldByName("tocr_id").Index();
    const int article = cards.FieldByName("artc_id").Index();
    for (int recNo : CardsOf(articleId)) {
        if (recNo < 1 || recNo > cards.RecordCount()) continue;
        const int row = recNo - 1;
        if (!cards.CellIsNull(row, crib) && cards.CellInteger(row, crib) == toolCribId &&
            !cards.CellIsNull(row, article) && cards.CellInteger(row, article) == articleId)
            return recNo;
    }
    return 0;
}

bool TmgrArticleRecord::ArticleHasCards(int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    for (int recNo : CardsOf(articleId)) {
        if (recNo >= 1 && recNo <= cards.RecordCount()) return true;
    }
    return false;
}

bool TmgrArticleRecord::ArticleHasStock(int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    const int total = cards.FieldByName("artr_total_am").Index();
    for (int recNo : CardsOf(articleId)) {
        if (recNo < 1 || recNo > cards.RecordCount()) continue;
        const double amount = cards.CellIsNull(recNo - 1, total) ? 0.0 : cards.CellFloat(recNo - 1, total);
        if (!SameAmount(amount, 0)) return true;
    }
    return false;
}

void TmgrArticleRecord::ValidateInsert(const TModel_ArticleRecord& card, int32_t placeId) {
    const TModel_Article* article = card.Article();
    if (article == nullptr) throw EVELDException("Chyba integrity dat!");
    if (FindCard(card.ToolCribId, article->Id) != 0) throw EVELDException("Karta pro tento materiál již existuje!");
    if (SameAmount(card.TotalAmount, 0)) return;
    if (placeId == -1) throw EVELDException("Není zadáno místo pro uložení počátečního množství!");
    // Whole pieces only: the fractional part must be within the tolerance of 0, so the card's total always
    // equals the number of pieces created for it.
    if (article->Registration == arPieces &&
        !SameAmount(card.TotalAmount - std::trunc(card.TotalAmount), 0))
        throw EVELDException("Kusově evidovaný materiál musí mít celočíselné množství!");
}

void TmgrArticleRecord::PutInitialStock(const TModel_ArticleRecord& card, int32_t placeId) {
    if (SameAmount(card.TotalAmount, 0)) return;
    const TModel_Article& article = *card.Article();
    if (article.Registration != arPieces) {
        TmgrStorage::Instance().AddToStorage(card.ToolCribId, article.Id, -1, placeId, card.TotalAmount);
        return;
    }
    const long pieces = static_cast<long>(std::trunc(card.TotalAmount));
    for (long n = 0; n < pieces; ++n) {
        TModel_Piece piece;
        piece.State = TPieceState::Available;
        piece.ToolCribId = card.ToolCribId;
        piece.ArticleId = article.Id;
        TmgrPiece::Instance().Insert(piece);
        TmgrStorage::Instance().AddToStorage(card.ToolCribId, article.Id, piece.Id, placeId, 1);
    }
}

void TmgrArticleRecord::InsertNoCommit(TModel_ArticleRecord& card, int32_t placeId) {
    ValidateInsert(card, placeId);
    if (card.Id == -1) NewId(card);
    const int32_t articleId = card.Article()->Id;
    TMemTable& cards = GetDatabase().mdArticleRecord();
    AppendRow(cards, [&](TMemTable& t) {
        t.FieldByName("artr_id").SetAsInteger(card.Id);
        t.FieldByName("tocr_id").SetAsInteger(card.ToolCribId);
        t.FieldByName("artc_id").SetAsInteger(articleId);
        t.FieldByName("artr_cart_am").SetAsFloat(card.CartAmount);
        t.FieldByName("artr_avail_am").SetAsFloat(card.AvailableAmount);
        t.FieldByName("artr_total_am").SetAsFloat(card.TotalAmount);
    });
    const int recNo = cards.RecNo();
    PutInitialStock(card, placeId);
    GetDatabase().ArticleRecordIndex().Add(std::to_string(articleId), recNo);
}

void TmgrArticleRecord::Insert(TModel_ArticleRecord& card, int32_t placeId) {
    ValidateInsert(card, placeId);
    ChangeAndCommit([&] { InsertNoCommit(card, placeId); });
}

std::unique_ptr<TModel_ArticleRecord> TmgrArticleRecord::GetByCribAndArticle(int32_t toolCribId, int32_t articleId) {
    TdmDatabase& db = GetDatabase();
    const int cardRecNo = FindCard(toolCribId, articleId);
    const int articleRecNo = TmgrArticle::Instance().RecordOf(articleId);
    if (cardRecNo == 0 || articleRecNo == 0) return nullptr;
    db.mdArticleRecord().SetRecNo(cardRecNo);
    db.mdArticle().SetRecNo(articleRecNo);
    auto table = NewCardTable(false);
    TModel_Article article;
    TmgrArticle::ReadFields(db.mdArticle(), article);
    TCardRowWriter(*table).Append(article);
    return ReadRow(*table);
}

std::unique_ptr<TModel_ArticleRecord> TmgrArticleRecord::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto card = std::make_unique<TModel_ArticleRecord>();
    card->SetArticle(TmgrArticle::Instance().ReadRow(table));
    card->Id = table.FieldByName("artr_id").AsInteger();
    card->ToolCribId = table.FieldByName("tocr_id").AsInteger();
    card->CartAmount = table.FieldByName("artr_cart_am").AsFloat();
    card->AvailableAmount = table.FieldByName("artr_avail_am").AsFloat();
    card->TotalAmount = table.FieldByName("artr_total_am").AsFloat();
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

TCardValues CardValuesAt(const TMemTable& cards, int row) {
    auto integer = [&](const char* name) {
        const int field = cards.FieldByName(name).Index();
        return cards.CellIsNull(row, field) ? int64_t{0} : cards.CellInteger(row, field);
    };
    auto real = [&](const char* name) {
        const int field = cards.FieldByName(name).Index();
        return cards.CellIsNull(row, field) ? 0.0 : cards.CellFloat(row, field);
    };
    return {integer("tocr_id"), integer("artc_id"), real("artr_avail_am"), real("artr_total_am")};
}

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
    return !cards.IsEmpty() && CardMatches(filter, article, CardValuesAt(cards, cards.RecNo() - 1));
}

std::unique_ptr<TMemTable> TmgrArticleRecord::List(const TFilter_ArticleRecord& filter, int sortMode) {
    TdmDatabase& db = GetDatabase();
    TMemTable& cards = db.mdArticleRecord();
    TMemTable& articles = db.mdArticle();
    auto result = NewCardTable(true);

    // The cards of one article come from the index; otherwise every card in table order.
    std::vector<int> candidates;
    if (filter.ArticleId != -1) {
        candidates = CardsOf(filter.ArticleId);
    } else {
        candidates.reserve(static_cast<size_t>(cards.RecordCount()));
        for (int recNo = 1; recNo <= cards.RecordCount(); ++recNo) candidates.push_back(recNo);
    }

    // Many cards: one map of the catalog; the cards of one article: its remembered record.
    std::unique_ptr<TRowLookup> articleRows;
    if (filter.ArticleId == -1) articleRows = std::make_unique<TRowLookup>(articles, "artc_id");
    auto articleRecord = [&](int64_t id) {
        return articleRows ? articleRows->Find(id) : TmgrArticle::Instance().RecordOf(static_cast<int32_t>(id));
    };
    const int articleField = cards.FieldByName("artc_id").Index();
    const int cribField = cards.FieldByName("tocr_id").Index();
    const int availableField = cards.FieldByName("artr_avail_am").Index();
    const int totalField = cards.FieldByName("artr_total_am").Index();
    auto real = [&](int row, int field) { return cards.CellIsNull(row, field) ? 0.0 : cards.CellFloat(row, field); };
    const TArticleColumns articleColumns(articles);
    TCardRowWriter writer(*result);
    result->Reserve(static_cast<int>(candidates.size()));
    TModel_Article article;
    for (int recNo : candidates) {
        if (recNo < 1 || recNo > cards.RecordCount() || cards.CellIsNull(recNo - 1, articleField)) continue;
        // The crib is tested on the cell first, so cards of other cribs cost no article read.
        if (filter.ToolCribId != -1 &&
            (cards.CellIsNull(recNo - 1, cribField) || cards.CellInteger(recNo - 1, cribField) != filter.ToolCribId))
            continue;
        const int row = recNo - 1;
        const int64_t articleId = cards.CellInteger(row, articleField);
        if (!MoveToRecord(articles, articleRecord(articleId))) continue;
        articleColumns.Read(article);
        const TCardValues card{cards.CellIsNull(row, cribField) ? 0 : cards.CellInteger(row, cribField), articleId,
                               real(row, availableField), real(row, totalField)};
        if (!CardMatches(filter, article, card)) continue;
        cards.SetRecNo(recNo);
        writer.Append(article);
    }

    if (!result->IsEmpty()) {
        SetFieldFormat(*result, "artc_price", ",0.00", 14, true);
        for (const char* amount : {"artr_avail_am", "_crib_am", "_loaned_am", "artr_cart_am", "artr_total_am"})
            SetFieldFormat(*result, amount, ",0.000", 15, true);
        SortArticleListing(*result, sortMode);
    }
    result->First();
    return result;
}

void TmgrArticleRecord::AdjustAmounts(int32_t toolCribId, int32_t articleId, double totalDelta,
                                      double availableDelta, double cartDelta) {
    TMemTable& cards = GetDatabase().mdArticleRecord();
    if (!MoveToRecord(cards, FindCard(toolCribId, articleId))) return;
    EditCurrentRow(cards, [&](TMemTable& t) {
        auto add = [&t](const char* field, double delta) {
            if (SameAmount(delta, 0)) return;
            TField& amount = t.FieldByName(field);
            amount.SetAsFloat(amount.AsFloat() + delta);
        };
        add("artr_total_am", totalDelta);
        add("artr_avail_am", availableDelta);
        add("artr_cart_am", cartDelta);
    });
}

}  // namespace tulma
