// Expansion of formula templates: references between "$" signs become cell addresses, column ranges of
// rendered details or values of the current record, so a report can sum what it has just written.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tulma {

class TRastor_ParentDef;

// Where a formula is being written: the tree's root (named nodes are looked up below it), the node whose
// cell it is, and that cell's 1-based row and column.
struct TRastor_FormulaContext {
    const TRastor_ParentDef* Root = nullptr;
    const TRastor_ParentDef* Node = nullptr;
    int Row = 1;
    int Column = 1;
};

struct TRastor_Expansion {
    std::string Text;
    // A reference could not be resolved: Text ends with its error code ("Err2" … "Err5") and the rest of
    // the template is left out.
    bool Failed = false;
};

// Copies the template, replacing each reference:
//   $$               a single "$";
//   $^field$         the current record's value of the field of a detail node (whole numbers for integer
//                    fields, "." decimals for floating ones, text otherwise; empty without such a field);
//   $#node!column$   the absolute range of the column over the rendered rows of node ("$F$9:$F$20");
//                    Err4 without a node name, Err5 without a column name;
//   $node!column$    one cell; a named node gives its start row written absolute, else the current row
//                    (node may be a detail or a rendered static row);
//   $!column$, $node!$, $column$
//                    a named column gives its column in the node (the current node when none is named)
//                    written absolute, else the current column.
// A node that is not found or not yet rendered gives Err2, a column not found Err3; columns are looked up
// by reference name among the columns of detail nodes and rendered static rows. An unpaired "$" is copied
// as it stands.
TRastor_Expansion ExpandFormulaTemplate(const TRastor_FormulaContext& context, std::string_view formulaTemplate);

// The sheet column of a detail column named by reference: "column" (the first detail below root, depth
// first, that has been rendered and has a column of that reference name) or "node!column"; nullopt when
// there is none.
std::optional<int> DetailColumnPosition(const TRastor_ParentDef* root, std::string_view reference);

}  // namespace tulma
