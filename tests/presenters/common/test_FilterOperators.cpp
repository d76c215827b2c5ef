/*
 * Checks the operator lists offered in filter conditions, which fields of a condition row are
 * enabled, and the lookup of an operator's position. The lists hold pointers to shared operator
 * objects, so the tests compare their names for order and pass the operators' addresses for the
 * lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/presenters/common/u_FilterOperators.h"

using namespace tulma;

namespace {

std::vector<std::string> Names(const TOperatorList& list) {
    std::vector<std::string> names;
    for (const auto* op : list) names.push_back(op->Name());
    return names;
}

// The order is part of the contract because positions in the lists are looked up. Articles start
// with "obsahuje" and workers with "začíná na", and voucher numbers add "nerovná se" to the number
// operators.
TEST(FilterOperators, ListsHoldTheirOperatorsInTheFixedOrders) {
    EXPECT_EQ(Names(NumberOperators()), (std::vector<std::string>{"rovná se", "<", "<=", ">", ">=", "je mezi"}));
    EXPECT_EQ(Names(ArticleTextOperators()), (std::vector<std::string>{"obsahuje", "začíná na", "rovná se"}));
    EXPECT_EQ(Names(WorkerTextOperators()), (std::vector<std::string>{"začíná na", "obsahuje", "rovná se"}));
    EXPECT_EQ(Names(VoucherNumberOperators()),
              (std::vector<std::string>{"rovná se", "nerovná se", "<", "<=", ">", ">=", "je mezi"}));
}

TEST(FilterOperators, RowEnablingFollowsTheBoxAndTheOperandCount) {
    // The last three fields are the expected enabling. A ticked row follows the operand count: two
    // values for Between, one for Equal, none for NotGiven. With no operator chosen, just the list
    // is open.
    struct TCase {
        bool Ticked;
        const TExpressionOperator* Op;
        bool List, Value1, Value2;
    };
    const TCase cases[] = {
        {false, &TExpressionOperator::Between(), false, false, false},
        {true, &TExpressionOperator::Between(), true, true, true},
        {true, &TExpressionOperator::Equal(), true, true, false},
        {true, &TExpressionOperator::NotGiven(), true, false, false},
        {true, nullptr, true, false, false},
    };
    for (const auto& c : cases) {
        const auto enabling = ConditionRowEnabling(c.Ticked, c.Op);
        EXPECT_EQ(enabling.OperatorList, c.List);
        EXPECT_EQ(enabling.Value1, c.Value1) << (c.Op ? c.Op->Name() : "none");
        EXPECT_EQ(enabling.Value2, c.Value2) << (c.Op ? c.Op->Name() : "none");
    }
}

TEST(FilterOperators, IndexOfAnOperatorOutsideTheListIsMinusOne) {
    EXPECT_EQ(IndexOfOperator(WorkerTextOperators(), &TExpressionOperator::Contains()), 1);
    EXPECT_EQ(IndexOfOperator(WorkerTextOperators(), &TExpressionOperator::Between()), -1);
    // A null operator is accepted and simply not found.
    EXPECT_EQ(IndexOfOperator(WorkerTextOperators(), nullptr), -1);
}

}  // namespace
