/*
 * Replaces the references between "$" signs in a formula template with text drawn from the
 * definition tree and the positions recorded on its nodes. ExpandFormulaTemplate splits the
 * template into literal text and references, and Resolve picks a field, range or cell lookup for
 * each. A named node's rows come from its recorded states, so it must have begun rendering before
 * a formula can refer to it. The first reference that fails ends the expansion.
 */
#include "reports/spreadsheet/u_rastor_FormulaExpander.h"

#include <charconv>
#include <optional>

#include "reports/spreadsheet/u_rastor_CellNames.h"
#include "reports/spreadsheet/u_rastor_Definitions.h"
#include "store/u_MemTable.h"

namespace tulma {

namespace {

const std::string Err2 = "Err2";  // node not found (or not rendered yet)
const std::string Err3 = "Err3";  // column not found
const std::string Err4 = "Err4";  // range without a node name
const std::string Err5 = "Err5";  // range without a column name

// Text holds either the replacement or an error code; Failed tells them apart, so a field whose
// own text is "Err2" does not stop the expansion.
struct TResolved {
    std::string Text;
    bool Failed = false;
};

TResolved Fail(const std::string& code) { return {code, true}; }

// Null covers three cases alike: no node, no start state yet, or a state of another renderer's
// class.
const TRastor_XlsxRendererState* StartOf(const TRastor_ParentDef* node) {
    return node ? dynamic_cast<const TRastor_XlsxRendererState*>(node->StartState()) : nullptr;
}

// The sheet column of the column with that reference name in a rendered detail node; nullopt when not found.
std::optional<int> DetailColumnOf(const TRastor_ParentDef* node, std::string_view refName) {
    const auto* detail = dynamic_cast<const TRastor_DetailDef*>(node);
    const TRastor_XlsxRendererState* start = StartOf(node);
    if (!detail || !detail->Columns || !start) return std::nullopt;
    // Columns lie side by side from the start column: with a start at 3, index 2 is sheet column
    // 5. A null entry never matches but still takes up its position.
    for (size_t i = 0; i < detail->Columns->size(); ++i)
        if ((*detail->Columns)[i] && (*detail->Columns)[i]->GetRefName() == refName)
            return start->Column + static_cast<int>(i);
    return std::nullopt;
}

// As DetailColumnOf, also for a static row whose columns have been placed.
std::optional<int> ColumnOf(const TRastor_ParentDef* node, std::string_view refName) {
    const auto* row = dynamic_cast<const TRastor_StaticRowDef*>(node);
    if (!row) return DetailColumnOf(node, refName);
    // The sizes differ until every column has been placed; the check keeps the index into
    // PlacedColumns below within bounds.
    if (!row->Columns || row->PlacedColumns.size() != row->Columns->size()) return std::nullopt;
    for (size_t i = 0; i < row->Columns->size(); ++i)
        if ((*row->Columns)[i] && (*row->Columns)[i]->GetRefName() == refName) return row->PlacedColumns[i];
    return std::nullopt;
}

// Depth first, the node before its children; a detail that has not started or lacks the column
// does not end the search.
std::optional<int> FirstDetailColumnOf(const TRastor_ParentDef* node, std::string_view refName) {
    if (!node) return std::nullopt;
    if (std::optional<int> column = DetailColumnOf(node, refName)) return column;
    for (const auto& child : node->GetChildren())
        if (std::optional<int> column = FirstDetailColumnOf(child.get(), refName)) return column;
    return std::nullopt;
}

std::string NumberText(double value) {
    char buffer[64];
    // Without a precision, to_chars writes the shortest digits that read back as the same double,
    // with "." in any locale. It adds no terminating zero, so result.ptr marks the end.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string FieldValue(const TRastor_ParentDef* node, std::string_view fieldName) {
    const auto* detail = dynamic_cast<const TRastor_DetailDef*>(node);
    if (!detail || !detail->DataSet) return {};
    const TField* field = detail->DataSet->FindField(fieldName);
    if (!field) return {};
    switch (field->DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return std::to_string(field->AsInt64());
        case TFieldType::Float: return NumberText(field->AsFloat());
        case TFieldType::Date:
        case TFieldType::String: break;
    }
    return field->AsString();
}

TResolved ColumnRange(const TRastor_FormulaContext& context, std::string_view reference) {
    const size_t bang = reference.find('!');
    // Without a "!" the whole reference is the node name, so "#node" gives Err5, while "#!column"
    // and a bare "#" give Err4.
    const std::string_view nodeName = reference.substr(0, bang);
    const std::string_view columnName = bang == std::string_view::npos ? std::string_view() : reference.substr(bang + 1);
    if (nodeName.empty()) return Fail(Err4);
    if (columnName.empty()) return Fail(Err5);
    const TRastor_ParentDef* node = FindDefinition(context.Root, nodeName);
    const TRastor_XlsxRendererState* start = StartOf(node);
    if (!start) return Fail(Err2);
    const std::optional<int> column = ColumnOf(node, columnName);
    if (!column) return Fail(Err3);
    // A node still being rendered has no end state, so its range runs down to the row the formula
    // is written in.
    const auto* end = dynamic_cast<const TRastor_XlsxRendererState*>(node->EndState());
    const int lastRow = end ? end->Row : context.Row;
    const std::string letters = "$" + ColumnName(*column) + "$";
    return {letters + std::to_string(start->Row) + ":" + letters + std::to_string(lastRow)};
}

// Row and column are settled independently, each starting from the current cell. For a formula in
// row 12, column 4, a reference to a column placed at 6 gives "$F12", and "node!" with a node
// started at row 9 gives "D$9".
TResolved SingleCell(const TRastor_FormulaContext& context, std::string_view reference) {
    const size_t bang = reference.find('!');
    const std::string_view nodeName = bang == std::string_view::npos ? std::string_view() : reference.substr(0, bang);
    const std::string_view columnName = bang == std::string_view::npos ? reference : reference.substr(bang + 1);

    const TRastor_ParentDef* node = context.Node;
    std::string row = std::to_string(context.Row);
    if (!nodeName.empty()) {
        node = FindDefinition(context.Root, nodeName);
        const TRastor_XlsxRendererState* start = StartOf(node);
        if (!start) return Fail(Err2);
        row = "$" + std::to_string(start->Row);
    }
    std::string column = ColumnName(context.Column);
    if (!columnName.empty()) {
        const std::optional<int> found = ColumnOf(node, columnName);
        if (!found) return Fail(Err3);
        column = "$" + ColumnName(*found);
    }
    return {column + row};
}

TResolved Resolve(const TRastor_FormulaContext& context, std::string_view reference) {
    // This is the "$$" case; it must come first because front() is undefined on an empty view.
    if (reference.empty()) return {"$"};
    if (reference.front() == '^') return {FieldValue(context.Node, reference.substr(1))};
    if (reference.front() == '#') return ColumnRange(context, reference.substr(1));
    return SingleCell(context, reference);
}

}  // namespace

std::optional<int> DetailColumnPosition(const TRastor_ParentDef* root, std::string_view reference) {
    const size_t bang = reference.find('!');
    if (bang == std::string_view::npos) return FirstDetailColumnOf(root, reference);
    // An unknown node name reaches DetailColumnOf as null and gives nullopt; a static row does
    // too, as only details are searched here.
    return DetailColumnOf(FindDefinition(root, reference.substr(0, bang)), reference.substr(bang + 1));
}

TRastor_Expansion ExpandFormulaTemplate(const TRastor_FormulaContext& context, std::string_view formulaTemplate) {
    TRastor_Expansion expansion;
    size_t position = 0;
    while (position < formulaTemplate.size()) {
        const size_t open = formulaTemplate.find('$', position);
        const size_t close = open == std::string_view::npos ? open : formulaTemplate.find('$', open + 1);
        if (close == std::string_view::npos) {
            expansion.Text.append(formulaTemplate.substr(position));
            break;
        }
        expansion.Text.append(formulaTemplate.substr(position, open - position));
        const TResolved resolved = Resolve(context, formulaTemplate.substr(open + 1, close - open - 1));
        expansion.Text += resolved.Text;
        if (resolved.Failed) {
            expansion.Failed = true;
            break;
        }
        // Scanning resumes after the closing "$", so inserted text such as "$F$9" is never read as
        // a reference. In "A$$B" the signs are at 1 and 2, scanning goes on at 3, and the result
        // is "A$B".
        position = close + 1;
    }
    return expansion;
}

}  // namespace tulma
