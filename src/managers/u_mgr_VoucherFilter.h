// TFilter_Voucher: the conditions a voucher listing is narrowed by (types, crib, article, worker, user, the
// expressions on number, dates, amounts and note, overdue loans, an article filter) and its description.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Article.h"

namespace tulma {

// Every id condition is -1 = any, every expression and the article filter none = any. Each setter frees what
// was held before and takes the new object. A copy (Clone, Assign) carries deep copies of everything.
class TFilter_Voucher : public TFiltr_Base {
public:
    TFilter_Voucher() = default;

    std::unique_ptr<TObjectEx> Clone() const override;
    // From another TFilter_Voucher: every field, expressions and the article filter deep-copied.
    void Assign(const TObjectEx& source) override;
    // One line: "Typy dokladů: …" always, then crib, the expressions (year, month, date, number, the three
    // amounts, return date, due date, note), the overdue flag, the article and the article filter, joined
    // by "; ". The worker and user conditions are not described.
    std::string GetDescription() const override;

    // The bit of a voucher type 1..6 in VoucherTypes; 0 for any other value.
    static constexpr uint32_t TypeBit(int type) { return type >= 1 && type <= 6 ? (1u << type) : 0u; }
    // Whether a type passes the type condition: an empty set passes every type.
    bool IncludesType(int type) const { return VoucherTypes == 0 || (VoucherTypes & TypeBit(type)) != 0; }
    void AddType(int type) { VoucherTypes |= TypeBit(type); }

    // Only overdue short-term loans (due date passed, still out or returned after the due date).
    bool ExpiredOnly = false;
    int32_t ArticleId = -1;
    int32_t ToolCribId = -1;
    int32_t UserId = -1;
    int32_t WorkerId = -1;
    // Bit n set = type n (1..6) included; 0 = all types.
    uint32_t VoucherTypes = 0;

    // The article of a voucher must pass it.
    const TFilter_Article* ArticleFilter() const { return articleFilter_.get(); }
    void SetArticleFilter(std::unique_ptr<TFilter_Article> filter) { articleFilter_ = std::move(filter); }

    // Integer expressions on vouc_no, vouc_eff_year, vouc_eff_month (1..12).
    const TExpression* NumberCriterion() const { return criteria_.Get(0); }
    void SetNumberCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(0, std::move(e)); }
    const TExpression* YearCriterion() const { return criteria_.Get(1); }
    void SetYearCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(1, std::move(e)); }
    const TExpression* MonthCriterion() const { return criteria_.Get(2); }
    void SetMonthCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(2, std::move(e)); }
    // Date expressions (day numbers) on vouc_eff_dt, vouc_end_dt, vouc_exp_dt.
    const TExpression* DateCriterion() const { return criteria_.Get(3); }
    void SetDateCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(3, std::move(e)); }
    const TExpression* ReturnDateCriterion() const { return criteria_.Get(4); }
    void SetReturnDateCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(4, std::move(e)); }
    const TExpression* DueDateCriterion() const { return criteria_.Get(5); }
    void SetDueDateCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(5, std::move(e)); }
    // Amount expressions on vouc_in_am, vouc_out_am, vouc_ret_am.
    const TExpression* AmountInCriterion() const { return criteria_.Get(6); }
    void SetAmountInCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(6, std::move(e)); }
    const TExpression* AmountOutCriterion() const { return criteria_.Get(7); }
    void SetAmountOutCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(7, std::move(e)); }
    const TExpression* AmountReturnedCriterion() const { return criteria_.Get(8); }
    void SetAmountReturnedCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(8, std::move(e)); }
    // Text expression on vouc_note.
    const TExpression* NoteCriterion() const { return criteria_.Get(9); }
    void SetNoteCriterion(std::unique_ptr<TExpression> e) { criteria_.Set(9, std::move(e)); }

private:
    std::unique_ptr<TFilter_Article> articleFilter_;
    TCriteria<10> criteria_;
};

// "Leden" … "Prosinec" for 1..12; the decimal text of any other value.
std::string CzechMonthName(int month);

}  // namespace tulma
