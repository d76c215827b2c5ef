#include "screens/kit/u_DBGrid.h"

#include <QFocusEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QPainter>
#include <QStyledItemDelegate>
#include <algorithm>

#include "screens/kit/u_Pictures.h"

namespace tulma {

namespace {

// Paints the cells of every grid: pictures centred in their cells, as the grids of the system always did; the
// selected row in the selection colour while the grid holds the keyboard and in a paler one while it does
// not; and the current cell outlined while the grid holds the keyboard, so that a clerk sees where the
// arrows act. The style's own focus rectangle is left out: some styles draw it only after a Tab and only as
// dots. focusOwner is the grid whose focus counts (the frozen columns' view never takes the focus itself).
class TGridDelegate : public QStyledItemDelegate {
public:
    TGridDelegate(const QAbstractItemView* focusOwner, QObject* parent)
        : QStyledItemDelegate(parent), focusOwner_(focusOwner) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool focused = focusOwner_->hasFocus();
        QStyleOptionViewItem cell = option;
        cell.state &= ~QStyle::State_HasFocus;
        if (!focused && (cell.state & QStyle::State_Selected)) {
            for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
                cell.palette.setColor(group, QPalette::Highlight, UnfocusedSelection(option.palette));
                cell.palette.setColor(group, QPalette::HighlightedText, option.palette.color(QPalette::Text));
            }
        }
        PaintCell(painter, cell, index);
        if (focused && index == focusOwner_->currentIndex()) PaintCurrentCellOutline(painter, option);
    }

    // The selected row's colour while the grid does not hold the keyboard.
    static QColor UnfocusedSelection(const QPalette& palette) {
        const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
        const QColor base = palette.color(QPalette::Active, QPalette::Base);
        auto mix = [](int a, int b) { return (a + 2 * b) / 3; };
        return QColor(mix(highlight.red(), base.red()), mix(highlight.green(), base.green()),
                      mix(highlight.blue(), base.blue()));
    }

private:
    void PaintCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
        const QString picture = index.data(TResultTableModel::PictureNameRole).toString();
        if (picture.isEmpty()) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.state = option.state;
        plain.palette = option.palette;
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

    // A dark line with a light one inside it: visible on the selection colour and on any cell colour.
    static void PaintCurrentCellOutline(QPainter* painter, const QStyleOptionViewItem& option) {
        painter->save();
        painter->setBrush(Qt::NoBrush);
        const QRect outer = option.rect.adjusted(0, 0, -1, -1);
        painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::Text), 1));
        painter->drawRect(outer);
        painter->setPen(QPen(option.palette.color(QPalette::Active, QPalette::HighlightedText), 1));
        painter->drawRect(outer.adjusted(1, 1, -1, -1));
        painter->restore();
    }

    const QAbstractItemView* focusOwner_;
};

// How many rows a column is sized by when the viewport is not laid out yet.
constexpr int kSizingRows = 40;
// A text column is never made wider than this many average characters by its contents.
constexpr int kMaxContentCharacters = 40;
// Characters a column without rows shows when its field does not say (its caption still counts).
constexpr int kEmptyColumnCharacters = 10;

// Characters an empty column shows: the field's display width, else a width from its size and type.
int EmptyColumnCharacters(const TField& field) {
    if (field.DisplayWidth > 0) return field.DisplayWidth;
    switch (field.DataType()) {
        // Size 2 gives 4 characters, size 7 gives 7 and size 60 gives 10.
        case TFieldType::String: return std::clamp(field.Size(), 4, kEmptyColumnCharacters);
        case TFieldType::Date: return 10;
        default: return 8;
    }
}

void SetUpReadOnlyView(QTableView& view, const QAbstractItemView& focusOwner) {
    view.setItemDelegate(new TGridDelegate(&focusOwner, &view));
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::SingleSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Rows are chosen with the arrows; Tab goes on to the next control of the window instead of walking
    // the cells of a row that is selected whole.
    view.setTabKeyNavigation(false);
    view.setAlternatingRowColors(false);
    view.setWordWrap(false);
    view.verticalHeader()->hide();
    view.verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view.verticalHeader()->setDefaultSectionSize(view.fontMetrics().height() + 6);
    view.horizontalHeader()->setHighlightSections(false);
}

}  // namespace

TDBGrid::TDBGrid(std::vector<TGridColumn> columns, QWidget* parent)
    : QTableView(parent), model_(new TResultTableModel(std::move(columns), this)) {
    setModel(model_);
    SetUpReadOnlyView(*this, *this);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current, const QModelIndex&) { CurrentRowChanged(current.row()); });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
        if (OnDoubleClick) OnDoubleClick();
    });
    const auto& all = model_->Columns();
    for (size_t i = 0; i < all.size(); ++i) setColumnHidden(static_cast<int>(i), !all[i].Visible);
}

void TDBGrid::SetResultTable(TMemTable* table) {
    // The model change can drop the view's current row while table_ still names the previous
    // table; the flag keeps CurrentRowChanged from acting on that.
    syncing_ = true;
    model_->SetTable(table);
    table_ = table;
    SizeColumnsToContents();
    syncing_ = false;
    ShowCurrentRecord();
}

void TDBGrid::ShowCurrentRecord() {
    syncing_ = true;
    if (table_ != nullptr && !table_->IsEmpty()) {
        // Records count from 1 and rows from 0: record 5 is row 4. A record number of 0 is raised
        // to 1 and so gives row 0.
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
    // syncing_ kept CurrentRowChanged silent above, so the hook is called here, also when there is
    // no record to show.
    if (OnAfterScroll) OnAfterScroll();
}

void TDBGrid::SetColumnVisible(std::string_view fieldName, bool visible) {
    const int column = model_->ColumnOf(fieldName);
    if (column >= 0) setColumnHidden(column, !visible);
    UpdateFrozenView();
}

// Takes a row change made in either view over to the table: row 4 becomes record 5. Row -1, which
// Qt reports when there is no current row, and rows past the record count are ignored.
void TDBGrid::CurrentRowChanged(int row) {
    if (syncing_ || table_ == nullptr || row < 0 || row >= table_->RecordCount()) return;
    if (table_->RecNo() != row + 1) table_->SetRecNo(row + 1);
    if (OnAfterScroll) OnAfterScroll();
}

// Works in pixels over the first rows rows and ends with the larger of content and caption, so the
// cap on long texts does not narrow a column below its caption.
int TDBGrid::ColumnWidthFor(int column, int rows) const {
    const TGridColumn& definition = model_->Columns()[static_cast<size_t>(column)];
    const QFontMetrics cells = fontMetrics();
    const int cellPadding = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    const int headerPadding = 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 10;
    const QString caption = model_->headerData(column, Qt::Horizontal).toString();
    const int captionWidth = horizontalHeader()->fontMetrics().horizontalAdvance(caption) + headerPadding;
    // A width set on the column is in characters: 12 at an average of 7 pixels gives 84 plus
    // padding, and the rows are not looked at.
    if (definition.Width > 0) return std::max(definition.Width * cells.averageCharWidth() + cellPadding, captionWidth);

    int content = 0;
    for (int row = 0; row < rows; ++row) {
        const QModelIndex index = model_->index(row, column);
        if (!index.data(TResultTableModel::PictureNameRole).toString().isEmpty())
            content = std::max(content, 16 + cellPadding);
        else
            content = std::max(content, cells.horizontalAdvance(model_->CellText(row, column)) + cellPadding);
    }
    content = std::min(content, kMaxContentCharacters * cells.averageCharWidth() + cellPadding);
    // Without rows the loop measured nothing, so the field's description decides; a field the
    // table does not have counts as 4 characters. Without a table only the caption counts.
    if (rows == 0 && table_ != nullptr) {
        const TField* field = table_->FindField(definition.FieldName);
        const int characters = field != nullptr ? EmptyColumnCharacters(*field) : 4;
        content = characters * cells.averageCharWidth() + cellPadding;
    }
    return std::max(content, captionWidth);
}

void TDBGrid::SizeColumnsToContents() {
    const int rowHeight = std::max(verticalHeader()->defaultSectionSize(), 1);
    // kSizingRows is a lower bound: 600 pixels at 20 per row give 31, so up to 40 rows are
    // measured, while 1000 pixels give 51. Rows beyond that may hold wider texts.
    const int screenful = std::max(viewport()->height() / rowHeight + 1, kSizingRows);
    const int rows = std::min(model_->rowCount(), screenful);
    for (int column = 0; column < model_->columnCount(); ++column) setColumnWidth(column, ColumnWidthFor(column, rows));
    UpdateFrozenView();
}

void TDBGrid::SetFrozenColumns(int count) {
    frozenCount_ = std::clamp(count, 0, model_->columnCount());
    if (frozenCount_ == 0) {
        delete frozen_;
        frozen_ = nullptr;
        return;
    }
    if (frozen_ == nullptr) {
        frozen_ = new QTableView(this);
        frozen_->setObjectName(QStringLiteral("frozenColumns"));
        frozen_->setModel(model_);
        frozen_->setSelectionModel(selectionModel());
        SetUpReadOnlyView(*frozen_, *this);
        frozen_->setFocusPolicy(Qt::NoFocus);
        frozen_->setFrameShape(QFrame::NoFrame);
        frozen_->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        viewport()->stackUnder(frozen_);
        connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int) {
            if (column < frozenCount_) UpdateFrozenView();
        });
        connect(frozen_->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(verticalScrollBar(), &QAbstractSlider::valueChanged, frozen_->verticalScrollBar(),
                &QAbstractSlider::setValue);
        connect(frozen_, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) {
            if (OnDoubleClick) OnDoubleClick();
        });
    }
    UpdateFrozenView();
    frozen_->show();
}

// Hidden columns count towards frozenCount_ but add no width: three frozen columns of 50, hidden
// and 80 give 130.
int TDBGrid::FrozenWidth() const {
    int width = 0;
    for (int column = 0; column < frozenCount_; ++column)
        if (!isColumnHidden(column)) width += columnWidth(column);
    return width;
}

void TDBGrid::UpdateFrozenView() {
    if (frozen_ == nullptr) return;
    for (int column = 0; column < model_->columnCount(); ++column) {
        frozen_->setColumnHidden(column, column >= frozenCount_ || isColumnHidden(column));
        if (column < frozenCount_) frozen_->setColumnWidth(column, columnWidth(column));
    }
    frozen_->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    const int left = frameWidth() + (verticalHeader()->isVisible() ? verticalHeader()->width() : 0);
    frozen_->setGeometry(left, frameWidth(), FrozenWidth(), viewport()->height() + horizontalHeader()->height());
    frozen_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

bool TDBGrid::event(QEvent* event) {
    const bool handled = QTableView::event(event);
    // The frame is painted by the scroll area itself, around the viewport and the header: while the grid
    // holds the keyboard it is drawn in the selection colour, the focus frame of every grid.
    if (event->type() == QEvent::Paint && hasFocus()) {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
        painter.setBrush(Qt::NoBrush);
        for (int line = 0; line < std::max(frameWidth(), 1); ++line)
            painter.drawRect(rect().adjusted(line, line, -1 - line, -1 - line));
    }
    return handled;
}

void TDBGrid::focusInEvent(QFocusEvent* event) {
    QTableView::focusInEvent(event);
    RepaintFocusState();
}

void TDBGrid::focusOutEvent(QFocusEvent* event) {
    QTableView::focusOutEvent(event);
    RepaintFocusState();
}

void TDBGrid::RepaintFocusState() {
    update();
    viewport()->update();
    if (frozen_ != nullptr) frozen_->viewport()->update();
}

QColor TDBGrid::UnfocusedSelectionColour(const QPalette& palette) { return TGridDelegate::UnfocusedSelection(palette); }

void TDBGrid::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    UpdateFrozenView();
}

// Qt calls this when headers, scroll bars or the viewport are laid out anew, which can happen
// without a resize of the grid.
void TDBGrid::updateGeometries() {
    QTableView::updateGeometries();
    UpdateFrozenView();
}

QModelIndex TDBGrid::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(cursorAction, modifiers);
    // A column moved to from the right must not end up hidden under the frozen ones.
    if (frozen_ != nullptr && cursorAction == MoveLeft && current.column() >= frozenCount_) {
        // With 150 pixels frozen and the target cell starting at 100, 50 pixels are covered;
        // scrolling back by 50 puts its left edge at 150.
        const int hiddenBy = FrozenWidth() - visualRect(current).left();
        if (hiddenBy > 0) horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hiddenBy);
    }
    return current;
}

void TDBGrid::scrollTo(const QModelIndex& index, ScrollHint hint) {
    // A frozen cell is always in sight sideways: only the row is scrolled to.
    if (frozen_ == nullptr || !index.isValid() || index.column() >= frozenCount_) {
        QTableView::scrollTo(index, hint);
        return;
    }
    // The base call may scroll sideways to reach the cell's place under the overlay, so the
    // position is put back afterwards.
    const int sideways = horizontalScrollBar()->value();
    QTableView::scrollTo(index, hint);
    horizontalScrollBar()->setValue(sideways);
}

}  // namespace tulma
