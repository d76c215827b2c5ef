/*
 * Tests values against filter conditions and describes those conditions in words. Each Matches
 * function lets a value through when the condition or its operator is absent, then reads the
 * operands; the number and date versions hand the decision to CompareOrdered. Dates are compared
 * as whole day numbers, and texts in the form SearchForm gives them. TFilterDescription joins the
 * label, operator name and formatted operands of successive conditions into one text. TFiltr_Base
 * supplies the copying and comparison of the two flags.
 */
#include "foundation/u_FilterBase.h"

#include <cmath>
#include <optional>

#include "foundation/u_TextUtils.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFiltr_Base::Clone() const {
    // The copy is a plain TFiltr_Base, so a descendant with fields of its own has to override
    // Clone.
    auto copy = std::make_unique<TFiltr_Base>();
    copy->Assign(*this);
    return copy;
}

void TFiltr_Base::Assign(const TObjectEx& source) {
    TObjectEx::Assign(source);
    // A source that is not a TFiltr_Base leaves both flags unchanged.
    if (auto* s = dynamic_cast<const TFiltr_Base*>(&source)) {
        FirstFlag = s->FirstFlag;
        SecondFlag = s->SecondFlag;
    }
}

bool TFiltr_Base::Equals(const TObjectEx* other) const {
    auto* o = dynamic_cast<const TFiltr_Base*>(other);
    // The cast yields nullptr for a null pointer and for another class, and both count as unequal.
    return o != nullptr && SameAs(*o);
}

std::string TFiltr_Base::GetDescription() const { return TObjectEx::ToString(); }

bool TFiltr_Base::SameAs(const TFiltr_Base& other) const { return FirstFlag == other.FirstFlag; }

namespace {

// Reads both integer classes as 64-bit. A TFloat is not accepted, so MatchesInteger treats such an
// operand as missing and the condition holds.
std::optional<int64_t> WholeValue(const TObjectEx* operand) {
    if (auto* i = dynamic_cast<const TInteger*>(operand)) return i->Value;
    if (auto* l = dynamic_cast<const TInt64*>(operand)) return l->Value;
    return std::nullopt;
}

std::optional<double> NumberValue(const TObjectEx* operand) {
    if (auto* f = dynamic_cast<const TFloat*>(operand)) return f->Value;
    // Whole operands are widened, so an amount or date condition also works with a TInteger or
    // TInt64 value.
    if (auto whole = WholeValue(operand)) return static_cast<double>(*whole);
    return std::nullopt;
}

// The operator-by-operator comparison shared by every kind of number. equal and notEqual decide the two
// equality operators; the ordering operators compare exactly. Missing values leave the condition holding.
template <class V>
bool CompareOrdered(TOperatorKind kind, V a, std::optional<V> v1, std::optional<V> v2,
                    const std::function<bool(V, V)>& equal, bool notEqualApplies) {
    switch (kind) {
        case TOperatorKind::Equal: return !v1 || equal(a, *v1);
        // When notEqualApplies is false, this operator restricts nothing and every value passes.
        case TOperatorKind::NotEqual: return !notEqualApplies || !v1 || !equal(a, *v1);
        case TOperatorKind::Greater: return !v1 || a > *v1;
        case TOperatorKind::GreaterOrEqual: return !v1 || a >= *v1;
        case TOperatorKind::Less: return !v1 || a < *v1;
        case TOperatorKind::LessOrEqual: return !v1 || a <= *v1;
        // Both ends belong to the range: 1 to 5 accepts 1 and 5. One missing end switches the
        // whole condition off, and with the ends reversed, as in 5 to 1, no value passes.
        case TOperatorKind::Between: return !v1 || !v2 || (*v1 <= a && a <= *v2);
        default: return true;
    }
}

}  // namespace

bool MatchesInteger(const TExpression* condition, int64_t value, bool notEqualApplies) {
    if (condition == nullptr || condition->Operator() == nullptr) return true;
    return CompareOrdered<int64_t>(condition->Operator()->Kind(), value, WholeValue(condition->Operand(1)),
                                   WholeValue(condition->Operand(2)),
                                   [](int64_t a, int64_t b) { return a == b; }, notEqualApplies);
}

bool MatchesFloat(const TExpression* condition, double value, bool notEqualApplies) {
    if (condition == nullptr || condition->Operator() == nullptr) return true;
    return CompareOrdered<double>(condition->Operator()->Kind(), value, NumberValue(condition->Operand(1)),
                                  NumberValue(condition->Operand(2)),
                                  [](double a, double b) { return SameAmount(a, b, AmountTolerance); },
                                  notEqualApplies);
}

bool MatchesText(const TExpression* condition, std::string_view value) {
    if (condition == nullptr || condition->Operator() == nullptr) return true;
    auto* operand = dynamic_cast<const TString*>(condition->Operand(1));
    // An operand that is missing or not a TString restricts nothing, unlike an empty TString,
    // which is still compared below.
    if (operand == nullptr) return true;
    // Both sides go through SearchForm, because comparing a converted text with a raw one would
    // miss matches.
    const std::string wanted = SearchForm(operand->Value);
    const std::string actual = SearchForm(value);
    switch (condition->Operator()->Kind()) {
        case TOperatorKind::Equal: return actual == wanted;
        // Every text begins with an empty one, so an empty operand lets all values through here.
        case TOperatorKind::BeginsWith: return actual.starts_with(wanted);
        // An empty text is found nowhere, so "obsahuje" with nothing typed lists nothing.
        case TOperatorKind::Contains: return !wanted.empty() && actual.find(wanted) != std::string::npos;
        default: return true;
    }
}

bool MatchesDate(const TExpression* condition, TDateTime value, const TDateMatchRules& rules) {
    if (condition == nullptr || condition->Operator() == nullptr) return true;
    const TOperatorKind kind = condition->Operator()->Kind();
    // These two kinds are decided here because CompareOrdered accepts everything for them; with
    // the rule off they restrict nothing. A zero value stands for a date that is not given.
    if (rules.GivenOperatorsApply) {
        if (kind == TOperatorKind::NotGiven) return value.IsZero();
        if (kind == TOperatorKind::Given) return !value.IsZero();
    }
    // A zero date would otherwise be compared as day 0 and fail against any later bound. The rule
    // covers the two "greater" operators; the other kinds still compare the zero as a number.
    if (rules.ZeroIsLatest && value.IsZero() && (kind == TOperatorKind::Greater || kind == TOperatorKind::GreaterOrEqual))
        return true;
    auto day = [](std::optional<double> v) -> std::optional<double> {
        if (v) return std::trunc(*v);
        return std::nullopt;
    };
    // The time of day is cut from the value and from both operands. With a bound of 45000, the
    // value 45000.75 counts as equal, and a range ending at 45000 still includes it.
    return CompareOrdered<double>(kind, std::trunc(value.Value()), day(NumberValue(condition->Operand(1))),
                                  day(NumberValue(condition->Operand(2))),
                                  [](double a, double b) { return a == b; }, rules.NotEqualApplies);
}

std::string QuotedTextOperand(const TExpression& expression, int n) {
    return "\"" + expression.TextOperand(n, "") + "\"";
}

std::string IntegerOperandText(const TExpression& expression, int n) {
    // Whole numbers are tried first so that they are printed without passing through double; a
    // TFloat falls to the next line, and a missing operand gives an empty text.
    if (auto whole = WholeValue(expression.Operand(n))) return std::to_string(*whole);
    if (auto number = NumberValue(expression.Operand(n))) return FloatToText(*number);
    return {};
}

TOperandFormatter FloatOperandFormat(std::string format) {
    // The format is moved into the lambda, so the returned formatter does not depend on the
    // caller's string staying alive.
    return [format = std::move(format)](const TExpression& expression, int n) {
        auto number = NumberValue(expression.Operand(n));
        return number ? FormatFloat(format, *number) : std::string();
    };
}

std::string DateOperandText(const TExpression& expression, int n) {
    auto number = NumberValue(expression.Operand(n));
    return number ? DateText(TDateTime(*number)) : std::string();
}

// An operator without values follows noValue, and the others get one section. No blank is inserted
// between label and operator name, so the label must end with its own: "Cena " with Between and
// operands printed as 10 and 20 gives "Cena je mezi 10 a 20".
void TFilterDescription::Add(std::string_view label, const TExpression* condition, const TOperandFormatter& format,
                             TNoValueSection noValue) {
    if (condition == nullptr || condition->Operator() == nullptr) return;
    const TExpressionOperator& op = *condition->Operator();
    if (op.OperandCount() == 0) {
        if (noValue == TNoValueSection::LabelAndOperator) {
            Append(std::string(label) + op.Name());
        } else {
            // No text is added, yet the next section will start with "; " even if nothing has been
            // written before it.
            separator_ = "; ";
        }
        return;
    }
    std::string section = std::string(label) + op.Name() + " " + format(*condition, 1);
    // The second operand is printed for Between alone, since number expressions carry a second
    // value with other operators too.
    if (op.Kind() == TOperatorKind::Between) section += " a " + format(*condition, 2);
    Append(section);
}

void TFilterDescription::AddSection(std::string_view section) { Append(section); }

void TFilterDescription::Append(std::string_view section) {
    // The separator goes in front of a section, so the text never ends with a dangling "; ".
    text_ += separator_;
    text_ += section;
    separator_ = "; ";
}

}  // namespace tulma
