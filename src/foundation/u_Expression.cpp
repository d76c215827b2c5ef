/*
 * Holds the one table of comparison operators and the expressions that point into it. An
 * expression stores the address of a table row and owns its boxed operands, so copying it shares
 * the operator and clones the values. The typed readers fall back to a default when an operand is
 * absent or of another class. The functions at the end build expressions with the operand class
 * that the matching reader expects.
 */
#include "foundation/u_Expression.h"

#include <array>

namespace tulma {
namespace {

// Created on first use, in creation order, and kept until the program ends.
const std::array<TExpressionOperator, 11>& Operators() {
    // Of() uses the numeric value of TOperatorKind as the index here, so rows and enumerators must
    // stay in the same order: Between has the value 8 and must be row 8. The second column is the
    // operand count, which decides whether a description prints values after the operator's name.
    static const std::array<TExpressionOperator, 11> operators{{
        {TOperatorKind::NotGiven, 0, "není uvedeno"},
        {TOperatorKind::Given, 0, "je uvedeno"},
        {TOperatorKind::Equal, 1, "rovná se"},
        {TOperatorKind::NotEqual, 1, "nerovná se"},
        {TOperatorKind::Greater, 1, ">"},
        {TOperatorKind::GreaterOrEqual, 1, ">="},
        {TOperatorKind::Less, 1, "<"},
        {TOperatorKind::LessOrEqual, 1, "<="},
        {TOperatorKind::Between, 2, "je mezi"},
        {TOperatorKind::BeginsWith, 1, "začíná na"},
        {TOperatorKind::Contains, 1, "obsahuje"},
    }};
    return operators;
}

template <class T>
const T* OperandAs(const TExpression& e, int n) {
    // The cast gives nullptr both for an absent operand and for one of another class, so the typed
    // readers need a single test.
    return dynamic_cast<const T*>(e.Operand(n));
}

std::unique_ptr<TObjectEx> CopyOf(const TObjectEx* operand) { return operand ? operand->Clone() : nullptr; }

bool SameOperand(const TObjectEx* a, const TObjectEx* b) {
    // Two absent operands are the same, while an absent one never equals a present one. The test
    // also keeps Equals from being called through a null pointer.
    if (a == nullptr || b == nullptr) return a == b;
    return a->Equals(b);
}

}  // namespace

TExpressionOperator::TExpressionOperator(TOperatorKind kind, uint8_t operandCount, std::string name)
    : kind_(kind), operandCount_(operandCount), name_(std::move(name)) {}

const TExpressionOperator& TExpressionOperator::Of(TOperatorKind kind) {
    // There is no range check, so kind must be one of the declared enumerators.
    return Operators()[static_cast<size_t>(kind)];
}

const TExpressionOperator& TExpressionOperator::NotGiven() { return Of(TOperatorKind::NotGiven); }
const TExpressionOperator& TExpressionOperator::Given() { return Of(TOperatorKind::Given); }
const TExpressionOperator& TExpressionOperator::Equal() { return Of(TOperatorKind::Equal); }
const TExpressionOperator& TExpressionOperator::NotEqual() { return Of(TOperatorKind::NotEqual); }
const TExpressionOperator& TExpressionOperator::Greater() { return Of(TOperatorKind::Greater); }
const TExpressionOperator& TExpressionOperator::GreaterOrEqual() { return Of(TOperatorKind::GreaterOrEqual); }
const TExpressionOperator& TExpressionOperator::Less() { return Of(TOperatorKind::Less); }
const TExpressionOperator& TExpressionOperator::LessOrEqual() { return Of(TOperatorKind::LessOrEqual); }
const TExpressionOperator& TExpressionOperator::Between() { return Of(TOperatorKind::Between); }
const TExpressionOperator& TExpressionOperator::BeginsWith() { return Of(TOperatorKind::BeginsWith); }
const TExpressionOperator& TExpressionOperator::Contains() { return Of(TOperatorKind::Contains); }

const std::vector<const TExpressionOperator*>& TExpressionOperator::All() {
    // Built once from the addresses of the table rows. These are the same objects that Of()
    // returns, so entries can be compared by pointer with an expression's operator.
    static const std::vector<const TExpressionOperator*> all = [] {
        std::vector<const TExpressionOperator*> list;
        for (const auto& op : Operators()) list.push_back(&op);
        return list;
    }();
    return all;
}

TExpression::TExpression(const TExpressionOperator& op, std::unique_ptr<TObjectEx> operand1,
                         std::unique_ptr<TObjectEx> operand2)
    : operator_(&op), operand1_(std::move(operand1)), operand2_(std::move(operand2)) {}

std::unique_ptr<TObjectEx> TExpression::Clone() const {
    // Copying goes through Assign, so a field added to TExpression has to be handled there and is
    // then covered by Clone and CopyExpression as well.
    auto copy = std::make_unique<TExpression>();
    copy->Assign(*this);
    return copy;
}

void TExpression::Assign(const TObjectEx& source) {
    TObjectEx::Assign(source);
    auto* s = dynamic_cast<const TExpression*>(&source);
    // A source of another class leaves the operator and operands as they are, and assigning an
    // expression to itself needs no copying.
    if (s == nullptr || s == this) return;
    operator_ = s->operator_;
    // The operand is cloned because each expression owns its values; assigning replaces the old
    // value and frees it. A source without the operand clears it here.
    operand1_ = CopyOf(s->operand1_.get());
    operand2_ = CopyOf(s->operand2_.get());
}

const TObjectEx* TExpression::Operand(int n) const {
    if (n == 1) return operand1_.get();
    if (n == 2) return operand2_.get();
    return nullptr;
}

void TExpression::SetOperand(int n, std::unique_ptr<TObjectEx> operand) {
    if (n == 1) operand1_ = std::move(operand);
    if (n == 2) operand2_ = std::move(operand);
}

int32_t TExpression::IntegerOperand(int n, int32_t defaultValue) const {
    // No conversion between number classes takes place: an operand holding TInt64 5 read with
    // defaultValue 0 gives 0, not 5.
    auto* v = OperandAs<TInteger>(*this, n);
    return v ? v->Value : defaultValue;
}

int64_t TExpression::Int64Operand(int n, int64_t defaultValue) const {
    auto* v = OperandAs<TInt64>(*this, n);
    return v ? v->Value : defaultValue;
}

double TExpression::FloatOperand(int n, double defaultValue) const {
    auto* v = OperandAs<TFloat>(*this, n);
    return v ? v->Value : defaultValue;
}

std::string TExpression::TextOperand(int n, std::string_view defaultValue) const {
    auto* v = OperandAs<TString>(*this, n);
    return v ? v->Value : std::string(defaultValue);
}

bool TExpression::SameContent(const TExpression& other) const {
    // Comparing addresses is enough for the operator, because operators cannot be copied and each
    // kind has one object in the table.
    return operator_ == other.operator_ && SameOperand(operand1_.get(), other.operand1_.get()) &&
           SameOperand(operand2_.get(), other.operand2_.get());
}

std::unique_ptr<TExpression> IntegerExpression(const TExpressionOperator& op, int32_t value1, int32_t value2) {
    // Both operands are stored whatever the operator takes. Equal with 5 therefore holds 5 and 0,
    // and SameContent tells it apart from an Equal expression made with 5 and no second operand.
    return std::make_unique<TExpression>(op, std::make_unique<TInteger>(value1), std::make_unique<TInteger>(value2));
}

std::unique_ptr<TExpression> Int64Expression(const TExpressionOperator& op, int64_t value1, int64_t value2) {
    return std::make_unique<TExpression>(op, std::make_unique<TInt64>(value1), std::make_unique<TInt64>(value2));
}

std::unique_ptr<TExpression> FloatExpression(const TExpressionOperator& op, double value1, double value2) {
    return std::make_unique<TExpression>(op, std::make_unique<TFloat>(value1), std::make_unique<TFloat>(value2));
}

std::unique_ptr<TExpression> TextExpression(const TExpressionOperator& op, std::string value) {
    // The second operand stays absent, so TextOperand(2, ...) returns its default.
    return std::make_unique<TExpression>(op, std::make_unique<TString>(std::move(value)));
}

std::unique_ptr<TExpression> CopyExpression(const std::unique_ptr<TExpression>& expression) {
    if (!expression) return nullptr;
    // Assign is used instead of Clone because Clone returns a TObjectEx pointer, which would have
    // to be cast back.
    auto copy = std::make_unique<TExpression>();
    copy->Assign(*expression);
    return copy;
}

}  // namespace tulma
