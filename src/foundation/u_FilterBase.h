// The base of every list filter and what all filter classes share: how an expression condition judges a value
// of each kind, and how the one-line description of a filter is put together.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_DateTime.h"
#include "foundation/u_Expression.h"
#include "foundation/u_ObjectEx.h"

namespace tulma {

// Base of all filters. It carries two flags that every filter copies and no condition reads. A filter class
// lists its conditions (ids, -1 = any; owned expressions, none = any), overrides Assign when a copy should
// carry them, and GetDescription when it describes itself.
class TFiltr_Base : public TObjectEx {
public:
    TFiltr_Base() = default;

    // A TFiltr_Base with this filter's flags; filter classes override it to copy as their own class.
    std::unique_ptr<TObjectEx> Clone() const override;
    // From any TFiltr_Base: the two flags. Any other source is ignored.
    void Assign(const TObjectEx& source) override;
    // True exactly when other is a TFiltr_Base and SameAs(other).
    bool Equals(const TObjectEx* other) const override;
    // The display text is the description.
    std::string ToString() const final { return GetDescription(); }

    // The one-line description of the filter; the base gives the generic "ClassName@address" text.
    virtual std::string GetDescription() const;
    // True when both filters have the same first flag.
    virtual bool SameAs(const TFiltr_Base& other) const;

    bool FirstFlag = true;
    bool SecondFlag = false;
};

// The condition judgements. Each takes the condition's expression (nullptr = no condition) and the row's
// value, and answers whether the condition holds. An absent condition, an expression without an operator, an
// operator the kind of value does not handle, and a missing or wrongly typed operand all hold: a condition
// restricts only where it can actually compare.

// Whole numbers: "rovná se", ">", ">=", "<", "<=", "je mezi" (v1 <= a <= v2) compare exactly; "nerovná se"
// only when notEqualApplies. Operands may be TInteger or TInt64.
bool MatchesInteger(const TExpression* condition, int64_t value, bool notEqualApplies = false);

// Amounts, prices, lifespans: "rovná se" is SameAmount; "nerovná se" (only when notEqualApplies, as for
// stock card amounts) is its negation; the ordering operators and "je mezi" compare exactly. Operands may be
// TFloat, TInteger or TInt64.
bool MatchesFloat(const TExpression* condition, double value, bool notEqualApplies);

// Texts, in their search forms: "rovná se" equal, "začíná na" begins with v1 (so an empty v1 passes every
// value), "obsahuje" has v1 inside it (an empty v1 passes no value). The operand is a TString.
bool MatchesText(const TExpression* condition, std::string_view value);

// How a date condition treats the operators beyond plain comparison.
struct TDateMatchRules {
    // "nerovná se" compares (day differs) instead of holding.
    bool NotEqualApplies = true;
    // "není uvedeno" holds for the zero date only, "je uvedeno" for any other date.
    bool GivenOperatorsApply = false;
    // A zero date passes ">" and ">=" (an open loan counts as later than any date).
    bool ZeroIsLatest = false;
};

// Dates against day numbers (TFloat operands, or whole numbers): the comparison is by whole days, so a
// date-time on 5.3.2024 at noon equals the day 5.3.2024 and is not after it.
bool MatchesDate(const TExpression* condition, TDateTime value, const TDateMatchRules& rules = {});

// The display text of operand n (1 or 2) of an expression, for a description section.
using TOperandFormatter = std::function<std::string(const TExpression& expression, int n)>;

// Standard value texts: a text in double quotes; a whole number; a number in a FormatFloat display format;
// a day number as "dd.MM.yyyy".
std::string QuotedTextOperand(const TExpression& expression, int n);
std::string IntegerOperandText(const TExpression& expression, int n);
TOperandFormatter FloatOperandFormat(std::string format);
std::string DateOperandText(const TExpression& expression, int n);

// Builds the one-line description of a filter: sections joined by "; ", in the order they are added.
class TFilterDescription {
public:
    // What an operator without values ("není uvedeno", "je uvedeno") writes.
    enum class TNoValueSection {
        Omitted,           // no section, yet the next section still starts with "; "
        LabelAndOperator,  // the label and the operator's name
    };

    // For a present condition: label (a Czech word and a space, e.g. "Název "), the operator's name, a space
    // and the first value; for "je mezi" then " a " and the second value. A null condition adds nothing.
    void Add(std::string_view label, const TExpression* condition, const TOperandFormatter& format,
             TNoValueSection noValue = TNoValueSection::Omitted);
    // A section of the filter's own making (an id condition shown by name, a flag).
    void AddSection(std::string_view section);

    const std::string& Text() const { return text_; }

private:
    void Append(std::string_view section);

    std::string text_;
    std::string separator_;
};

}  // namespace tulma
