/*
 * Shows a voucher listing in a Qt view, read-only, with row r reading record r + 1. SetTable
 * resolves each column's field name to an index once, and data then uses that index for text and
 * alignment. The loan state column is the exception: its cells show a picture chosen by the
 * voucher controller and no text. The table is not copied, so it must stay alive while it is set.
 */
#include "screens/u_VoucherGridModel.h"

#include "screens/presenters/u_ControllerVoucher.h"
#include "screens/u_VoucherPanels.h"

namespace tulma {

namespace {
constexpr const char* kLoanStateColumn = "#vouc_end_dt";
}

// fieldIndexes_ stays empty until SetTable runs; data returns early while table_ is null and so
// does not read it.
TVoucherGridModel::TVoucherGridModel(std::vector<TVoucherGridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void TVoucherGridModel::SetTable(const TMemTable* table) {
    beginResetModel();
    table_ = table;
    fieldIndexes_.clear();
    for (const TVoucherGridColumn& column : columns_) {
        const TField* field = table_ != nullptr ? table_->FindField(column.FieldName) : nullptr;
        fieldIndexes_.push_back(field != nullptr ? field->Index() : -1);
    }
    endResetModel();
}

// The first match counts if a field appears twice, and columns with Visible false are found too.
int TVoucherGridModel::ColumnOf(const std::string& fieldName) const {
    for (size_t index = 0; index < columns_.size(); ++index)
        if (columns_[index].FieldName == fieldName) return static_cast<int>(index);
    return -1;
}

int TVoucherGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || table_ == nullptr ? 0 : table_->RecordCount();
}

int TVoucherGridModel::columnCount(const QModelIndex& parent) const {
    // Visible is not consulted, so hidden columns are counted and a section number always equals
    // the index in columns_.
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

QVariant TVoucherGridModel::data(const QModelIndex& index, int role) const {
    if (table_ == nullptr || !index.isValid()) return {};
    const int recNo = index.row() + 1;
    const size_t column = static_cast<size_t>(index.column());
    // Decided by name and not by a field index of -1, which a field missing from the table has as
    // well.
    const bool picture = columns_.at(column).FieldName == kLoanStateColumn;
    switch (role) {
        case Qt::DisplayRole: {
            const int field = fieldIndexes_.at(column);
            if (picture || field < 0) return {};
            return QString::fromStdString(table_->DisplayTextAt(recNo, field));
        }
        case Qt::DecorationRole:
            // TGridCell gets the row counted from 0, while DisplayTextAt counts from 1: for grid
            // row 4, recNo is 5 and the cell gets 4.
            if (picture)
                return LoanStatePixmap(
                    TControllerVoucher::Instance().LoanStateCellPicture(TGridCell{*table_, recNo - 1, kLoanStateColumn}));
            return {};
        case Qt::TextAlignmentRole: {
            const int field = fieldIndexes_.at(column);
            if (picture) return int(Qt::AlignCenter);
            if (field >= 0 && table_->Fields(field).IsNumeric()) return int(Qt::AlignRight | Qt::AlignVCenter);
            return int(Qt::AlignLeft | Qt::AlignVCenter);
        }
        case Qt::BackgroundRole:
            if (background_) {
                // The callback receives the column index, not the field name; ColumnOf gives the
                // index to compare it with. An empty optional leaves the view's normal background.
                if (std::optional<QColor> colour = background_(recNo, index.column())) return *colour;
            }
            return {};
        default: return {};
    }
}

QVariant TVoucherGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(columns_.size())) return {};
    return columns_[static_cast<size_t>(section)].Caption;
}

}  // namespace tulma
