// Collects fitted column widths for the ranges a report asks to fit. Cells are noted while they are
// written; a scope open around a node's cells merges their widths when the node adds its range, or drops
// them when the node ends without one, so no row has to be revisited.
#pragma once

#include <map>
#include <vector>

namespace tulma {

class TRastor_ColumnFitter {
public:
    // Opens a scope that collects every cell noted from now on; returns its handle.
    int OpenScope();
    // Merges the widths the scope collected in columns first..last into the fitted widths and closes it
    // (and any scope opened after it).
    void CommitScope(int scope, int firstColumn, int lastColumn);
    // Closes the scope (and any opened after it) without fitting anything.
    void DiscardScope(int scope);

    // Records that a cell of column needs width; only open scopes take note.
    void Note(int column, double width);

    // Column (1-based) → fitted width, for every column some committed range touched.
    const std::map<int, double>& FittedWidths() const { return fitted_; }

private:
    std::vector<std::map<int, double>> scopes_;
    std::map<int, double> fitted_;
};

}  // namespace tulma
