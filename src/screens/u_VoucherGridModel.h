// The grid model of the voucher list and the worker's card: the columns of a voucher listing read by record
// number, with per-cell backgrounds and the loan state picture, for a QTableView.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "store/u_MemTable.h"

namespace tulma {

// One grid column: the listing field it shows ("#vouc_end_dt" for the loan state picture), its caption,
// and whether it is shown.
struct TVoucherGridColumn {
    std::string FieldName;
    QString Caption;
    bool Visible = true;
};

class TVoucherGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The background of a cell (record number 1-based, column index), or none for the normal colour.
    using TCellBackground = std::function<std::optional<QColor>(int recNo, int column)>;

    explicit TVoucherGridModel(std::vector<TVoucherGridColumn> columns, QObject* parent = nullptr);

    // Shows table (not owned; nullptr for none); the rows are read anew.
    void SetTable(const TMemTable* table);
    const TMemTable* Table() const { return table_; }
    void SetCellBackground(TCellBackground background) { background_ = std::move(background); }
    const std::vector<TVoucherGridColumn>& Columns() const { return columns_; }
    // The column showing a field, or -1.
    int ColumnOf(const std::string& fieldName) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TVoucherGridColumn> columns_;
    std::vector<int> fieldIndexes_;
    const TMemTable* table_ = nullptr;
    TCellBackground background_;
};

}  // namespace tulma
