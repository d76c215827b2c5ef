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
    const TExpression* NumberCriterion() const { return number_.get(); }
    void SetNumberCriterion(std::unique_ptr<TExpression> e) { number_ = std::move(e); }
    const TExpression* YearCriterion() const { return year_.get(); }
    void SetYearCriterion(std::unique_ptr<TExpression> e) { year_ = std::move(e); }
    const TExpression* MonthCriterion() const { return month_.get(); }
    void SetMonthCriterion(std::unique_ptr<TExpression> e) { month_ = std::move(e); }
    // Date expressions (day numbers) on vouc_eff_dt, vouc_end_dt, vouc_exp_dt.
    const TExpression* DateCriterion() const { return date_.get(); }
    void SetDateCriterion(std::unique_ptr<TExpression> e) { date_ = std::move(e); }
    const TExpression* ReturnDateCriterion() const { return returnDate_.get(); }
    void SetReturnDateCriterion(std::unique_ptr<TExpression> e) { returnDate_ = std::move(e); }
    const TExpression* DueDateCriterion() const { return dueDate_.get(); }
    void SetDueDateCriterion(std::unique_ptr<TExpression> e) { dueDate_ = std::move(e); }
    // Amount expressions on vouc_in_am, vouc_out_am, vouc_ret_am.
    const TExpression* AmountInCriterion() const { return amountIn_.get(); }
    void SetAmountInCriterion(std::unique_ptr<TExpression> e) { amountIn_ = std::move(e); }
    const TExpression* AmountOutCriterion() const { return amountOut_.get(); }
    void SetAmountOutCriterion(std::unique_ptr<TExpression> e) { amountOut_ = std::move(e); }
    const TExpression* AmountReturnedCriterion() const { return amountReturned_.get(); }
    void SetAmountReturnedCriterion(std::unique_ptr<TExpression> e) { amountReturned_ = std::move(e); }
    // Text expression on vouc_note.
    const TExpression* NoteCriterion() const { return note_.get(); }
    void SetNoteCriterion(std::unique_ptr<TExpression> e) { note_ = std::move(e); }

private:
    std::unique_ptr<TFilter_Article> articleFilter_;
    std::unique_ptr<TExpression> number_, year_, month_, date_, returnDate_, dueDate_, amountIn_, amountOut_,
        amountReturned_, note_;
};

// "Leden" … "Prosinec" for 1..12; the decimal text of any other value.
std::string CzechMonthName(int month);

}  // namespace tulma
