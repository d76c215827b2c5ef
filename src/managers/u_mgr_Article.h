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
#include "managers/u_mgr_Listing.h"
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
    const TExpression* NumberCriterion() const { return criteria_.Get(0); }
    void SetNumberCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(0, std::move(e)); }
    // Texts, compared in their search forms: "rovná se", "začíná na", "obsahuje".
    const TExpression* NameCriterion() const { return criteria_.Get(1); }
    void SetNameCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(1, std::move(e)); }
    const TExpression* ManufacturerCriterion() const { return criteria_.Get(2); }
    void SetManufacturerCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(2, std::move(e)); }
    const TExpression* ModelCriterion() const { return criteria_.Get(3); }
    void SetModelCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(3, std::move(e)); }
    const TExpression* TypeSpecCriterion() const { return criteria_.Get(4); }
    void SetTypeSpecCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(4, std::move(e)); }
    const TExpression* NoteCriterion() const { return criteria_.Get(5); }
    void SetNoteCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(5, std::move(e)); }
    // Integer 1 = piece-tracked, 0 = bulk; compared for equality whatever the operator.
    const TExpression* RegistrationCriterion() const { return criteria_.Get(6); }
    void SetRegistrationCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(6, std::move(e)); }
    // Floating, on Price: "rovná se" within the amount tolerance, the ordering operators exactly.
    const TExpression* PriceCriterion() const { return criteria_.Get(7); }
    void SetPriceCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(7, std::move(e)); }
    // Integer sort code 0..4; compared for equality whatever the operator.
    const TExpression* SortCriterion() const { return criteria_.Get(8); }
    void SetSortCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(8, std::move(e)); }
    // Floating, on Lifespan, as the price.
    const TExpression* LifespanCriterion() const { return criteria_.Get(9); }
    void SetLifespanCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(9, std::move(e)); }

private:
    TCriteria<10> criteria_;
};

// The whole-number value of operand n (TInteger or TInt64), or none.
std::optional<int64_t> WholeOperand(const TExpression* expression, int n);

// The article columns a listing of something holding an article carries (a stock card, a cart item), taken
// from join article: artc_no, artc_nm, artc_manufacturer, artc_model, artc_typespec, artc_note,
// artc_type_cd, uom_id, artc_price, artc_lifespan and artc_sort_cd (as Integer).
void TakeArticleColumns(TListing& listing, int article);
// The unit columns every article listing carries, from join unit: uom_nm, uom_abbr, uom_pieces, uom_default.
void TakeUnitColumns(TListing& listing, int unit);
// The display column _artno, the display form of the number of the article of join article.
void ComputeArticleNo(TListing& listing, int article);
// _artno and _combined_nm of the article of join article.
void ComputeArticleNames(TListing& listing, int article);
// The sort of an article or stock card listing: mode 2 "artc_nm;_artno", any other "_artno".
std::string ArticleListingSort(int sortMode);
// Moves a non-empty listing to its first row whose artc_no is the decimal text of number; false when none.
bool LocateArticleNumber(TMemTable& table, int64_t number);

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
    // Stores a new article as Insert does (without stock cards) but does not commit, for a change that
    // stores many (an import); the number must be given (above 0) and fit the column, else EVELDException
    // and nothing changes. The caller commits, and rolls back on failure.
    void InsertNoCommit(TModel_Article& article);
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
    // The record number of the article in mdArticle, or 0.
    int RecordOf(int32_t id);
    // The article whose artc_no is exactly the decimal text of number, or none.
    std::unique_ptr<TModel_Article> GetByNumber(int64_t number);
    // A new article from the current row of any table with the article columns (the unit read by uom_id),
    // or none for an empty table.
    std::unique_ptr<TModel_Article> ReadRow(const TMemTable& table) const;

    // A new result table: the articles passing filter with their unit columns, _artno (display form) and
    // _combined_nm, sorted by sortMode (1 or any other "_artno", 2 "artc_nm;_artno", the name in Czech
    // alphabetical order). An exact number ("rovná se") is found through ArticleNoIndex instead of walking
    // the catalog.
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

    // The highest artc_no read as a 64-bit integer + 1.
    int64_t NextNumber() const;
    // Replaces the unit read as an id by the stored unit (none when it is not stored).
    static void CompleteUnit(TModel_Article& article);
};

}  // namespace tulma
