/*
 * Keeps open scopes as a stack of column-to-width maps, where a scope's handle is its index.
 * Handles that are no longer open are ignored.
 */
#include "reports/spreadsheet/u_rastor_ColumnFitter.h"

#include <algorithm>

namespace tulma {

int TRastor_ColumnFitter::OpenScope() {
    scopes_.emplace_back();
    return static_cast<int>(scopes_.size()) - 1;
}

void TRastor_ColumnFitter::CommitScope(int scope, int firstColumn, int lastColumn) {
    if (scope < 0 || scope >= static_cast<int>(scopes_.size())) return;
    for (const auto& [column, width] : scopes_[static_cast<size_t>(scope)]) {
        if (column < firstColumn || column > lastColumn) continue;
        double& fitted = fitted_[column];
        fitted = std::max(fitted, width);
    }
    // Shrinking the stack also closes scopes opened later. Enclosing scopes lose nothing, because
    // Note wrote each width into them as well.
    scopes_.resize(static_cast<size_t>(scope));
}

void TRastor_ColumnFitter::DiscardScope(int scope) {
    if (scope < 0 || scope >= static_cast<int>(scopes_.size())) return;
    scopes_.resize(static_cast<size_t>(scope));
}

void TRastor_ColumnFitter::Note(int column, double width) {
    for (auto& scope : scopes_) {
        // A column's first note starts from 0.
        double& noted = scope[column];
        noted = std::max(noted, width);
    }
}

}  // namespace tulma
