// TDBGrid: the read-only grid over a result table every screen uses (a QTableView over a
// TResultTableModel): whole-row selection, centred pictures, and the table's current record kept in
// step with the grid's current row in both directions.
#pragma once

#include <QTableView>
#include <functional>
#include <vector>

#include "screens/kit/u_ResultTableModel.h"

namespace tulma {

class TDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TDBGrid(std::vector<TGridColumn> columns, QWidget* parent = nullptr);

    // Shows table (not owned; nullptr shows nothing) with its current record as the grid's current row,
    // then runs OnAfterScroll once. The table must outlive its showing (see TResultTableModel::SetTable).
    void SetResultTable(TMemTable* table);
    TMemTable* ResultTable() const { return table_; }
    // Makes the table's current record the grid's current row (after a Locate moved it), then runs
    // OnAfterScroll.
    void ShowCurrentRecord();
    void SetCellStyle(TCellStyleFn style) { model_->SetCellStyle(std::move(style)); }
    TResultTableModel& Model() const { return *model_; }
    // Shows or hides the column bound to fieldName.
    void SetColumnVisible(std::string_view fieldName, bool visible);

    // After every change of the current row (by the user or by ShowCurrentRecord / SetResultTable), with
    // the table already on that record.
    std::function<void()> OnAfterScroll;
    // A double click on a row (already current).
    std::function<void()> OnDoubleClick;

private:
    void CurrentRowChanged(int row);
    void ApplyColumnWidths();

    TResultTableModel* model_;
    TMemTable* table_ = nullptr;
    bool syncing_ = false;
};

}  // namespace tulma
