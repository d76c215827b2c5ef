#include "screens/kit/u_DBGrid.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "screens/kit/u_Pictures.h"

namespace tulma {

namespace {

// Paints picture cells with the picture centred in the cell, as the grids of the system always did.
class TPictureDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString picture = index.data(TResultTableModel::PictureNameRole).toString();
        if (picture.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.icon = QIcon();
        plain.features &= ~QStyleOptionViewItem::HasDecoration;
        plain.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : nullptr;
        if (style != nullptr) style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, widget);
        const QSize size(16, 16);
        const QPixmap pixmap = PicturePixmap(picture.toStdString(), size);
        const QPoint topLeft(option.rect.x() + (option.rect.width() - size.width()) / 2,
                             option.rect.y() + (option.rect.height() - size.height()) / 2);
        painter->drawPixmap(topLeft, pixmap);
    }
};

// Characters a column shows when neither the column nor the field says.
int DefaultCharacters(const TField& field) {
    if (field.DisplayWidth > 0) return field.DisplayWidth;
    switch (field.DataType()) {
        case TFieldType::String: return std::clamp(field.Size(), 4, 30);
        case TFieldType::Date: return 10;
        case TFieldType::Float: return 12;
        default: return 8;
    }
}

}  // namespace

TDBGrid::TDBGrid(std::vector<TGridColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new TResultTableModel(std::move(columns), this)) {
    setModel(model_);
    setItemDelegate(new TPictureDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAlternatingRowColors(false);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { CurrentRowChanged(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (OnDoubleClick) OnDoubleClick();
    });
    const auto& all = model_->Columns();
    for (size_t i = 0; i < all.size(); ++i) setColumnHidden(static_cast<int>(i), !all[i].Visible);
}

void TDBGrid::SetResultTable(TMemTable* table) {
    syncing_ = true;
    model_->SetTable(table);
    table_ = table;
    ApplyColumnWidths();
    syncing_ = false;
    ShowCurrentRecord();
}

void TDBGrid::ShowCurrentRecord() {
    syncing_ = true;
    if (table_ != nullptr && !table_->IsEmpty()) {
        const int row = std::max(table_->RecNo(), 1) - 1;
        int column = 0;
        while (column < model_->columnCount() && isColumnHidden(column)) ++column;
        const QModelIndex index = model_->index(row, column);
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        scrollTo(index);
    } else {
        selectionModel()->clear();
    }
    syncing_ = false;
    if (OnAfterScroll) OnAfterScroll();
}

void TDBGrid::SetColumnVisible(std::string_view fieldName, bool visible) {
    const int column = model_->ColumnOf(fieldName);
    if (column >= 0) setColumnHidden(column, !visible);
}

void TDBGrid::CurrentRowChanged(int row) {
    if (syncing_ || table_ == nullptr || row < 0 || row >= table_->RecordCount()) return;
    if (table_->RecNo() != row + 1) table_->SetRecNo(row + 1);
    if (OnAfterScroll) OnAfterScroll();
}

void TDBGrid::ApplyColumnWidths() {
    const auto& columns = model_->Columns();
    const int charWidth = fontMetrics().averageCharWidth();
    for (size_t i = 0; i < columns.size(); ++i) {
        int characters = columns[i].Width;
        if (characters <= 0 && table_ != nullptr) {
            const TField* field = table_->FindField(columns[i].FieldName);
            characters = field != nullptr ? DefaultCharacters(*field) : 4;
        }
        if (characters <= 0) characters = 8;
        const QString caption = model_->headerData(static_cast<int>(i), Qt::Horizontal).toString();
        const int width = std::max(characters * charWidth, fontMetrics().horizontalAdvance(caption)) + 14;
        setColumnWidth(static_cast<int>(i), width);
    }
}

}  // namespace tulma
