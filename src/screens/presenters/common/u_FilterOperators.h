// The operator lists of the filter dialogs in their fixed orders, and which parts of a condition row are
// enabled for a ticked box and a chosen operator.
#pragma once

#include <vector>

#include "foundation/u_Expression.h"

namespace tulma {

using TOperatorList = std::vector<const TExpressionOperator*>;

// Numbers and amounts: "rovná se", "<", "<=", ">", ">=", "je mezi".
const TOperatorList& NumberOperators();
// Numbers of the voucher filter: "rovná se", "nerovná se", "<", "<=", ">", ">=", "je mezi".
const TOperatorList& VoucherNumberOperators();
// Texts of the article and stock card filters (and the voucher note): "obsahuje", "začíná na", "rovná se".
const TOperatorList& ArticleTextOperators();
// Texts of the worker filter and the storage place name: "začíná na", "obsahuje", "rovná se".
const TOperatorList& WorkerTextOperators();

// Position of op in list; -1 when it is not there or op is none.
int IndexOfOperator(const TOperatorList& list, const TExpressionOperator* op);

// What a condition row enables: the operator list exactly while its box is ticked; value 1 while the
// operator list is enabled and the operator takes one or two values; value 2 only for two values.
struct TConditionRowEnabling {
    bool OperatorList = false;
    bool Value1 = false;
    bool Value2 = false;
};
TConditionRowEnabling ConditionRowEnabling(bool ticked, const TExpressionOperator* chosen);

}  // namespace tulma
