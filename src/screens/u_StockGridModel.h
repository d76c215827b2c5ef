// TStockGridModel, the grid model of the stock card screen and its voucher dialogs: columns of a result table
// read by record number, with a per-cell background and picture callback, and the grid factory they share.
#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "store/u_MemTable.h"

class QTableView;
class QWidget;

namespace tulma {

// One column: the field shown (a name beginning with "#" is a picture-only pseudo-field) and its caption.
struct TGridColumn {
    std::string Field;
    QString Caption;
};

class TStockGridModel : public QAbstractTableModel {
public:
    // Background of a cell (invalid = normal) and its picture name ("" = none), by record number and field.
    using TBackground = std::function<QColor(int recNo, const std::string& field)>;
    using TPicture = std::function<std::string(int recNo, const std::string& field)>;

    TStockGridModel(std::vector<TGridColumn> columns, QObject* parent);

    // Shows table (not owned; nullptr = empty grid) from its first row; resets the views.
    void SetTable(const TMemTable* table);
    const TMemTable* Table() const { return table_; }
    void SetBackground(TBackground background) { background_ = std::move(background); }
    void SetPicture(TPicture picture) { picture_ = std::move(picture); }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<TGridColumn> columns_;
    std::vector<int> fieldIndexes_;  // -1 for pseudo-fields and fields the table lacks
    const TMemTable* table_ = nullptr;
    TBackground background_;
    TPicture picture_;
};

// A read-only grid with row selection over model, named objectName.
QTableView* MakeStockGrid(const QString& objectName, TStockGridModel* model, QWidget* parent);
// The record number of the grid's current row, 0 without one.
int CurrentRecNo(const QTableView* grid);
// Makes recNo (1-based) the grid's current row, when it exists.
void SelectRecNo(QTableView* grid, int recNo);

}  // namespace tulma
