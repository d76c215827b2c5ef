// The condition rows of the filter dialogs.
#include "screens/presenters/u_prs_FilterRows.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"

namespace tulma {

// The position in the returned list is what a row stores as OperatorIndex, so reordering a list
// changes what a stored index means: index 1 is Less for numbers, BeginsWith for article texts and
// Contains for worker texts. The lists are static, so the returned reference stays valid.
const std::vector<const TExpressionOperator*>& OperatorsOf(TOperatorOrder order) {
    using Op = TExpressionOperator;
    static const std::vector<const Op*> numbers = {&Op::Equal(),   &Op::Less(),           &Op::LessOrEqual(),
                                                   &Op::Greater(), &Op::GreaterOrEqual(), &Op::Between()};
    static const std::vector<const Op*> articleTexts = {&Op::Contains(), &Op::BeginsWith(), &Op::Equal()};
    static const std::vector<const Op*> workerTexts = {&Op::BeginsWith(), &Op::Contains(), &Op::Equal()};
    switch (order) {
        case TOperatorOrder::Numbers: return numbers;
        case TOperatorOrder::ArticleTexts: return articleTexts;
        case TOperatorOrder::WorkerTexts: break;
    }
    return workerTexts;
}

// The names keep the order of OperatorsOf, so a position among them can serve as OperatorIndex.
std::vector<std::string> OperatorNamesOf(TOperatorOrder order) {
    std::vector<std::string> names;
    for (const TExpressionOperator* op : OperatorsOf(order)) names.push_back(op->Name());
    return names;
}

int64_t ParseWholeNumber(std::string_view text, int64_t minimum, int64_t maximum) {
    const std::string trimmed = Trim(text);
    // Blank text counts as 0 and returns before the range check, even if the range excludes 0.
    if (trimmed.empty()) return 0;
    // INT64_MIN marks a failed conversion, so it is refused as a value even where minimum would
    // allow it.
    constexpr int64_t invalid = INT64_MIN;
    const int64_t value = StrToInt64Default(trimmed, invalid);
    if (value == invalid || value < minimum || value > maximum) {
        throw Exception("'" + trimmed + "' není platné celé číslo");
    }
    return value;
}

int32_t ParseInteger32(std::string_view text) {
    // The range check comes before the cast, so 3000000000 raises instead of wrapping to another
    // number.
    return static_cast<int32_t>(ParseWholeNumber(text, INT32_MIN, INT32_MAX));
}

const TExpressionOperator& TFilterRow::Operator() const {
    const auto& operators = OperatorsOf(Order);
    // An index outside the list, such as -1 for no selection, gives the first operator, so the row
    // has a usable one in every state.
    if (OperatorIndex < 0 || OperatorIndex >= static_cast<int>(operators.size())) return *operators.front();
    return *operators[static_cast<size_t>(OperatorIndex)];
}

bool TFilterRow::Value1Enabled() const {
    const int count = Operator().OperandCount();
    // The first field needs an operator with one or two operands; the second needs exactly two, as
    // Between has.
    return OperatorEnabled() && (count == 1 || count == 2);
}

bool TFilterRow::Value2Enabled() const { return OperatorEnabled() && Operator().OperandCount() == 2; }

void TFilterRow::SelectOperator(const TExpression& condition) {
    const auto& operators = OperatorsOf(Order);
    for (size_t i = 0; i < operators.size(); ++i) {
        // Operators are compared by address, which relies on conditions pointing to the same
        // shared operator objects as the lists. Without a match OperatorIndex keeps its earlier
        // value.
        if (operators[i] == condition.Operator()) OperatorIndex = static_cast<int>(i);
    }
}

void TFilterRow::ShowWhole(const TExpression* condition) {
    Ticked = condition != nullptr;
    // Without a condition only the tick is cleared; operator and values stay as they were.
    if (condition == nullptr) return;
    SelectOperator(*condition);
    Value1 = std::to_string(WholeOperand(condition, 1).value_or(0));
    // A condition without a second operand shows 0 here, which the parser accepts when the row is
    // read back.
    Value2 = std::to_string(WholeOperand(condition, 2).value_or(0));
}

void TFilterRow::ShowFloat(const TExpression* condition, int decimals) {
    Ticked = condition != nullptr;
    if (condition == nullptr) return;
    SelectOperator(*condition);
    // The text holds only the given number of decimals, so reading the row back yields the value
    // as shown, not digits beyond them.
    Value1 = FixedText(condition->FloatOperand(1, 0.0), decimals);
    Value2 = FixedText(condition->FloatOperand(2, 0.0), decimals);
}

void TFilterRow::ShowText(const TExpression* condition) {
    Ticked = condition != nullptr;
    if (condition == nullptr) return;
    SelectOperator(*condition);
    // Text conditions use one operand, so Value2 is left alone.
    Value1 = condition->TextOperand(1, "");
}

std::unique_ptr<TExpression> TFilterRow::IntegerCondition() const {
    if (!Ticked) return nullptr;
    // Both texts are parsed whatever the operator, so the second must be blank or a valid number
    // even when only the first is used.
    return IntegerExpression(Operator(), ParseInteger32(Value1), ParseInteger32(Value2));
}

std::unique_ptr<TExpression> TFilterRow::Int64Condition() const {
    if (!Ticked) return nullptr;
    // Article numbers are limited in both directions by the manager's MaxNumber, not by the 32-bit
    // range of IntegerCondition.
    const int64_t limit = TmgrArticle::MaxNumber;
    return Int64Expression(Operator(), ParseWholeNumber(Value1, -limit, limit), ParseWholeNumber(Value2, -limit, limit));
}

std::unique_ptr<TExpression> TFilterRow::FloatCondition() const {
    if (!Ticked) return nullptr;
    return FloatExpression(Operator(), ParseDecimal(Value1), ParseDecimal(Value2));
}

std::unique_ptr<TExpression> TFilterRow::TextCondition() const {
    if (!Ticked) return nullptr;
    // The text is passed on as typed, without trimming or a check for blank.
    return TextExpression(Operator(), Value1);
}

}  // namespace tulma
