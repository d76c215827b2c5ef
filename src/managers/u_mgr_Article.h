// TmgrArticle, the material catalog (mdArticle), and TFilter_Article, the conditions an article list is
// narrowed by. Keeps ArticleNoIndex in step with every article appended, renumbered or deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_Article.h"
#include "model/u_model_ToolCrib.h"

namespace tulma {

// Ten optional conditions on article fields; each setter frees the expression held before and takes the
// new one (none clears the condition). A copy (Clone, Assign) carries deep copies of all ten.
class TFilter_Article : public TFiltr_Base {
public:
    std::unique_ptr<TObjectEx> Clone() const override;
    void Assign(const TObjectEx& source) override;
    // Sections in the order Číslo, Název, Výrobce, Model, Typ, Poznámka, Druh, Evidence, Cena, Životnost.
    std::string GetDescription() const override;

    // 64-bit whole numbers on Number: "rovná se", "<", "<=", ">", ">=", "je mezi".
    const TExpression* NumberCriterion() const { return number_.get(); }
    void SetNumberCriterion(std::unique_ptr<TExpression> e) { number_ = std::move(e); }
    // Texts, compared in their search forms: "rovná se", "začíná na", "obsahuje".
    const TExpression* NameCriterion() const { return name_.get(); }
    void SetNameCriterion(std::unique_ptr<TExpression> e) { name_ = std::move(e); }
    const TExpression* ManufacturerCriterion() const { return manufacturer_.get(); }
    void SetManufacturerCriterion(std::unique_ptr<TExpression> e) { manufacturer_ = std::move(e); }
    const TExpression* ModelCriterion() const { return model_.get(); }
    void SetModelCriterion(std::unique_ptr<TExpression> e) { model_ = std::move(e); }
    const TExpression* TypeSpecCriterion() const { return typeSpec_.get(); }
    void SetTypeSpecCriterion(std::unique_ptr<TExpression> e) { typeSpec_ = std::move(e); }
    const TExpression* NoteCriterion() const { return note_.get(); }
    void SetNoteCriterion(std::unique_ptr<TExpression> e) { note_ = std::move(e); }
    // Integer 1 = piece-tracked, 0 = bulk; compared for equality whatever the operator.
    const TExpression* RegistrationCriterion() const { return registration_.get(); }
    void SetRegistrationCriterion(std::unique_ptr<TExpression> e) { registration_ = std::move(e); }
    // Floating, on Price: "rovná se" within the amount tolerance, the ordering operators exactly.
    const TExpression* PriceCriterion() const { return price_.get(); }
    void SetPriceCriterion(std::unique_ptr<TExpression> e) { price_ = std::move(e); }
    // Integer sort code 0..4; compared for equality whatever the operator.
    const TExpression* SortCriterion() const { return sort_.get(); }
    void SetSortCriterion(std::unique_ptr<TExpression> e) { sort_ = std::move(e); }
    // Floating, on Lifespan, as the price.
    const TExpression* LifespanCriterion() const { return lifespan_.get(); }
    void SetLifespanCriterion(std::unique_ptr<TExpression> e) { lifespan_ = std::move(e); }

private:
    std::unique_ptr<TExpression> number_, name_, manufacturer_, model_, typeSpec_, note_, registration_, price_,
        sort_, lifespan_;
};

// The whole-number value of operand n (TInteger or TInt64), or none.
std::optional<int64_t> WholeOperand(const TExpression* expression, int n);

// The article columns a listing of something holding an article carries (a stock card, a cart item), in
// mdArticle's types and sizes: artc_no, artc_nm, artc_manufacturer, artc_model, artc_typespec, artc_note,
// artc_type_cd, uom_id, artc_price, artc_lifespan, artc_sort_cd.
void AddJoinedArticleColumns(TMemTable& table);
// The unit columns every article listing carries: uom_nm String(20), uom_abbr String(5), uom_pieces and
// uom_default String(1).
void AddUnitColumns(TMemTable& table);
// Sorts a non-empty article or stock card listing: mode 2 by "artc_nm;_artno", any other by "_artno".
void SortArticleListing(TMemTable& table, int sortMode);
// Moves a non-empty listing to its first row whose artc_no is the decimal text of number; false when none.
bool LocateArticleNumber(TMemTable& table, int64_t number);

// The article columns of a table, found by name once, for reading many rows (ReadFields per row).
class TArticleColumns {
public:
    explicit TArticleColumns(const TMemTable& table);
    // Every field of the current row but the unit, into article.
    void Read(TModel_Article& article) const;

private:
    const TField &id_, &number_, &name_, &manufacturer_, &model_, &typeSpec_, &note_, &price_, &lifespan_, &sort_,
        &registration_;
};

class TmgrArticle : public TmgrParent {
public:
    static TmgrArticle& Instance() { return SingleInstance<TmgrArticle>(); }

    // The largest number artc_no (String(10)) can hold.
    static constexpr int64_t MaxNumber = 9999999999;

    // Stores a new article (a new Id when -1; the next number when Number is 0 or less, a given number
    // unchanged) and, when createCards is set and toolCribs is given, an empty stock card in each of those
    // cribs; commits. A number whose decimal text does not fit the 10-character column (above MaxNumber or
    // below -MaxNumber / 10) is refused with EVELDException and nothing changes.
    void Insert(TModel_Article& article, bool createCards = false,
                const std::vector<std::unique_ptr<TModel_ToolCrib>>* toolCribs = nullptr);
    // Checks the new values against the stored article (ValidateUpdate), writes the changed columns and
    // commits.
    void Update(const TModel_Article& article);
    // Writes the columns in which newArticle differs from stored and re-keys ArticleNoIndex when the number
    // changed; no checks, no commit. Nothing happens when the row is gone.
    void UpdateNoCommit(const TModel_Article& newArticle, const TModel_Article& stored);
    // Removes the article (only its Id matters) after ValidateDelete; commits.
    void Delete(const TModel_Article& article);

    // Raises EVELDException for an update the catalog cannot take; stored is none when the row is gone.
    void ValidateUpdate(const TModel_Article& newArticle, const TModel_Article* stored);
    // Raises EVELDException while the article has a stock card.
    void ValidateDelete(const TModel_Article& article);

    // A new article read from its row, or none.
    std::unique_ptr<TModel_Article> GetById(int32_t id);
    // The record number of the article in mdArticle, or 0; found without walking the catalog when the
    // article was found before.
    int RecordOf(int32_t id);
    // The article whose artc_no is exactly the decimal text of number, or none.
    std::unique_ptr<TModel_Article> GetByNumber(int64_t number);
    // A new article from the current row of any table with the article columns (the unit read by uom_id),
    // or none for an empty table.
    std::unique_ptr<TModel_Article> ReadRow(const TMemTable& table) const;
    // Every field of ReadRow but the unit, into article: for listings that only test and show articles.
    static void ReadFields(const TMemTable& table, TModel_Article& article);

    // A new result table: the articles passing filter with their unit columns, _artno (display form) and
    // _combined_nm, sorted by sortMode (1 or any other "_artno", 2 "artc_nm;_artno"). An exact number
    // ("rovná se") is found through ArticleNoIndex instead of walking the catalog.
    std::unique_ptr<TMemTable> List(const TFilter_Article& filter, int sortMode = 0);
    // Whether article passes every present condition of filter.
    bool Matches(const TFilter_Article& filter, const TModel_Article& article) const;
    // Matches on the current row of mdArticle.
    bool RowMatches(const TFilter_Article& filter);

    // The stored names beginning with prefix regardless of letter case (Czech capitals included), each
    // once regardless of case, in catalog order; at most maxCount when it is above 0.
    std::vector<std::string> NameSuggestions(std::string_view prefix, int maxCount);
    // Whether some article has this name regardless of letter case.
    bool NameExists(std::string_view name);
    // LocateArticleNumber on a result table.
    bool LocateNumber(TMemTable& table, int64_t number) const { return LocateArticleNumber(table, number); }
    std::string GetDescription(const TFilter_Article& filter) const { return filter.GetDescription(); }

    // Id := highest artc_id + 1 (1 for an empty catalog).
    void NewId(TModel_Article& article);
    // Number := highest artc_no read as a 64-bit integer + 1 (1 for an empty catalog).
    void NewNumber(TModel_Article& article);

private:
    friend TmgrArticle& SingleInstance<TmgrArticle>();
    TmgrArticle() = default;

    TIdRecordCache records_{"artc_id"};

    // The highest artc_no read as a 64-bit integer + 1.
    int64_t NextNumber() const;
    // Step of Insert: appends the row and answers its record number.
    int AppendArticle(const TModel_Article& article);
};

}  // namespace tulma
