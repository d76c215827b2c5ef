// The values of the filter dialogs' condition rows: how a row shows a filter's condition (box, operator,
// value texts) and how it builds a new condition of its kind from what the user entered.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_Expression.h"
#include "screens/presenters/common/u_FilterOperators.h"

namespace tulma {

// A whole number typed into a number field: a blank text is 0; anything else must be a decimal whole number
// within [minimum, maximum], else Exception "'<text>' není platné celé číslo".
int64_t ParseWholeNumber(std::string_view text, int64_t minimum, int64_t maximum);
int32_t ParseInteger32(std::string_view text);

// One condition row: the box, the chosen operator of the row's list and the one or two values as typed.
struct TFilterRow {
    explicit TFilterRow(const TOperatorList& list) : List(&list), Operator(list.front()) {}

    const TOperatorList* List;
    bool Ticked = false;
    // One of List; the first entry until another is chosen.
    const TExpressionOperator* Operator;
    std::string Value1;
    std::string Value2;

    // Which parts of the row are enabled for its box and operator.
    TConditionRowEnabling Enabling() const { return ConditionRowEnabling(Ticked, Operator); }

    // Showing a filter's condition (none unticks the row and leaves the rest as it is): the box ticked, its
    // operator chosen when the list has it, the values read as the row's kind with the defaults 0 and "".
    void ShowWhole(const TExpression* condition);
    void ShowFloat(const TExpression* condition, int decimals);
    void ShowText(const TExpression* condition);

    // A new condition from the row, or none when the box is not ticked. Number rows always carry both
    // values (a blank field is 0); text rows carry the text untrimmed as the only value. A value that is not
    // a number raises Exception.
    std::unique_ptr<TExpression> IntegerCondition() const;  // 32-bit whole numbers
    std::unique_ptr<TExpression> Int64Condition() const;    // article numbers, at most 10 digits
    std::unique_ptr<TExpression> FloatCondition() const;
    std::unique_ptr<TExpression> TextCondition() const;

private:
    void Choose(const TExpression& condition);
};

// A row whose value is a choice among fixed entries (no operator): the list is enabled while ticked.
struct TChoiceRow {
    bool Ticked = false;
    int Index = 0;
};

}  // namespace tulma
