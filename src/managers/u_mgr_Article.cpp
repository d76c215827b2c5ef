/*
 * Keeps the article catalog: describes and applies article filters, builds the article listing and
 * stores, changes and deletes articles. Public changes are checked first and then run inside
 * ChangeAndCommit, while the NoCommit methods leave the commit to their caller. The article number
 * index is keyed by the number's decimal text and points to record numbers, so each insert,
 * renumbering and delete must update it together with the table. Articles handed out by GetById,
 * GetByNumber and ReadRow are separate objects completed with their full unit of measure; filter
 * checks read the bare row without it. The listing helpers add the same article columns to
 * whichever join they are given.
 */
#include "managers/u_mgr_Article.h"

#include <array>
#include <utility>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_TableReferences.h"
#include "store/u_dmDatabase.h"

namespace tulma {

// ---------------------------------------------------------------------------------------------------------
// TFilter_Article

std::unique_ptr<TObjectEx> TFilter_Article::Clone() const { return CreateCopyOf(*this); }

// The base part is copied from any source, the criteria just from another article filter.
// Self-assignment stops before the criteria would be copied onto themselves.
void TFilter_Article::Assign(const TObjectEx& source) {
    TFiltr_Base::Assign(source);
    auto* s = dynamic_cast<const TFilter_Article*>(&source);
    if (s == nullptr || s == this) return;
    criteria_.CopyFrom(s->criteria_);
}

namespace {

// "<label><operator> <text>": the registration and sort sections name their operand whatever the operator.
void AddNamedSection(TFilterDescription& description, std::string_view label, const TExpression* condition,
                     const std::string& valueName) {
    // A condition without an operator is not complete and adds nothing to the text.
    if (condition == nullptr || condition->Operator() == nullptr) return;
    description.AddSection(std::string(label) + condition->Operator()->Name() + " " + valueName);
}

}  // namespace

// The sections come in a fixed order, whatever order the criteria were set in. Registration and
// sort are stored as codes, so they are turned into names here instead of showing their operand.
std::string TFilter_Article::GetDescription() const {
    TFilterDescription description;
    description.Add("Číslo ", NumberCriterion(), IntegerOperandText);
    description.Add("Název ", NameCriterion(), QuotedTextOperand);
    description.Add("Výrobce ", ManufacturerCriterion(), QuotedTextOperand);
    description.Add("Model ", ModelCriterion(), QuotedTextOperand);
    description.Add("Typ ", TypeSpecCriterion(), QuotedTextOperand);
    description.Add("Poznámka ", NoteCriterion(), QuotedTextOperand);
    if (RegistrationCriterion()) {
        // Operand 1 stands for articles kept by pieces; any other value, or none, is named as
        // bulk. Matches uses the same 1 and 0.
        const bool pieces = WholeOperand(RegistrationCriterion(), 1).value_or(0) == 1;
        AddNamedSection(description, "Druh ", RegistrationCriterion(),
                        TModel_Article::RegistrationName(pieces ? arPieces : arBulk));
    }
    if (SortCriterion()) {
        // The range is tested on the 64-bit value before it is narrowed to int, so a huge number
        // cannot wrap round into a valid code. Anything outside 0 to asOther, and a missing
        // operand, becomes -1.
        const int64_t code = WholeOperand(SortCriterion(), 1).value_or(-1);
        AddNamedSection(description, "Evidence ", SortCriterion(),
                        TModel_Article::SortNameOf(code >= 0 && code <= asOther ? static_cast<int>(code) : -1));
    }
    description.Add("Cena ", PriceCriterion(), FloatOperandFormat("0.00"));
    description.Add("Životnost ", LifespanCriterion(), FloatOperandFormat("0"));
    return description.Text();
}

// Whole numbers may arrive as 32-bit or 64-bit operand objects, and both are accepted. A null
// expression, a null operand or one of another type gives nullopt, since dynamic_cast of a null
// pointer is null.
std::optional<int64_t> WholeOperand(const TExpression* expression, int n) {
    if (expression == nullptr) return std::nullopt;
    const TObjectEx* operand = expression->Operand(n);
    if (auto* i = dynamic_cast<const TInteger*>(operand)) return i->Value;
    if (auto* l = dynamic_cast<const TInt64*>(operand)) return l->Value;
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------------------
// Listing columns shared with the stock card and cart item listings

void TakeArticleColumns(TListing& listing, int article) {
    // article is the handle of the joined article table, so the same columns can be taken wherever
    // the article sits in the chain of joins.
    listing.Take(article, {"artc_no", "artc_nm", "artc_manufacturer", "artc_model", "artc_typespec", "artc_note",
                           "artc_type_cd", "uom_id", "artc_price", "artc_lifespan"});
    // Taken separately from the others because the listing gives this column the Integer type.
    listing.TakeAs(article, "artc_sort_cd", TFieldType::Integer);
}

// The unit is a join of its own, usually reached through the article's uom_id, so its columns are
// not part of TakeArticleColumns.
void TakeUnitColumns(TListing& listing, int unit) {
    listing.Take(unit, {"uom_nm", "uom_abbr", "uom_pieces", "uom_default"});
}

void ComputeArticleNo(TListing& listing, int article) {
    // The column's width follows the article number mask in the settings at the time the listing
    // is put together. The number is stored as text and parsed before formatting; text that is no
    // number is formatted as 0.
    listing.Compute("_artno", TFieldType::String, GetSettings().ArtNoMaskLength(), {{article, "artc_no"}},
                    [](const TListingInputs& in, TField& f) { f.SetAsString(FormatArticleNo(StrToInt64Default(in.Text(0), 0))); });
}

// Also adds _artno, so a listing that calls this must not call ComputeArticleNo as well.
void ComputeArticleNames(TListing& listing, int article) {
    ComputeArticleNo(listing, article);
    listing.Compute("_combined_nm", TFieldType::String, 310,
                    {{article, "artc_nm"}, {article, "artc_manufacturer"}, {article, "artc_model"}, {article, "artc_typespec"}},
                    [](const TListingInputs& in, TField& f) {
                        // A temporary article is filled so that CombinedName alone decides how the
                        // four parts are joined, in listings as elsewhere.
                        TModel_Article names;
                        names.Name = in.Text(0);
                        names.Manufacturer = in.Text(1);
                        names.ModelName = in.Text(2);
                        names.TypeSpec = in.Text(3);
                        f.SetAsString(names.CombinedName());
                    });
}

// Mode 2 sorts by name and by number among equal names; every other value sorts by number. Both
// use the computed _artno column, so the listing must have it.
std::string ArticleListingSort(int sortMode) { return sortMode == 2 ? "artc_nm;_artno" : "_artno"; }

// The column holds text, so the number is looked for as its decimal text. A hit leaves the table
// standing on the record found.
bool LocateArticleNumber(TMemTable& table, int64_t number) {
    if (table.IsEmpty()) return false;
    return table.Locate("artc_no", TLocateValue{std::to_string(number)});
}

// ---------------------------------------------------------------------------------------------------------
// TmgrArticle

namespace {


// The registration and sort conditions compare their operand for equality whatever the operator.
bool MatchesCode(const TExpression* condition, int64_t value) {
    // A missing condition, or one without a whole-number operand, lets every article pass.
    if (condition == nullptr) return true;
    auto wanted = WholeOperand(condition, 1);
    return !wanted || *wanted == value;
}

// A number the article number column can hold without losing digits.
void CheckNumberFits(int64_t number) {
    // The lower limit has one digit less because the minus sign takes a place of its own: with an
    // upper limit of 999 the lowest number allowed would be -99.
    if (number > TmgrArticle::MaxNumber || number < -TmgrArticle::MaxNumber / 10)
        throw EVELDException("Materiál musí mít zadáno platné číslo !");
}

// The stock cards of the article that the card index holds, each as its 0-based row.
std::vector<int> CardRowsOf(int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    std::vector<int> rows;
    // Record numbers outside the table are dropped before they can be used to read a row.
    for (int recNo : GetDatabase().ArticleRecordIndex().FindAll(std::to_string(articleId)))
        if (recNo >= 1 && recNo <= cards.RecordCount()) rows.push_back(recNo - 1);
    return rows;
}

// Whether some stock card of the article has a total amount other than 0.
bool ArticleHasStock(int32_t articleId) {
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    TModel_ArticleRecord card;
    for (int row : CardRowsOf(articleId)) {
        ArticleRecordCodec().Read(cards, row + 1, card, false);
        // The comparison is for difference, not size, so a negative total counts as stock too. One
        // such card is enough to stop.
        if (!SameAmount(card.TotalAmount, 0)) return true;
    }
    return false;
}

// Stores an empty stock card of the new article in the crib, refusing a second card of one crib.
void AppendEmptyCard(const TModel_Article& article, int32_t toolCribId) {
    // Looks through the cards the index holds for this article, including those appended earlier
    // in the same insert.
    const TMemTable& cards = GetDatabase().mdArticleRecord();
    TModel_ArticleRecord stored;
    for (int row : CardRowsOf(article.Id)) {
        ArticleRecordCodec().Read(cards, row + 1, stored, false);
        if (stored.ToolCribId == toolCribId) throw EVELDException("Karta pro tento materiál již existuje!");
    }
    TModel_ArticleRecord card;
    card.Id = NextIntegerValue(cards, "artr_id");
    card.ToolCribId = toolCribId;
    // The card gets its own copy of the article, so the caller's object stays with the caller.
    card.SetArticle(CopyOwned(&article));
    const int recNo = AppendStored(ArticleRecordCodec(), card);
    // Without this entry the next call would not see the new card, and a crib named twice in one
    // insert would get two cards instead of being refused.
    GetDatabase().ArticleRecordIndex().Add(std::to_string(article.Id), recNo);
}

}  // namespace

// Sets the id on the object alone; nothing is stored or reserved until the article is appended.
void TmgrArticle::NewId(TModel_Article& article) {
    article.Id = NextIntegerValue(GetDatabase().mdArticle(), "artc_id");
}

// The number is not reserved: two articles numbered before either is stored get the same one.
void TmgrArticle::NewNumber(TModel_Article& article) { article.Number = NextNumber(); }

// Gives the highest stored number plus one and does not fill gaps: 1, 2 and 7 give 8. The search
// starts at 0, so an empty catalog, or one with just negative numbers, gives 1.
int64_t TmgrArticle::NextNumber() const {
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = ArticleCodec().Column(&TModel_Article::Number);
    int64_t highest = 0;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (table.CellIsNull(row, field)) continue;
        // The numbers are stored as text and must be compared as numbers, since as text "9" would
        // come after "10". Unreadable text counts as 0 and changes nothing.
        const int64_t number = StrToInt64Default(table.CellText(row, field), 0);
        if (number > highest) highest = number;
    }
    return highest + 1;
}

// Unlike Insert, this demands a number already set and creates no stock cards. It runs inside the
// caller's change, and the caller commits.
void TmgrArticle::InsertNoCommit(TModel_Article& article) {
    if (article.Number <= 0) throw EVELDException("Materiál musí mít zadáno platné číslo !");
    CheckNumberFits(article.Number);
    // -1 marks an article that has no id yet; an id already set is kept.
    if (article.Id == -1) NewId(article);
    const int recNo = AppendStored(ArticleCodec(), article);
    GetDatabase().ArticleNoIndex().Add(std::to_string(article.Number), recNo);
}

void TmgrArticle::Insert(TModel_Article& article, bool createCards,
                         const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs) {
    // The number is chosen and checked before the change starts and before the article is touched,
    // so a refusal leaves the caller's object as it was. A number of 0 or less means that the next
    // free one is taken.
    const int64_t number = article.Number > 0 ? article.Number : NextNumber();
    CheckNumberFits(number);
    ChangeAndCommit([&] {
        if (article.Id == -1) NewId(article);
        article.Number = number;
        // The article is stored before its cards because they refer to its id, which must be
        // settled by then.
        const int recNo = AppendStored(ArticleCodec(), article);
        if (createCards && toolCribs != nullptr) {
            for (const auto& crib : *toolCribs)
                if (crib) AppendEmptyCard(article, crib->Id);
        }
        // The index needs the record number, which is known once the row is appended.
        GetDatabase().ArticleNoIndex().Add(std::to_string(article.Number), recNo);
    });
}

// Compares the new state with the stored one and throws at the first rule broken; it changes no
// data. A null stored article means that the record is gone.
void TmgrArticle::ValidateUpdate(const TModel_Article& newArticle, const TModel_Article* stored) {
    if (stored == nullptr) throw EVELDException("Chyba integrity dat!");
    if (newArticle.Number == 0) throw EVELDException("Materiál musí mít zadáno platné číslo !");
    // Range and uniqueness are checked just for a changed number, as otherwise the search would
    // find the article itself and refuse every update.
    if (newArticle.Number != stored->Number) {
        CheckNumberFits(newArticle.Number);
        if (GetByNumber(newArticle.Number)) throw EVELDException("Materiál se zadaným číslem již existuje !");
    }
    // Existing pieces would be left belonging to an article that no longer keeps pieces.
    if (stored->Registration == arPieces && newArticle.Registration != arPieces &&
        CountReferencing(TTableId::Article, stored->Id, TTableId::Piece) != 0)
        throw EVELDException("Nelze změnit na hromadně evidovaný materiál - existují kusy!");
    // In the other direction an amount already on a stock card would have no pieces behind it, so
    // the stock must be 0 before the change.
    if (stored->Registration != arPieces && newArticle.Registration == arPieces &&
        ArticleHasStock(stored->Id))
        throw EVELDException("Nelze změnit na kusově evidovaný mat. - existuje množství na skl. kartě!");
}

// The stored state is read afresh by id, so the checks do not depend on what the caller believes
// is stored. ValidateUpdate throws on a null, which is why the lambda may dereference stored.
void TmgrArticle::Update(const TModel_Article& article) {
    std::unique_ptr<TModel_Article> stored = GetById(article.Id);
    ValidateUpdate(article, stored.get());
    ChangeAndCommit([&] { UpdateNoCommit(article, *stored); });
}

void TmgrArticle::UpdateNoCommit(const TModel_Article& newArticle, const TModel_Article& stored) {
    const int recNo = RecordOf(stored.Id);
    if (recNo == 0) return;
    const TMemTable& table = GetDatabase().mdArticle();
    // The old key must be copied before UpdateStored overwrites the cell it is read from. Taking
    // the cell's own text gives the number as it was actually stored.
    const std::string oldKey(table.CellText(recNo - 1, ArticleCodec().Column(&TModel_Article::Number)));
    UpdateStored(ArticleCodec(), newArticle, stored);
    // The index is touched when the number changed; the record number stays the same, so other
    // edits leave the entry valid.
    if (newArticle.Number != stored.Number)
        GetDatabase().ArticleNoIndex().ChangeKey(oldKey, std::to_string(newArticle.Number), recNo);
}

// Throws while any stock card refers to the article, even one whose amount is 0.
void TmgrArticle::ValidateDelete(const TModel_Article& article) {
    if (CountReferencing(TTableId::Article, article.Id, TTableId::ArticleRecord) != 0)
        throw EVELDException("Nelze zrušit materiál, ke kterému existuje skladová karta");
}

void TmgrArticle::Delete(const TModel_Article& article) {
    ValidateDelete(article);
    ChangeAndCommit([&] {
        // The record number is fetched first because the id no longer leads to it once the row is
        // deleted. An article already gone ends the change without touching table or index.
        const int recNo = RecordOf(article.Id);
        if (recNo == 0) return;
        DeleteStored(TTableId::Article, article.Id);
        GetDatabase().ArticleNoIndex().RemoveRecNo(recNo);
    });
}

// Returns null when no article has this id. The result is a separate object, so editing it changes
// nothing until it is passed to Update.
std::unique_ptr<TModel_Article> TmgrArticle::GetById(int32_t id) {
    std::unique_ptr<TModel_Article> article = ReadStored(ArticleCodec(), RecordOf(id));
    if (article) CompleteUnit(*article);
    return article;
}

// The 1-based record number, or 0 when the id is not stored.
int TmgrArticle::RecordOf(int32_t id) { return StoredRecordOf(TTableId::Article, id); }

// Locate moves the shared article table to the record found, and ReadRow then reads the record it
// stands on. Callers that rely on the table's position must allow for that move.
std::unique_ptr<TModel_Article> TmgrArticle::GetByNumber(int64_t number) {
    TMemTable& table = GetDatabase().mdArticle();
    if (table.IsEmpty() || !table.Locate("artc_no", TLocateValue{std::to_string(number)})) return nullptr;
    return ReadRow(table);
}

// The unit read with the row serves for its Id and is replaced by the one the unit manager returns
// for it. An article without a unit is left alone.
void TmgrArticle::CompleteUnit(TModel_Article& article) {
    if (const TModel_UnitOfMeasure* unit = article.UnitOfMeasure())
        article.SetUnitOfMeasure(TmgrUnitOfMeasure::Instance().GetById(unit->Id));
}

// Reads the record the given table stands on, so the caller must position it first; null is passed
// on when there is nothing to read.
std::unique_ptr<TModel_Article> TmgrArticle::ReadRow(const TMemTable& table) const {
    std::unique_ptr<TModel_Article> article = ReadCurrent(ArticleCodec(), table);
    if (article) CompleteUnit(*article);
    return article;
}

// Every criterion must pass, and the first that fails ends the test. The number and code
// comparisons stand ahead of most of the text ones, which cost more.
bool TmgrArticle::Matches(const TFilter_Article& filter, const TModel_Article& article) const {
    return MatchesCode(filter.RegistrationCriterion(), article.Registration == arPieces ? 1 : 0) &&
           MatchesInteger(filter.NumberCriterion(), article.Number) &&
           MatchesFloat(filter.PriceCriterion(), article.Price, false) &&
           MatchesFloat(filter.LifespanCriterion(), article.Lifespan, false) &&
           MatchesCode(filter.SortCriterion(), article.Sort) &&
           MatchesText(filter.NameCriterion(), article.Name) &&
           MatchesText(filter.ManufacturerCriterion(), article.Manufacturer) &&
           MatchesText(filter.ModelCriterion(), article.ModelName) &&
           MatchesText(filter.TypeSpecCriterion(), article.TypeSpec) &&
           MatchesText(filter.NoteCriterion(), article.Note);
}

// Tests the record the article table stands on, without loading its unit since no criterion asks
// for it.
bool TmgrArticle::RowMatches(const TFilter_Article& filter) {
    const TMemTable& table = GetDatabase().mdArticle();
    if (table.IsEmpty()) return false;
    TModel_Article article;
    ArticleCodec().Read(table, table.RecNo(), article, false);
    return Matches(filter, article);
}

std::unique_ptr<TMemTable> TmgrArticle::List(const TFilter_Article& filter, int sortMode) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& articles = db.mdArticle();

    // An exact number is answered by the index; any other filter walks the catalog.
    std::vector<int> candidates;
    const TExpression* number = filter.NumberCriterion();
    auto exactNumber = WholeOperand(number, 1);
    // The operator is recognised by its address, as Equal() hands out one shared object. The index
    // is used just for this operator with a whole-number operand.
    if (number != nullptr && number->Operator() == &TExpressionOperator::Equal() && exactNumber) {
        candidates = db.ArticleNoIndex().FindAll(std::to_string(*exactNumber));
    } else {
        candidates.resize(static_cast<size_t>(articles.RecordCount()));
        // Every record number from 1 to the record count, in table order.
        for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i) + 1;
    }
    std::vector<int> passing;
    // The column positions are worked out once for the whole walk instead of again for every row.
    const std::vector<int> fields = ArticleCodec().Resolve(articles);
    TModel_Article article;
    for (int recNo : candidates) {
        if (recNo < 1 || recNo > articles.RecordCount()) continue;
        ArticleCodec().Read(articles, fields, recNo, article, false);
        // Candidates from the index are tested too, because the filter may hold other criteria
        // besides the number.
        if (Matches(filter, article)) passing.push_back(recNo);
    }

    TListing listing(TTableId::Article);
    TakeUnitColumns(listing, listing.Join(TTableId::Uom, "uom_id"));
    ComputeArticleNames(listing, TListing::kBase);
    // The order comes from SortBy, so the order in which the records were collected does not
    // matter.
    return listing.Format({"artc_price"}, ",0.00", 14).SortBy(ArticleListingSort(sortMode)).Build(passing);
}

// Collects distinct names in table order that begin with the prefix, ignoring case, and stops at
// maxCount; 0 or less sets no limit.
std::vector<std::string> TmgrArticle::NameSuggestions(std::string_view prefix, int maxCount) {
    const std::string wanted = LowerCase(prefix);
    // The length is counted in characters and not bytes, so that names are cut at a character
    // boundary: "Šr" is 2 characters but 3 bytes in UTF-8.
    const int length = Utf8Length(prefix);
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = ArticleCodec().Column(&TModel_Article::Name);
    std::vector<std::string> names;
    std::vector<std::string> loweredNames;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (maxCount > 0 && static_cast<int>(names.size()) >= maxCount) break;
        std::string_view name = table.CellText(row, field);
        if (LowerCase(Utf8Left(name, length)) != wanted) continue;
        std::string lowered = LowerCase(name);
        bool known = false;
        // Names differing just in case count as one, and the spelling met first is the one
        // offered. The lowered copies are kept beside the names so that they need not be lowered
        // again for each comparison.
        for (const auto& existing : loweredNames) known = known || existing == lowered;
        if (known) continue;
        names.emplace_back(name);
        loweredNames.push_back(std::move(lowered));
    }
    return names;
}

// Compares whole names ignoring case, where NameSuggestions compares their beginnings. It walks
// the table and stops at the first match.
bool TmgrArticle::NameExists(std::string_view name) {
    const std::string wanted = LowerCase(name);
    const TMemTable& table = GetDatabase().mdArticle();
    const int field = ArticleCodec().Column(&TModel_Article::Name);
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (LowerCase(table.CellText(row, field)) == wanted) return true;
    }
    return false;
}

}  // namespace tulma
