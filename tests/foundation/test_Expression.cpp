/*
 * Checks search conditions made of one operator and up to two operands. Operators are fixed shared
 * instances compared by address, while operands are objects owned by the expression and read by
 * position from 1. Typed readers return the caller's fallback when the operand is missing or of
 * another class. Assign and Clone copy the operands, so changing the source later leaves the copy
 * alone.
 */
#include "foundation/u_Expression.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tulma {
namespace {

using Op = TExpressionOperator;

TEST(ExpressionOperator, ElevenFixedOperatorsInCreationOrder) {
    // Holding a reference keeps the operator's identity, which the address comparison below needs.
    struct Row { const TExpressionOperator& op; const char* name; int count; };
    const Row rows[] = {
        {Op::NotGiven(), "není uvedeno", 0}, {Op::Given(), "je uvedeno", 0},  {Op::Equal(), "rovná se", 1},
        {Op::NotEqual(), "nerovná se", 1},   {Op::Greater(), ">", 1},         {Op::GreaterOrEqual(), ">=", 1},
        {Op::Less(), "<", 1},                {Op::LessOrEqual(), "<=", 1},    {Op::Between(), "je mezi", 2},
        {Op::BeginsWith(), "začíná na", 1},  {Op::Contains(), "obsahuje", 1},
    };
    const auto& all = Op::All();
    ASSERT_EQ(all.size(), std::size(rows));
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i], &rows[i].op) << i;  // the very instance, not an equal copy
        EXPECT_EQ(all[i]->Name(), rows[i].name);
        EXPECT_EQ(all[i]->OperandCount(), rows[i].count) << rows[i].name;
        // Looking an operator up by its kind must lead back to the same instance.
        EXPECT_EQ(&Op::Of(all[i]->Kind()), all[i]);
        EXPECT_EQ(all[i]->ToString(), rows[i].name);
    }
    EXPECT_TRUE(Op::Equal().Equals(&Op::Equal()));
    EXPECT_FALSE(Op::Equal().Equals(&Op::NotEqual()));
}

// Positions outside 1 and 2 give null, and so does position 2 when no second operand was set. The
// readers do not convert: asking a text for an integer yields the fallback 7.
TEST(Expression, OperandsAreReadOnlyAsTheirOwnKind) {
    TExpression text(Op::Equal(), std::make_unique<TString>("abc"));
    EXPECT_EQ(text.Operand(3), nullptr);
    EXPECT_EQ(text.Operand(0), nullptr);
    EXPECT_EQ(text.Operand(2), nullptr);
    EXPECT_EQ(text.IntegerOperand(1, 7), 7);
    EXPECT_EQ(text.TextOperand(1, "x"), "abc");
    EXPECT_EQ(text.TextOperand(2, "x"), "x");

    // 9000000000 does not fit into 32 bits, so the second operand shows that the full width is
    // kept.
    auto numbers = Int64Expression(Op::Between(), 5, 9000000000LL);
    EXPECT_EQ(numbers->Int64Operand(2, 0), 9000000000LL);
    EXPECT_EQ(numbers->IntegerOperand(1, -1), -1);  // a TInt64 is not a TInteger
    EXPECT_EQ(IntegerExpression(Op::Less(), 3)->IntegerOperand(1, 0), 3);
    EXPECT_DOUBLE_EQ(FloatExpression(Op::Less(), 2.5)->FloatOperand(1, 0), 2.5);
    // Even a whole number is not widened: the operand 3 is a TInteger, so the float reader returns
    // -1.
    EXPECT_DOUBLE_EQ(IntegerExpression(Op::Less(), 3)->FloatOperand(1, -1), -1);
    EXPECT_EQ(TextExpression(Op::Contains(), "x")->Operand(2), nullptr);
}

TEST(Expression, AssignMakesAnIndependentDeepCopy) {
    auto source = FloatExpression(Op::Between(), 1.5, 2.5);
    // The target starts with two operands of another class, so the copy has to replace both the
    // values and their types.
    TExpression copy(Op::Equal(), std::make_unique<TString>("old"), std::make_unique<TString>("old2"));
    copy.Assign(*source);
    EXPECT_TRUE(copy.SameContent(*source));
    EXPECT_EQ(copy.Operator(), &Op::Between());
    // Equal content at different addresses proves that the operand was copied and is not shared.
    EXPECT_NE(copy.Operand(1), source->Operand(1));
    EXPECT_EQ(copy.Operand(1)->ClassName(), "TFloat");

    // Replacing the source's operand would show up in the copy if the two shared it; the copy
    // still reads 1.5.
    source->SetOperand(1, std::make_unique<TFloat>(9.0));
    EXPECT_DOUBLE_EQ(copy.FloatOperand(1, 0), 1.5);

    // A source without operands leaves the copy without them.
    copy.Assign(TExpression(Op::Given()));
    EXPECT_EQ(copy.Operator(), &Op::Given());
    EXPECT_EQ(copy.Operand(1), nullptr);
    EXPECT_EQ(copy.Operand(2), nullptr);

    // Assigning to itself and from another class changes nothing.
    auto self = TextExpression(Op::Contains(), "x");
    // An Assign that cleared the target before reading the source would lose the operand here.
    self->Assign(*self);
    EXPECT_EQ(self->TextOperand(1, ""), "x");
    self->Assign(TInteger(4));
    EXPECT_EQ(self->TextOperand(1, ""), "x");
}

TEST(Expression, CloneKeepsTheClassOfEachOperand) {
    TExpression source(Op::Between(), std::make_unique<TInteger>(4), std::make_unique<TInt64>(5));
    auto clone = source.Clone();
    // Clone returns the base type, so the cast is needed to reach the operands.
    auto* copy = dynamic_cast<TExpression*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->SameContent(source));
    EXPECT_EQ(copy->IntegerOperand(1, 0), 4);
    EXPECT_EQ(copy->Int64Operand(2, 0), 5);
    // The values 4 and 5 are the same, but the first operand is a TInteger here and a TInt64
    // there, and SameContent compares classes too.
    EXPECT_FALSE(copy->SameContent(*Int64Expression(Op::Between(), 4, 5)));
}

}  // namespace
}  // namespace tulma
