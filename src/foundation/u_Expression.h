// Filter expressions: the eleven fixed comparison operators and TExpression, an operator with up to two owned
// values, which filter conditions hold and filter dialogs edit.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_ObjectEx.h"

namespace tulma {

// The operators in creation order; the numbering of All().
enum class TOperatorKind {
    NotGiven,        // "není uvedeno"
    Given,           // "je uvedeno"
    Equal,           // "rovná se"
    NotEqual,        // "nerovná se"
    Greater,         // ">"
    GreaterOrEqual,  // ">="
    Less,            // "<"
    LessOrEqual,     // "<="
    Between,         // "je mezi", both ends included
    BeginsWith,      // "začíná na"
    Contains,        // "obsahuje"
};

// One of the eleven fixed operators. They live for the whole program, are never copied and are compared by
// identity (their addresses), so an expression holds a plain pointer to one.
class TExpressionOperator : public TObjectEx {
public:
    TExpressionOperator(TOperatorKind kind, uint8_t operandCount, std::string name);
    TExpressionOperator(const TExpressionOperator&) = delete;
    TExpressionOperator& operator=(const TExpressionOperator&) = delete;

    TOperatorKind Kind() const { return kind_; }
    // How many values the operator takes: 0, 1 or 2.
    uint8_t OperandCount() const { return operandCount_; }
    // The Czech wording shown in filter dialogs and filter descriptions.
    const std::string& Name() const { return name_; }
    std::string ToString() const override { return name_; }

    static const TExpressionOperator& NotGiven();
    static const TExpressionOperator& Given();
    static const TExpressionOperator& Equal();
    static const TExpressionOperator& NotEqual();
    static const TExpressionOperator& Greater();
    static const TExpressionOperator& GreaterOrEqual();
    static const TExpressionOperator& Less();
    static const TExpressionOperator& LessOrEqual();
    static const TExpressionOperator& Between();
    static const TExpressionOperator& BeginsWith();
    static const TExpressionOperator& Contains();
    // The operator of a kind.
    static const TExpressionOperator& Of(TOperatorKind kind);
    // All eleven in creation order, for filter dialogs that offer a subset.
    static const std::vector<const TExpressionOperator*>& All();

private:
    TOperatorKind kind_;
    uint8_t operandCount_;
    std::string name_;
};

// An operator (not owned) with a first and a second value (owned boxed values: TInteger, TInt64, TFloat with
// dates as day numbers, TString), each possibly none.
class TExpression : public TObjectEx {
public:
    // No operator and no values; such an expression restricts nothing.
    TExpression() = default;
    // Takes ownership of both operands.
    explicit TExpression(const TExpressionOperator& op, std::unique_ptr<TObjectEx> operand1 = nullptr,
                         std::unique_ptr<TObjectEx> operand2 = nullptr);

    // A deep copy: the same operator, each operand copied as an object of exactly its class.
    std::unique_ptr<TObjectEx> Clone() const override;
    // From another TExpression: its operator and copies of its operands (none where it has none); the values
    // held before are freed. Any other source is ignored.
    void Assign(const TObjectEx& source) override;

    // The operator, or nullptr for an expression made without one.
    const TExpressionOperator* Operator() const { return operator_; }
    void SetOperator(const TExpressionOperator& op) { operator_ = &op; }

    // Operand 1 or 2; nullptr when absent and for any other n.
    const TObjectEx* Operand(int n) const;
    // Replaces operand 1 or 2 (freeing the one held before); any other n is ignored.
    void SetOperand(int n, std::unique_ptr<TObjectEx> operand);

    // The value of operand n when it exists and is of exactly that kind, else defaultValue.
    int32_t IntegerOperand(int n, int32_t defaultValue) const;
    int64_t Int64Operand(int n, int64_t defaultValue) const;
    double FloatOperand(int n, double defaultValue) const;
    std::string TextOperand(int n, std::string_view defaultValue) const;

    // Same operator and operands of the same classes with equal values (none matching none).
    bool SameContent(const TExpression& other) const;

private:
    const TExpressionOperator* operator_ = nullptr;
    std::unique_ptr<TObjectEx> operand1_;
    std::unique_ptr<TObjectEx> operand2_;
};

// Expressions as the filter dialogs build them: number, date and amount conditions carry both values (the
// second is ignored by every operator but "je mezi"); text conditions carry the first value only.
// A deep copy of the expression (operator shared, operands copied), or none for none: what every filter's
// Assign does with each of its conditions.
std::unique_ptr<TExpression> CopyExpression(const std::unique_ptr<TExpression>& expression);

std::unique_ptr<TExpression> IntegerExpression(const TExpressionOperator& op, int32_t value1, int32_t value2 = 0);
std::unique_ptr<TExpression> Int64Expression(const TExpressionOperator& op, int64_t value1, int64_t value2 = 0);
std::unique_ptr<TExpression> FloatExpression(const TExpressionOperator& op, double value1, double value2 = 0.0);
std::unique_ptr<TExpression> TextExpression(const TExpressionOperator& op, std::string value);

}  // namespace tulma
