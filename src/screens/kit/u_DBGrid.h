// TDBGrid: the read-only grid over a result table every screen uses (a QTableView over a
// TResultTableModel): whole-row selection, centred pictures, columns sized to what they show, optional
// frozen leading columns, the table's current record kept in step with the grid's current row, and the
// keyboard's place shown (a focus frame, the current cell outlined, the selected row paler without focus).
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
    // Sizes every column without its own width to its caption and the texts of the rows of its first
    // screenful, a long text column capped (SetResultTable does this for every new table).
    void SizeColumnsToContents();

    // The first count columns stay in place when the grid scrolls sideways: they are shown by a second view
    // over the same model and selection laid over them (0: none).
    void SetFrozenColumns(int count);
    int FrozenColumns() const { return frozenCount_; }
    // The view showing the frozen columns, or nullptr without frozen columns.
    QTableView* FrozenView() const { return frozen_; }

    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;

    // After every change of the current row (by the user or by ShowCurrentRecord / SetResultTable), with
    // the table already on that record.
    std::function<void()> OnAfterScroll;
    // A double click on a row (already current).
    std::function<void()> OnDoubleClick;

    // The selected row's colour while the grid does not hold the keyboard (while it does: the palette's
    // selection colour, the current cell outlined, the frame in the selection colour).
    static QColor UnfocusedSelectionColour(const QPalette& palette);

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void updateGeometries() override;

private:
    void CurrentRowChanged(int row);
    void RepaintFocusState();
    int ColumnWidthFor(int column, int rows) const;
    int FrozenWidth() const;
    void UpdateFrozenView();

    TResultTableModel* model_;
    TMemTable* table_ = nullptr;
    bool syncing_ = false;
    QTableView* frozen_ = nullptr;
    int frozenCount_ = 0;
};

}  // namespace tulma
