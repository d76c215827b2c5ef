// TResultTableModel: the one Qt model every grid uses over a result table (TMemTable): chosen columns by
// field name, captions, the fields' display formats and alignment, read-only, and per-cell background
// colours and pictures from a per-grid style callback. It copies no data: every cell is read by record
// number when painted, and the table's current record is never moved by painting.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "screens/presenters/common/u_GridCell.h"
#include "store/u_MemTable.h"

namespace tulma {

// One grid column: the field (or a pseudo-field beginning with "#", which shows no text and exists for
// its picture) and its caption (empty: the field's DisplayLabel, else its name).
struct TGridColumn {
    std::string FieldName;
    std::string Caption;
    // Hidden columns stay in the model (and can be shown later) but the grid does not show them.
    bool Visible = true;
    // Width in characters; 0 sizes the column to its caption and the texts of its first screenful of rows.
    int Width = 0;
    // The background of every cell of the column (none: the grid's normal colour); a colour the style
    // callback gives a cell wins over it.
    std::optional<QColor> Background = std::nullopt;
};

// What the style callback says about one cell: a picture (shown centred instead of the cell's text) and a
// background colour; both optional.
struct TCellStyle {
    std::string Picture;
    std::optional<QColor> Background;
};
using TCellStyleFn = std::function<TCellStyle(const TGridCell&)>;

class TResultTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The role that carries a cell's picture name (a QString; empty for none).
    static constexpr int PictureNameRole = Qt::UserRole + 1;

    explicit TResultTableModel(std::vector<TGridColumn> columns, QObject* parent = nullptr);

    // Shows table (not owned; nullptr shows no rows). The table must outlive its showing: replace it (or
    // pass nullptr) before freeing it. Raises Exception naming a column whose field the table lacks.
    void SetTable(const TMemTable* table);
    const TMemTable* Table() const { return table_; }

    // The per-grid style callback (empty: no colours, no pictures). Called only for cells being painted.
    void SetCellStyle(TCellStyleFn style);

    const std::vector<TGridColumn>& Columns() const { return columns_; }
    // The column bound to fieldName (ignoring ASCII case), or -1.
    int ColumnOf(std::string_view fieldName) const;
    // The display text of a cell exactly as painted (empty for pseudo-fields and picture cells).
    QString CellText(int row, int column) const;
    // Tells the views that every cell may have changed (the table was edited in place).
    void Refresh();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    TCellStyle StyleOf(int row, int column) const;

    std::vector<TGridColumn> columns_;
    std::vector<int> fieldIndex_;  // per column: the field's position in the table, -1 for pseudo-fields
    const TMemTable* table_ = nullptr;
    TCellStyleFn style_;
};

}  // namespace tulma
