/*
 * Serves a result table to Qt views cell by cell, without keeping any cell values. SetTable
 * resolves each column's field name to a position once, and data and headerData then work from
 * those positions. Text, background and picture all consult the style callback through StyleOf, so
 * a picture suppresses the text of its cell. Qt rows count from 0 while the table's records count
 * from 1.
 */
#include "screens/kit/u_ResultTableModel.h"

#include <QBrush>

#include "foundation/u_Exceptions.h"
#include "screens/kit/u_Pictures.h"

namespace tulma {

namespace {

bool IsPseudoField(const std::string& name) { return !name.empty() && name.front() == '#'; }

// Only A to Z are folded: "Name" equals "NAME", but accented letters in UTF-8 must match byte for
// byte.
bool SameAsciiName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

TResultTableModel::TResultTableModel(std::vector<TGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)), fieldIndex_(columns_.size(), -1) {}

void TResultTableModel::SetTable(const TMemTable* table) {
    // The positions are collected in a local vector first, so a missing field throws before
    // anything changes and the model keeps its previous table. For columns "#Pic" and "Name", with
    // Name at position 3, the result is {-1, 3}.
    std::vector<int> indexes(columns_.size(), -1);
    if (table != nullptr) {
        for (size_t i = 0; i < columns_.size(); ++i) {
            if (IsPseudoField(columns_[i].FieldName)) continue;
            const TField* field = table->FindField(columns_[i].FieldName);
            if (field == nullptr)
                throw Exception("Sloupec \"" + columns_[i].FieldName + "\" není ve výsledné tabulce \"" +
                                table->TableName() + "\".");
            indexes[i] = field->Index();
        }
    }
    beginResetModel();
    table_ = table;
    fieldIndex_ = std::move(indexes);
    endResetModel();
}

void TResultTableModel::SetCellStyle(TCellStyleFn style) {
    // A reset makes the views ask for everything again, since a new style can change the text,
    // colour and picture of any cell.
    beginResetModel();
    style_ = std::move(style);
    endResetModel();
}

int TResultTableModel::ColumnOf(std::string_view fieldName) const {
    for (size_t i = 0; i < columns_.size(); ++i)
        if (SameAsciiName(columns_[i].FieldName, fieldName)) return static_cast<int>(i);
    return -1;
}

void TResultTableModel::Refresh() {
    // An empty model has no corner cells to name, so it emits nothing. The signal covers existing
    // cells only; views learn of a changed number of rows through a reset, as in SetTable.
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

int TResultTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
    if (parent.isValid() || table_ == nullptr) return 0;
    return table_->RecordCount();
}

int TResultTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

TCellStyle TResultTableModel::StyleOf(int row, int column) const {
    if (!style_ || table_ == nullptr) return {};
    try {
        // The column is used unchecked here, so callers must pass one already known to be in
        // range.
        return style_(TGridCell{*table_, row, columns_[static_cast<size_t>(column)].FieldName});
    } catch (...) {
        // A cell that cannot be styled is painted plain.
        return {};
    }
}

QString TResultTableModel::CellText(int row, int column) const {
    if (table_ == nullptr || row < 0 || row >= table_->RecordCount() || column < 0 ||
        column >= static_cast<int>(columns_.size()))
        return {};
    const int field = fieldIndex_[static_cast<size_t>(column)];
    if (field < 0) return {};
    if (!StyleOf(row, column).Picture.empty()) return {};
    return QString::fromStdString(table_->DisplayTextAt(row + 1, field));
}

QVariant TResultTableModel::data(const QModelIndex& index, int role) const {
    // The row is checked again because the table may hold fewer records than when the view got its
    // index.
    if (!index.isValid() || table_ == nullptr || index.row() >= table_->RecordCount()) return {};
    const int row = index.row();
    const int column = index.column();
    const int field = fieldIndex_[static_cast<size_t>(column)];
    switch (role) {
        case Qt::DisplayRole:
            return CellText(row, column);
        case Qt::TextAlignmentRole: {
            // Pseudo-fields have no field to ask for its alignment, so they go to the left like
            // text.
            const bool right = field >= 0 && (table_->Fields(field).AlignRight || table_->Fields(field).IsNumeric());
            return QVariant::fromValue(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
        }
        case Qt::BackgroundRole: {
            const TCellStyle style = StyleOf(row, column);
            if (style.Background) return QBrush(*style.Background);
            if (const auto& own = columns_[static_cast<size_t>(column)].Background) return QBrush(*own);
            return {};
        }
        case Qt::DecorationRole: {
            const TCellStyle style = StyleOf(row, column);
            if (style.Picture.empty()) return {};
            return PictureIcon(style.Picture);
        }
        case PictureNameRole:
            return QString::fromStdString(StyleOf(row, column).Picture);
        default:
            return {};
    }
}

QVariant TResultTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        section >= static_cast<int>(columns_.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    const TGridColumn& column = columns_[static_cast<size_t>(section)];
    if (!column.Caption.empty()) return QString::fromStdString(column.Caption);
    const int field = fieldIndex_[static_cast<size_t>(section)];
    // Without a table there is no label to read, so the header falls back to the field name.
    if (table_ != nullptr && field >= 0 && !table_->Fields(field).DisplayLabel.empty())
        return QString::fromStdString(table_->Fields(field).DisplayLabel);
    return QString::fromStdString(column.FieldName);
}

Qt::ItemFlags TResultTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid()) return Qt::NoItemFlags;
    return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
}

}  // namespace tulma
