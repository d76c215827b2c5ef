// The values of the filter dialogs' condition rows.
#include "screens/presenters/common/u_prs_FilterRows.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "model/u_model_Base.h"

namespace tulma {

// Reads the trimmed text and checks the range in one step. A blank returns 0 before the range
// check, even where minimum is above 0.
int64_t ParseWholeNumber(std::string_view text, int64_t minimum, int64_t maximum) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return 0;
    // Stands for text that is no number. The range test alone would not catch it if a caller
    // passed INT64_MIN as the minimum.
    constexpr int64_t invalid = INT64_MIN;
    const int64_t value = StrToInt64Default(trimmed, invalid);
    if (value == invalid || value < minimum || value > maximum) {
        throw Exception("'" + trimmed + "' není platné celé číslo");
    }
    return value;
}

int32_t ParseInteger32(std::string_view text) {
    // The limits passed here make the narrowing lossless; 2147483648 raises instead of wrapping.
    return static_cast<int32_t>(ParseWholeNumber(text, INT32_MIN, INT32_MAX));
}

// An operator missing from the row's list leaves the earlier choice, so Operator stays an entry of
// List, as the dialog's selection needs.
void TFilterRow::Choose(const TExpression& condition) {
    if (IndexOfOperator(*List, condition.Operator()) >= 0) Operator = condition.Operator();
}

void TFilterRow::ShowWhole(const TExpression* condition) {
    Ticked = condition != nullptr;
    if (condition == nullptr) return;
    Choose(*condition);
    // An operand the condition does not give shows as 0, the same value a blank field is read as.
    Value1 = std::to_string(WholeOperand(condition, 1).value_or(0));
    Value2 = std::to_string(WholeOperand(condition, 2).value_or(0));
}

void TFilterRow::ShowFloat(const TExpression* condition, int decimals) {
    Ticked = condition != nullptr;
    if (condition == nullptr) return;
    Choose(*condition);
    Value1 = FixedText(condition->FloatOperand(1, 0.0), decimals);
    Value2 = FixedText(condition->FloatOperand(2, 0.0), decimals);
}

void TFilterRow::ShowText(const TExpression* condition) {
    Ticked = condition != nullptr;
    if (condition == nullptr) return;
    Choose(*condition);
    // Value2 keeps its old text, which does no harm because TextCondition passes on Value1 alone.
    Value1 = condition->TextOperand(1, "");
}

std::unique_ptr<TExpression> TFilterRow::IntegerCondition() const {
    if (!Ticked) return nullptr;
    // Both texts are parsed whatever the operator, so a Value2 that is no number raises even if
    // the operator needs one value.
    return IntegerExpression(*Operator, ParseInteger32(Value1), ParseInteger32(Value2));
}

std::unique_ptr<TExpression> TFilterRow::Int64Condition() const {
    if (!Ticked) return nullptr;
    // The article number limit applies in both directions, so negative entries down to -limit are
    // accepted.
    const int64_t limit = TmgrArticle::MaxNumber;
    return Int64Expression(*Operator, ParseWholeNumber(Value1, -limit, limit), ParseWholeNumber(Value2, -limit, limit));
}

std::unique_ptr<TExpression> TFilterRow::FloatCondition() const {
    if (!Ticked) return nullptr;
    return FloatExpression(*Operator, ParseDecimal(Value1), ParseDecimal(Value2));
}

std::unique_ptr<TExpression> TFilterRow::TextCondition() const {
    if (!Ticked) return nullptr;
    return TextExpression(*Operator, Value1);
}

}  // namespace tulma
