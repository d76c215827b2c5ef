/*
 * Evaluates a spreadsheet formula by recursive descent straight over its text, without building a
 * tree. EvaluateFormula removes the leading "=" and starts the parser; each grammar level calls
 * the next tighter one, from "&" down to single operands, and all share one reading position. Cell
 * contents come from the caller's lookup. Anything that cannot be evaluated throws from whatever
 * depth it is met, so the caller gets either a complete value or nullopt.
 */
#include "reports/spreadsheet/u_rastor_FormulaEvaluator.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace tulma {

namespace {

// Raised inside the parser for anything it cannot evaluate; EvaluateFormula turns it into nullopt.
struct TNotEvaluable {};

// Both corners are inclusive. CellOrRange puts them in order, so loops can run from the first
// corner to the second.
struct TRange {
    int Row1, Column1, Row2, Column2;
};

// An operand while parsing: a value or a cell range (only the range functions take ranges).
using TOperand = std::variant<TRastor_FormulaValue, TRange>;

bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Holds a view of the text and a reference to the lookup, so both must outlive the parser. One
// instance evaluates one formula, since the position is not reset.
class TParser {
public:
    TParser(std::string_view text, const TRastor_CellLookup& lookup) : text_(text), lookup_(lookup) {}

    TRastor_FormulaValue Run() {
        TRastor_FormulaValue value = ValueOf(Join());
        SkipBlanks();
        // Text left over means the grammar did not cover the formula: "=1<2" stops at "<" and is
        // given up instead of yielding 1.
        if (pos_ != text_.size()) throw TNotEvaluable();
        if (std::holds_alternative<std::monostate>(value)) return 0.0;  // "=A1" of a blank cell shows 0
        return value;
    }

private:
    // join := sum ("&" sum)*
    TOperand Join() {
        // Without an "&" the operand is passed on untouched, so a range can travel up through all
        // levels to a function's argument list.
        TOperand left = Sum();
        while (Accept('&')) {
            std::string joined = TextOf(ValueOf(left));
            joined += TextOf(ValueOf(Sum()));
            left = TRastor_FormulaValue(std::move(joined));
        }
        return left;
    }

    // sum := product (("+" | "-") product)*
    TOperand Sum() {
        // The loop makes the operators group from the left: 10-4-3 is (10-4)-3 = 3.
        TOperand left = Product();
        while (true) {
            if (Accept('+')) left = TRastor_FormulaValue(NumberOf(left) + NumberOf(Product()));
            else if (Accept('-')) left = TRastor_FormulaValue(NumberOf(left) - NumberOf(Product()));
            else return left;
        }
    }

    // product := power (("*" | "/") power)*
    TOperand Product() {
        TOperand left = Power();
        while (true) {
            if (Accept('*')) {
                left = TRastor_FormulaValue(NumberOf(left) * NumberOf(Power()));
            } else if (Accept('/')) {
                const double divisor = NumberOf(Power());
                // A blank cell counts as 0 in arithmetic, so dividing by one ends here too.
                if (divisor == 0.0) throw TNotEvaluable();
                left = TRastor_FormulaValue(NumberOf(left) / divisor);
            } else {
                return left;
            }
        }
    }

    // power := unary ("^" unary)*
    TOperand Power() {
        // Powers also group from the left, so 2^3^2 is 8^2 = 64. The sign binds tighter than the
        // power, so -2^2 is 4.
        TOperand left = Unary();
        while (Accept('^')) left = TRastor_FormulaValue(std::pow(NumberOf(left), NumberOf(Unary())));
        return left;
    }

    // unary := ("-" | "+") unary | primary
    TOperand Unary() {
        if (Accept('-')) return TRastor_FormulaValue(-NumberOf(Unary()));
        if (Accept('+')) return TRastor_FormulaValue(NumberOf(Unary()));
        return Primary();
    }

    // primary := number | "text" | "(" join ")" | function "(" arguments ")" | cell [":" cell]
    TOperand Primary() {
        SkipBlanks();
        if (pos_ >= text_.size()) throw TNotEvaluable();
        const char c = text_[pos_];
        if (IsDigit(c) || c == '.') return TRastor_FormulaValue(Number());
        if (c == '"') return TRastor_FormulaValue(Quoted());
        if (Accept('(')) {
            TOperand inner = Join();
            Expect(')');
            return inner;
        }
        // Letters can begin a function name or a cell reference, and only a following "(" tells
        // them apart. For "B3" the reading position goes back to the "B", so that Cell reads the
        // reference from its start.
        const size_t start = pos_;
        std::string name;
        while (pos_ < text_.size() && IsLetter(text_[pos_])) name += Upper(text_[pos_++]);
        SkipBlanks();
        if (!name.empty() && pos_ < text_.size() && text_[pos_] == '(') {
            ++pos_;
            return TRastor_FormulaValue(Function(name));
        }
        pos_ = start;
        return CellOrRange();
    }

    double Number() {
        double value = 0.0;
        const char* begin = text_.data() + pos_;
        // from_chars ignores the locale, so the decimal separator is always a dot. It also takes
        // an exponent, as in 1e3, and a number too large for a double is reported as an error.
        const auto result = std::from_chars(begin, text_.data() + text_.size(), value);
        if (result.ec != std::errc()) throw TNotEvaluable();
        pos_ += static_cast<size_t>(result.ptr - begin);
        return value;
    }

    std::string Quoted() {
        std::string text;
        ++pos_;
        while (true) {
            // The text ended before the closing quote.
            if (pos_ >= text_.size()) throw TNotEvaluable();
            const char c = text_[pos_++];
            if (c != '"') {
                text += c;
            } else if (pos_ < text_.size() && text_[pos_] == '"') {
                // Two quotes in a row stand for one inside the text: "a""b" reads as a"b.
                text += '"';
                ++pos_;
            } else {
                return text;
            }
        }
    }

    // [$]letters[$]digits → (row, column).
    std::pair<int, int> Cell() {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '$') ++pos_;
        int column = 0;
        const size_t lettersStart = pos_;
        while (pos_ < text_.size() && IsLetter(text_[pos_])) {
            // Letters are digits in base 26 with A as 1, so "AB" gives 1 × 26 + 2 = 28.
            column = column * 26 + (Upper(text_[pos_++]) - 'A' + 1);
            // Checking inside the loop, not after it, stops a long run of letters before the int
            // can overflow; the row below is handled the same way.
            if (column > 16384) throw TNotEvaluable();
        }
        if (pos_ == lettersStart) throw TNotEvaluable();
        if (pos_ < text_.size() && text_[pos_] == '$') ++pos_;
        int row = 0;
        const size_t digitsStart = pos_;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            row = row * 10 + (text_[pos_++] - '0');
            if (row > 1048576) throw TNotEvaluable();
        }
        // Rows count from 1, so "A0" is not a cell.
        if (pos_ == digitsStart || row == 0) throw TNotEvaluable();
        return {row, column};
    }

    TOperand CellOrRange() {
        const auto [row1, column1] = Cell();
        if (!Accept(':')) return CellValue(row1, column1);
        const auto [row2, column2] = Cell();
        // The corners may be written in any order: "C5:A1" becomes rows 1 to 5 and columns 1 to 3.
        return TRange{std::min(row1, row2), std::min(column1, column2), std::max(row1, row2), std::max(column1, column2)};
    }

    TRastor_FormulaValue CellValue(int row, int column) const {
        std::optional<TRastor_FormulaValue> value = lookup_(row, column);
        // An empty optional means that the cell's value cannot be given, which fails the whole
        // formula. A blank cell is different: it arrives as a monostate value.
        if (!value) throw TNotEvaluable();
        return *value;
    }

    // Every value an argument list stands for: a range gives each of its cells, anything else itself.
    struct TArgument {
        TRastor_FormulaValue Value;
        bool FromRange;
    };

    std::vector<TArgument> Arguments() {
        std::vector<TArgument> values;
        SkipBlanks();
        // Function's caller has already consumed the opening bracket, so a ")" here means an empty
        // list.
        if (Accept(')')) return values;
        do {
            TOperand operand = Join();
            if (const auto* range = std::get_if<TRange>(&operand)) {
                // Goes through the range row by row and looks up every cell, so one cell without a
                // value makes the whole call fail.
                for (int row = range->Row1; row <= range->Row2; ++row)
                    for (int column = range->Column1; column <= range->Column2; ++column)
                        values.push_back({CellValue(row, column), true});
            } else {
                values.push_back({std::get<TRastor_FormulaValue>(operand), false});
            }
        } while (Accept(','));
        Expect(')');
        return values;
    }

    TRastor_FormulaValue Function(const std::string& name) {
        // ROWS is handled before Arguments because it needs the range itself, not its cells, and
        // so works even if a cell in it has no value. ROWS(B3:B9) gives 9 - 3 + 1 = 7.
        if (name == "ROWS") {
            SkipBlanks();
            TOperand operand = Join();
            Expect(')');
            const auto* range = std::get_if<TRange>(&operand);
            if (!range) throw TNotEvaluable();
            return static_cast<double>(range->Row2 - range->Row1 + 1);
        }
        const std::vector<TArgument> arguments = Arguments();
        // Cells of a range count only when they hold numbers; values given directly are taken as numbers.
        std::vector<double> numbers;
        int nonBlank = 0;
        // For a range holding 4, "x" and a blank, COUNTA gives 2, COUNT gives 1 and SUM gives 4.
        // The same "x" given directly to SUM fails in NumberOf, while COUNT just leaves it out.
        for (const TArgument& argument : arguments) {
            if (!std::holds_alternative<std::monostate>(argument.Value)) ++nonBlank;
            if (const double* number = std::get_if<double>(&argument.Value))
                numbers.push_back(*number);
            else if (!argument.FromRange && name != "COUNTA" && name != "COUNT")
                numbers.push_back(NumberOf(argument.Value));
        }
        if (name == "COUNTA") return static_cast<double>(nonBlank);
        if (name == "COUNT") return static_cast<double>(numbers.size());
        double sum = 0.0;
        for (double number : numbers) sum += number;
        if (name == "SUM") return sum;
        if (name == "AVERAGE") {
            // An average of no numbers would divide by zero, whereas SUM, MIN and MAX return 0 in
            // that case.
            if (numbers.empty()) throw TNotEvaluable();
            return sum / static_cast<double>(numbers.size());
        }
        if (name == "MIN") return numbers.empty() ? 0.0 : *std::min_element(numbers.begin(), numbers.end());
        if (name == "MAX") return numbers.empty() ? 0.0 : *std::max_element(numbers.begin(), numbers.end());
        // Unknown function names end up here, after their arguments have been read.
        throw TNotEvaluable();
    }

    static TRastor_FormulaValue ValueOf(const TOperand& operand) {
        if (const auto* value = std::get_if<TRastor_FormulaValue>(&operand)) return *value;
        throw TNotEvaluable();  // a bare range outside a function
    }

    static double NumberOf(const TOperand& operand) { return NumberOf(ValueOf(operand)); }

    static double NumberOf(const TRastor_FormulaValue& value) {
        if (const double* number = std::get_if<double>(&value)) return *number;
        if (std::holds_alternative<std::monostate>(value)) return 0.0;
        throw TNotEvaluable();  // a text in arithmetic is an error in the spreadsheet as well
    }

    // A number joined into a text as the spreadsheet's general format shows it (at most 10 significant digits).
    static std::string TextOf(const TRastor_FormulaValue& value) {
        if (const auto* text = std::get_if<std::string>(&value)) return *text;
        const double* number = std::get_if<double>(&value);
        // A blank cell joins as empty text, not as "0".
        if (!number) return {};
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number, std::chars_format::general, 10);
        std::string written(buffer, result.ptr);
        // General notation switches to an exponent for very large or very small numbers:
        // 12345678901 would be written 1.23456789e+10. Such a join is given up instead of
        // producing that text.
        if (written.find('e') != std::string::npos) throw TNotEvaluable();
        return written;
    }

    void SkipBlanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    }

    // Blanks are skipped even when the character does not match, which is harmless because they
    // carry no meaning between tokens. Only on a match does the position move past the character.
    bool Accept(char c) {
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void Expect(char c) {
        if (!Accept(c)) throw TNotEvaluable();
    }

    std::string_view text_;
    const TRastor_CellLookup& lookup_;
    size_t pos_ = 0;
};

}  // namespace

std::optional<TRastor_FormulaValue> EvaluateFormula(std::string_view formula, const TRastor_CellLookup& lookup) {
    // Plain text without a leading "=" is not a formula, and without a lookup no cell could be
    // read.
    if (formula.empty() || formula.front() != '=' || !lookup) return std::nullopt;
    try {
        TRastor_FormulaValue value = TParser(formula.substr(1), lookup).Run();
        // Overflow, as in 1e308*10, or a negative base with a fractional power gives infinity or
        // NaN without throwing, so the result is checked once here.
        if (const double* number = std::get_if<double>(&value); number && !std::isfinite(*number)) return std::nullopt;
        return value;
    } catch (const TNotEvaluable&) {
        return std::nullopt;
    }
}

}  // namespace tulma
