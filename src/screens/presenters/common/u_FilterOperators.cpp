/*
 * Supplies the operator choices of the filter dialogs and derives which inputs of a condition row
 * are enabled. Each list is built once and shared, and holds pointers to operator objects. A
 * position in a list is what links a combo box entry to its operator, so reordering a list changes
 * what a given index means.
 */
#include "screens/presenters/common/u_FilterOperators.h"

namespace tulma {

namespace {
using Op = TExpressionOperator;
}  // namespace

const TOperatorList& NumberOperators() {
    static const TOperatorList list{&Op::Equal(), &Op::Less(), &Op::LessOrEqual(), &Op::Greater(),
                                    &Op::GreaterOrEqual(), &Op::Between()};
    return list;
}

const TOperatorList& VoucherNumberOperators() {
    static const TOperatorList list{&Op::Equal(),   &Op::NotEqual(),       &Op::Less(),   &Op::LessOrEqual(),
                                    &Op::Greater(), &Op::GreaterOrEqual(), &Op::Between()};
    return list;
}

const TOperatorList& ArticleTextOperators() {
    static const TOperatorList list{&Op::Contains(), &Op::BeginsWith(), &Op::Equal()};
    return list;
}

const TOperatorList& WorkerTextOperators() {
    static const TOperatorList list{&Op::BeginsWith(), &Op::Contains(), &Op::Equal()};
    return list;
}

// Compares addresses, not contents, so op has to be the very object the list points to.
int IndexOfOperator(const TOperatorList& list, const TExpressionOperator* op) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == op) return static_cast<int>(i);
    return -1;
}

TConditionRowEnabling ConditionRowEnabling(bool ticked, const TExpressionOperator* chosen) {
    TConditionRowEnabling enabling;
    enabling.OperatorList = ticked;
    // An unticked box or a missing operator counts as zero operands, which disables both values.
    // An operator with two operands enables both, one with a single operand only the first.
    const int operands = (ticked && chosen != nullptr) ? chosen->OperandCount() : 0;
    enabling.Value1 = operands == 1 || operands == 2;
    enabling.Value2 = operands == 2;
    return enabling;
}

}  // namespace tulma
