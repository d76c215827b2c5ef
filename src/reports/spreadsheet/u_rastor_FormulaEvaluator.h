// Evaluation of the formulas the renderer writes (arithmetic over numbers and cells, "&" joins, SUM, COUNT,
// COUNTA, AVERAGE, MIN, MAX and ROWS over ranges), so a formula column is fitted from its result.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tulma {

// A cell's value as a formula sees it: blank, a number (dates are their serial numbers) or a text.
using TRastor_FormulaValue = std::variant<std::monostate, double, std::string>;

// The value of the cell at (row, column), 1-based; nullopt when it is not known (not written yet).
using TRastor_CellLookup = std::function<std::optional<TRastor_FormulaValue>(int row, int column)>;

// The result of formula ("=…" in the file's notation), or nullopt when it uses anything beyond the forms
// above, refers to a cell whose value is not known, or yields an error (a text in arithmetic, a division by
// zero, an average of nothing). A blank cell counts as 0 in arithmetic and as "" in a join; the range
// functions take only numbers, as a spreadsheet does, and COUNTA every non-blank cell.
std::optional<TRastor_FormulaValue> EvaluateFormula(std::string_view formula, const TRastor_CellLookup& lookup);

}  // namespace tulma
