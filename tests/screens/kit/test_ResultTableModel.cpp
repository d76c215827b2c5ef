/*
 * Checks the grid kit from the data up: a model that reads a result table live and adds captions,
 * pictures and colours, and a grid that shows this model and ties the selected row to the table's
 * current record. The tests run on the demonstration database, and the stock cards are listed
 * afresh for each of them, so an edit made in one table does not reach the next test. Grid rows
 * count from 0 and record numbers from 1, so row 5 is record 6 throughout. Tests of the model
 * alone need no window, while those about scrolling, focus and painting show one first and wait
 * for it or make it active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QIcon>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <cmath>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "presenters/u_DemoData.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControllerCells.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/presenters/common/u_prs_ControllerVoucher.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The tests address these columns by bare position: 2 is the kind shown as a picture, 3 the
// available amount, 4 the combined name. Reordering the list means changing those numbers too.
const std::vector<TGridColumn> kCardColumns{{"tocr_no", "Výd."},          {"_artno", "Číslo materiálu"},
                                            {"artc_type_cd", "Kusy"},     {"artr_avail_am", "K dispozici"},
                                            {"_combined_nm", "Název"},    {"artc_price", "Cena za j."}};

// The fixture owns the table, while models and grids get only a raw pointer. That holds because
// they are locals of the test body and are destroyed before the fixture is.
class ResultTableModel : public TDemoDatabase {
protected:
    std::unique_ptr<TMemTable> cards;
    void SetUp() override {
        TFilter_ArticleRecord filter;
        cards = TmgrArticleRecord::Instance().List(filter, 1);
        // Some tests go to fixed rows, the furthest being row 5, which needs a sixth record. A
        // failure here keeps the test body from running at all.
        ASSERT_GT(cards->RecordCount(), 5);
    }
};

TEST_F(ResultTableModel, ShowsCaptionsFormatsAndPicturesOfARealListing) {
    TResultTableModel model(kCardColumns);
    model.SetTable(cards.get());
    model.SetCellStyle(ArticleTypeCells());
    EXPECT_EQ(model.rowCount(), cards->RecordCount());
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Číslo materiálu"));
    // Index gives the position of the field in the table, which is unrelated to the column
    // position in the model; the checks below use both.
    const int amount = cards->FieldByName("artr_avail_am").Index();
    const int name = cards->FieldByName("_combined_nm").Index();
    // The first row, one in the middle and the last. DisplayTextAt takes a record number, so row 0
    // is compared with record 1.
    for (int row : {0, 3, cards->RecordCount() - 1}) {
        EXPECT_EQ(model.data(model.index(row, 3)).toString().toStdString(), cards->DisplayTextAt(row + 1, amount));
        EXPECT_EQ(model.data(model.index(row, 4)).toString().toStdString(), cards->DisplayTextAt(row + 1, name));
        // The kind column shows a picture instead of its code.
        EXPECT_TRUE(model.data(model.index(row, 2)).toString().isEmpty());
        // The picture's name has a role of its own because an icon alone could not tell the test
        // which picture was chosen. The icon itself must be there as well, under the decoration
        // role.
        const QString picture = model.data(model.index(row, 2), TResultTableModel::PictureNameRole).toString();
        EXPECT_TRUE(picture == "ARTTYPE_BULKREGISTERED" || picture == "ARTTYPE_PIECEREGISTERED") << picture.toStdString();
        EXPECT_FALSE(model.data(model.index(row, 2), Qt::DecorationRole).value<QIcon>().isNull());
    }
    const auto alignment = model.data(model.index(0, 3), Qt::TextAlignmentRole).value<Qt::Alignment>();
    EXPECT_TRUE(alignment & Qt::AlignRight);
    EXPECT_FALSE(model.data(model.index(0, 4), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight);
}

TEST_F(ResultTableModel, ReadsTheTableLiveWithoutMovingItsCurrentRecord) {
    TResultTableModel model(kCardColumns);
    model.SetTable(cards.get());
    // The record is parked away from both ends, so that a read which moved it and did not return
    // would be noticed.
    cards->SetRecNo(4);
    for (int row = 0; row < cards->RecordCount(); ++row) model.data(model.index(row, 4));
    EXPECT_EQ(cards->RecNo(), 4);
    // No copy: an edit of the table shows at once.
    cards->SetRecNo(1);
    // The edit goes to the table alone, and the model is not told of it. Record 1 is row 0 of the
    // model.
    cards->Edit();
    cards->FieldByName("_combined_nm").SetAsString("Změněný název");
    cards->Post();
    EXPECT_EQ(model.data(model.index(0, 4)).toString(), QStringLiteral("Změněný název"));
}

TEST_F(ResultTableModel, AColumnWhoseFieldIsMissingIsRefused) {
    TResultTableModel model(std::vector<TGridColumn>{{"no_such_field", "X"}});
    // The model is built without a table, so a wrong field name can first be noticed here, when
    // the columns are matched with the fields.
    EXPECT_THROW(model.SetTable(cards.get()), Exception);
}

TEST_F(ResultTableModel, GridKeepsTheCurrentRecordInStepWithItsRow) {
    TDBGrid grid(kCardColumns);
    int scrolls = 0;
    // The handler is set before the table, so that the first positioning is counted too. Setting a
    // table at record 3 selects row 2 and counts as one scroll.
    grid.OnAfterScroll = [&] { ++scrolls; };
    cards->SetRecNo(3);
    grid.SetResultTable(cards.get());
    EXPECT_EQ(grid.currentIndex().row(), 2);
    EXPECT_EQ(scrolls, 1);
    grid.selectRow(5);
    EXPECT_EQ(cards->RecNo(), 6);
    EXPECT_EQ(scrolls, 2);
    // Moving the table's record directly does not move the grid. ShowCurrentRecord has to be
    // called to carry it over, here from record 2 to row 1, and this also counts as a scroll.
    cards->SetRecNo(2);
    grid.ShowCurrentRecord();
    EXPECT_EQ(grid.currentIndex().row(), 1);
    EXPECT_EQ(scrolls, 3);
    // A null table detaches the grid and leaves it with no rows.
    grid.SetResultTable(nullptr);
    EXPECT_EQ(grid.model()->rowCount(), 0);
}

TEST_F(ResultTableModel, LoanGridColoursOverdueDueDatesAndDrawsLoanStates) {
    SetNow(TDateTime::SystemNow());
    TFilter_Voucher filter;
    filter.AddType(2);
    auto loans = TmgrVoucher::Instance().GetVoucherListing(filter, 0);
    ASSERT_GT(loans->RecordCount(), 0);
    TResultTableModel model(std::vector<TGridColumn>{
        {"_voucherno", "Doklad č."}, {TControllerVoucher::LoanStateColumn, "Stav"}, {"vouc_exp_dt", "Vrátit do"}});
    model.SetTable(loans.get());
    // The model takes one cell style, so the style for the state pictures and the one for the due
    // date colours are combined; each is then checked in its own column.
    model.SetCellStyle(CombineCellStyles({LoanStateCells(), DueDateCells()}));
    int overdue = 0, returned = 0;
    const int end = loans->FieldByName("vouc_end_dt").Index();
    const int due = loans->FieldByName("vouc_exp_dt").Index();
    // The whole part is the day and the fraction the time, so rounding down compares days only.
    // With a loan due at 45000.3 and the clock at 45000.6 both give 45000, and the loan is not
    // late yet.
    const double today = std::floor(Now().Value());
    for (int row = 0; row < loans->RecordCount(); ++row) {
        // A missing end date and a zero one both mean that the loan is still out. CellIsNull and
        // CellFloat take a row counted from 0, unlike DisplayTextAt.
        const bool isReturned = !loans->CellIsNull(row, end) && loans->CellFloat(row, end) > 0;
        const QString picture = model.data(model.index(row, 1), TResultTableModel::PictureNameRole).toString();
        EXPECT_EQ(picture, isReturned ? QStringLiteral("LOANSTATE_RETURNED") : QStringLiteral("LOANSTATE_PENDING"));
        const QVariant background = model.data(model.index(row, 2), Qt::BackgroundRole);
        // A returned loan, or one without a due date, gets no background at all, so the model
        // answers with an invalid value and not with white.
        if (isReturned || loans->CellIsNull(row, due)) {
            EXPECT_FALSE(background.isValid());
            returned += isReturned ? 1 : 0;
        } else {
            const bool late = std::floor(loans->CellFloat(row, due)) < today;
            // An open loan is coloured either way: red once its day has passed, yellow while it
            // has not, the due day itself included.
            EXPECT_EQ(background.value<QBrush>().color(), late ? kLightRed : kLightYellow);
            overdue += late ? 1 : 0;
        }
    }
    // Both counts must be above zero, otherwise the loop could pass without having met a returned
    // or a late loan.
    EXPECT_GT(returned, 0);
    EXPECT_GT(overdue, 0);  // the demonstration leaves some loans past due
}

TEST_F(ResultTableModel, AColumnColourYieldsToTheCellStyle) {
    // The last value of the first column is its own background colour; the second column has none.
    TResultTableModel model(std::vector<TGridColumn>{{"tocr_no", "Výd.", true, 0, kLightCyan}, {"_artno", "Číslo"}});
    model.SetTable(cards.get());
    model.SetCellStyle([](const TGridCell& cell) {
        TCellStyle style;
        // Only row 1 gets a colour from the style. Row 0 keeps an empty style, so its first cell
        // falls back to the column's cyan, and its second cell, with neither source, has no
        // background.
        if (cell.Row == 1) style.Background = kLightRed;
        return style;
    });
    EXPECT_EQ(model.data(model.index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), kLightCyan);
    EXPECT_EQ(model.data(model.index(1, 0), Qt::BackgroundRole).value<QBrush>().color(), kLightRed);
    EXPECT_FALSE(model.data(model.index(0, 1), Qt::BackgroundRole).isValid());
}

TEST_F(ResultTableModel, ColumnsAreWideEnoughForTheirCaptionsAndFirstRows) {
    TDBGrid grid(kCardColumns);
    grid.resize(900, 300);
    grid.SetResultTable(cards.get());
    const QFontMetrics cells = grid.fontMetrics();
    const QFontMetrics header = grid.horizontalHeader()->fontMetrics();
    // The widths are checked against the first ten records at most, so a longer text further down
    // is not expected to fit.
    const int shown = std::min(cards->RecordCount(), 10);
    // Column 2 is left out because it shows a picture and no text.
    for (int column : {0, 1, 3, 4, 5}) {
        const QString caption = grid.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GT(grid.columnWidth(column), header.horizontalAdvance(caption)) << caption.toStdString();
        for (int row = 0; row < shown; ++row) {
            const QString text = grid.Model().CellText(row, column);
            // Texts of forty characters or more are skipped, since the cap checked at the end may
            // cut them.
            if (text.size() < 40) {
                EXPECT_GT(grid.columnWidth(column), cells.horizontalAdvance(text)) << text.toStdString();
            }
        }
    }
    // A long text is capped rather than widening its column past forty average characters and a margin.
    EXPECT_LE(grid.columnWidth(4), 40 * cells.averageCharWidth() + 40);
}

TEST_F(ResultTableModel, FrozenColumnsStayInPlaceWhenTheGridScrollsSideways) {
    TDBGrid grid(kCardColumns);
    grid.SetFrozenColumns(2);
    // Made narrower than the six columns together, so that there is something to scroll sideways;
    // the check on the scroll bar's maximum confirms it.
    grid.resize(260, 200);
    grid.SetResultTable(cards.get());
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    QTableView* frozen = grid.FrozenView();
    ASSERT_NE(frozen, nullptr);
    // The frozen view is a second view of the same model and the same selection model, so a row
    // chosen in one is chosen in the other without any copying.
    EXPECT_EQ(frozen->model(), grid.model());
    EXPECT_EQ(frozen->selectionModel(), grid.selectionModel());
    for (int column = 0; column < grid.model()->columnCount(); ++column)
        EXPECT_EQ(frozen->isColumnHidden(column), column >= 2) << column;
    // The view is exactly as wide as the columns it shows. A wider one would cover part of the
    // scrolling columns.
    EXPECT_EQ(frozen->width(), grid.columnWidth(0) + grid.columnWidth(1));
    EXPECT_EQ(frozen->columnWidth(1), grid.columnWidth(1));

    QScrollBar* sideways = grid.horizontalScrollBar();
    ASSERT_GT(sideways->maximum(), 0);
    sideways->setValue(sideways->maximum());
    EXPECT_EQ(frozen->horizontalScrollBar()->value(), 0);
    // Its left edge lies just inside the grid's frame and must stay there while the columns behind
    // it move.
    EXPECT_EQ(frozen->geometry().left(), grid.frameWidth());
    EXPECT_TRUE(frozen->isVisible());
    // The frozen view follows the rows and the current row of the grid.
    grid.selectRow(cards->RecordCount() - 1);
    EXPECT_EQ(frozen->verticalScrollBar()->value(), grid.verticalScrollBar()->value());
    EXPECT_EQ(frozen->currentIndex().row(), cards->RecordCount() - 1);
    EXPECT_EQ(cards->RecNo(), cards->RecordCount());
    // Scrolling to a frozen cell moves only the rows, never sideways.
    sideways->setValue(sideways->maximum());
    // A table view would normally scroll to the left to bring column 0 into sight. Here that
    // column is already visible in the frozen view, so only the vertical bar may go back to 0.
    grid.scrollTo(grid.model()->index(0, 0));
    EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
    EXPECT_EQ(sideways->value(), sideways->maximum());
    // A column hidden later is hidden in the frozen view too.
    grid.SetColumnVisible("_artno", false);
    EXPECT_TRUE(frozen->isColumnHidden(1));
    EXPECT_EQ(frozen->width(), grid.columnWidth(0));
}

TEST_F(ResultTableModel, TabLeavesTheGridForTheNextControl) {
    QWidget window;
    // The Tab order follows the order in which the children are created, so the grid has to be
    // created between the two line edits.
    auto* before = new QLineEdit(&window);
    auto* grid = new TDBGrid(kCardColumns, &window);
    auto* after = new QLineEdit(&window);
    grid->SetResultTable(cards.get());
    window.show();
    // The application reports a focus widget only while one of its windows is active.
    QApplication::setActiveWindow(&window);
    grid->setFocus();
    grid->selectRow(1);
    // The rows are chosen with the arrows; Tab goes on to the next field (and Shift+Tab back), in any column.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    // Row 1 is record 2, and neither key may move it; a table view by default uses Tab to step
    // through its cells.
    EXPECT_EQ(cards->RecNo(), 2);
}

// Where the keyboard is in a grid shows: with the focus the grid is framed in the selection colour, the
// current cell outlined and the selected row in the selection colour; without it, none of that and a paler row.
TEST_F(ResultTableModel, AGridShowsWhetherItHoldsTheKeyboardAndWhichCellIsCurrent) {
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* grid = new TDBGrid(kCardColumns, &window);
    layout->addWidget(other);
    layout->addWidget(grid);
    grid->SetFrozenColumns(1);
    grid->SetResultTable(cards.get());
    window.resize(700, 400);
    window.show();
    QApplication::setActiveWindow(&window);
    grid->selectRow(2);
    grid->setCurrentIndex(grid->model()->index(2, 3));
    // visualRect is relative to the viewport while the grabbed image covers the whole grid, frame
    // and header included. Shifting by the viewport's position makes the rectangle usable in the
    // image.
    const QRect cell = grid->visualRect(grid->currentIndex()).translated(grid->viewport()->pos());
    const QRect otherCell = grid->visualRect(grid->model()->index(2, 4)).translated(grid->viewport()->pos());
    const QColor highlight = grid->palette().color(QPalette::Active, QPalette::Highlight);
    auto at = [](const QImage& image, QPoint point) { return image.pixelColor(point); };

    // The grid is grabbed twice with only the focus changed in between, so the same points can be
    // compared in both images.
    grid->setFocus();
    ASSERT_TRUE(grid->hasFocus());
    const QImage focused = grid->grab().toImage();
    other->setFocus();
    ASSERT_FALSE(grid->hasFocus());
    const QImage unfocused = grid->grab().toImage();

    // The focus frame.
    EXPECT_EQ(at(focused, {0, grid->height() / 2}), highlight);
    EXPECT_NE(at(unfocused, {0, grid->height() / 2}), highlight);
    // The current cell's outline: a dark line on its edge, a light one inside, only with the focus.
    const QColor text = grid->palette().color(QPalette::Active, QPalette::Text);
    EXPECT_EQ(at(focused, {cell.center().x(), cell.top()}), text);
    EXPECT_EQ(at(focused, {cell.center().x(), cell.top() + 1}),
              grid->palette().color(QPalette::Active, QPalette::HighlightedText));
    EXPECT_NE(at(unfocused, {cell.center().x(), cell.top()}), text);
    // Another cell of the row: the selection colour with the focus, a paler one without.
    const QPoint inRow(otherCell.left() + 3, otherCell.center().y());
    EXPECT_EQ(at(focused, inRow), highlight);
    EXPECT_EQ(at(unfocused, inRow), TDBGrid::UnfocusedSelectionColour(grid->palette()));
    // Guards the line above: if the helper returned the selection colour itself, that check alone
    // would pass although the row looked the same with and without the focus.
    EXPECT_NE(at(unfocused, inRow), highlight);
}

}  // namespace
