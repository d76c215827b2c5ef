/*
 * Feeds a stored result table to a Qt view, read-only: grid row r is record r + 1, and a column
 * reaches its value through a field index resolved once in SetTable. The picture and background
 * callbacks are asked again in each data call, so they decide cell by cell from record number and
 * field name. The table is only pointed to and has to stay alive until SetTable replaces it. The
 * free functions at the end build the view and convert between its current row and record numbers.
 */
#include "u_StockGridModel.h"

#include <QHeaderView>
#include <QTableView>

#include "u_StockScreenPictures.h"

namespace tulma {

// fieldIndexes_ takes its size from the member columns_, which is declared and so initialised
// first; the parameter of nearly the same name has already been moved from.
TStockGridModel::TStockGridModel(std::vector<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), fieldIndexes_(columns_.size(), -1) {}

// The model emits no row signals of its own, so call this again, even with the same pointer, after
// records were added or removed. The reset drops the view's current row, and CurrentRecNo gives 0
// until a row is selected again.
void TStockGridModel::SetTable(const TMemTable* table) {
    beginResetModel();
    table_ = table;
    for (size_t i = 0; i < columns_.size(); ++i) {
        // rfind from position 0 can match only the first character: "#state" gives 0 and is not
        // looked up, while "a#b" is looked up like a plain name.
        const TField* field = table_ != nullptr && columns_[i].Field.rfind('#', 0) != 0
                                  ? table_->FindField(columns_[i].Field)
                                  : nullptr;
        fieldIndexes_[i] = field != nullptr ? field->Index() : -1;
    }
    endResetModel();
}

int TStockGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || table_ == nullptr ? 0 : table_->RecordCount();
}

int TStockGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TStockGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || table_ == nullptr) return {};
    const int recNo = index.row() + 1;
    const size_t column = static_cast<size_t>(index.column());
    const std::string& field = columns_[column].Field;
    switch (role) {
        case Qt::DisplayRole: {
            // A cell with a picture shows no text beside it, even where the column has a real
            // field.
            if (picture_ && !picture_(recNo, field).empty()) return {};
            const int fieldIndex = fieldIndexes_[column];
            if (fieldIndex < 0) return {};
            return QString::fromStdString(table_->DisplayTextAt(recNo, fieldIndex));
        }
        case Qt::DecorationRole: {
            if (!picture_) return {};
            const std::string name = picture_(recNo, field);
            if (name.empty()) return {};
            return StockPicture(name);
        }
        case Qt::BackgroundRole: {
            if (!background_) return {};
            const QColor colour = background_(recNo, field);
            return colour.isValid() ? QVariant(colour) : QVariant();
        }
        case Qt::TextAlignmentRole: {
            const int fieldIndex = fieldIndexes_[column];
            // AlignRight lets a field that is not numeric be aligned like a number.
            if (fieldIndex >= 0 && (table_->Fields(fieldIndex).AlignRight || table_->Fields(fieldIndex).IsNumeric()))
                return QVariant(Qt::AlignRight | Qt::AlignVCenter);
            return {};
        }
        default: return {};
    }
}

QVariant TStockGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
    return columns_[static_cast<size_t>(section)].Caption;
}

QTableView* MakeStockGrid(const QString& objectName, TStockGridModel* model, QWidget* parent) {
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

int CurrentRecNo(const QTableView* grid) {
    const QModelIndex index = grid->currentIndex();
    return index.isValid() ? index.row() + 1 : 0;
}

void SelectRecNo(QTableView* grid, int recNo) {
    // An unknown record number leaves the current row as it was: with 5 records, 0 and 6 are
    // ignored and 3 selects row 2.
    if (grid->model() == nullptr || recNo < 1 || recNo > grid->model()->rowCount()) return;
    grid->setCurrentIndex(grid->model()->index(recNo - 1, 0));
}

}  // namespace tulma
