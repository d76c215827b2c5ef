// The condition rows of the filter dialogs: the operator lists in their three fixed orders, which part of a
// row is enabled, and how a row shows a filter's condition and builds a new one from what the user entered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Expression.h"

namespace tulma {

enum class TOperatorOrder {
    Numbers,       // "rovná se", "<", "<=", ">", ">=", "je mezi": numbers and amounts
    ArticleTexts,  // "obsahuje", "začíná na", "rovná se": texts of the article and stock card filters
    WorkerTexts,   // "začíná na", "obsahuje", "rovná se": texts of the worker and storage place filters
};

// The operators of an order, first entry first.
const std::vector<const TExpressionOperator*>& OperatorsOf(TOperatorOrder order);
// Their names, as the operator list shows them.
std::vector<std::string> OperatorNamesOf(TOperatorOrder order);

// A whole number typed into a number field: a blank text is 0; anything else must be a decimal whole number
// within [minimum, maximum], else Exception "'<text>' není platné celé číslo".
int64_t ParseWholeNumber(std::string_view text, int64_t minimum, int64_t maximum);
int32_t ParseInteger32(std::string_view text);

// One condition row: the box, the chosen operator and the one or two values as typed.
struct TFilterRow {
    explicit TFilterRow(TOperatorOrder order) : Order(order) {}

    TOperatorOrder Order;
    bool Ticked = false;
    // Into OperatorsOf(Order); an index outside the list counts as the first entry.
    int OperatorIndex = 0;
    std::string Value1;
    std::string Value2;

    const TExpressionOperator& Operator() const;
    // The operator list is enabled exactly while the box is ticked; the value fields while the list is
    // enabled and the chosen operator takes at least one value, or two values for the second field.
    bool OperatorEnabled() const { return Ticked; }
    bool Value1Enabled() const;
    bool Value2Enabled() const;

    // Showing a filter's condition (none unticks the row and leaves the rest as it is): the box ticked, its
    // operator selected when the list has it, the values read as the row's kind with the defaults 0 and "".
    void ShowWhole(const TExpression* condition);
    void ShowFloat(const TExpression* condition, int decimals);
    void ShowText(const TExpression* condition);

    // A new condition from the row, or none when the box is not ticked. Number rows always carry both
    // values (a blank field is 0); text rows carry the text untrimmed as the only value. A value that is not
    // a number raises Exception.
    std::unique_ptr<TExpression> IntegerCondition() const;  // 32-bit whole numbers
    std::unique_ptr<TExpression> Int64Condition() const;    // 64-bit whole numbers, at most 10 digits
    std::unique_ptr<TExpression> FloatCondition() const;
    std::unique_ptr<TExpression> TextCondition() const;

private:
    void SelectOperator(const TExpression& condition);
};

// A row whose value is a choice among fixed entries (no operator): the list is enabled while ticked.
struct TChoiceRow {
    bool Ticked = false;
    int Index = 0;
    bool ChoiceEnabled() const { return Ticked; }
};

}  // namespace tulma
