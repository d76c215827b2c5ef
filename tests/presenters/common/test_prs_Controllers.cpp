/*
 * Checks what controllers supply to screens: entries for choice lists, and pictures and colours
 * for grid cells. The list tests read the demo database and compare the entries with the objects
 * they hold. The picture tests need no database: they append rows to a small table in memory and
 * ask the controller about one cell, which is given by table, row and column name.
 */
#include <gtest/gtest.h>

#include <string>

#include "managers/u_mgr_Department.h"
#include "model/u_model_Department.h"
#include "model/u_model_ToolCrib.h"
#include "screens/presenters/common/u_prs_ControllerArticle.h"
#include "screens/presenters/common/u_prs_ControllerDepartment.h"
#include "screens/presenters/common/u_prs_ControllerPiece.h"
#include "screens/presenters/common/u_prs_ControllerToolCrib.h"
#include "screens/presenters/common/u_prs_ControllerUnitOfMeasure.h"
#include "screens/presenters/common/u_prs_ControllerVoucher.h"
#include "presenters/u_DemoData.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

using ControllerLists = TDemoDatabase;

TEST_F(ControllerLists, DepartmentListStartsWithTheNoneEntryAndOwnsOneObjectPerDepartment) {
    TChoiceItems items;
    TControllerDepartment::Instance().FillList(items, true);
    const int departments = TmgrDepartment::Instance().List()->RecordCount();
    // The extra entry is the "none" entry at position 0, so the departments start at 1.
    ASSERT_EQ(static_cast<int>(items.size()), departments + 1);
    EXPECT_EQ(items[0].Text, "--- neuvedeno ---");
    EXPECT_EQ(items[0].Object, nullptr);
    const auto* first = dynamic_cast<const TModel_Department*>(items[1].Object.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(items[1].Text, first->Abbreviation + ": " + first->Name);
    // The object searched for is the one the list itself holds, and it is found behind the "none"
    // entry.
    EXPECT_EQ(IndexOfChoiceObject(items, first), 1);
}

TEST_F(ControllerLists, ToolCribAndUnitListsUseTheirOwnNoneEntries) {
    TChoiceItems cribs;
    TControllerToolCrib::Instance().FillList(cribs, true);
    ASSERT_GE(cribs.size(), 2u);
    EXPECT_EQ(cribs[0].Text, "---");
    const auto* crib = dynamic_cast<const TModel_ToolCrib*>(cribs[1].Object.get());
    ASSERT_NE(crib, nullptr);
    EXPECT_EQ(cribs[1].Text, std::to_string(crib->Number));

    TChoiceItems units;
    // Without the "none" entry the first item already carries a unit.
    TControllerUnitOfMeasure::Instance().FillList(units, false);
    ASSERT_FALSE(units.empty());
    EXPECT_NE(units[0].Object, nullptr);
    EXPECT_NE(units[0].Text.find(" ["), std::string::npos);
}

// A small table with the columns the drawing operations read.
class ControllerPictures : public ::testing::Test {
protected:
    TMemTable table{"cells"};
    void SetUp() override {
        table.AddField("artc_type_cd", TFieldType::Integer);
        table.AddField("pice_state_cd", TFieldType::Integer);
        table.AddField("vouc_exp_dt", TFieldType::Date);
        table.AddField("vouc_end_dt", TFieldType::Date);
        table.Open();
    }
    // The values are given as text, so a test passes "" for a column it leaves empty. The result
    // is the row's index counted from 0, as Cell() expects it.
    int AddRow(const std::string& type, const std::string& state, const std::string& due, const std::string& end) {
        table.Append();
        table.FieldByName("artc_type_cd").SetAsString(type);
        table.FieldByName("pice_state_cd").SetAsString(state);
        table.FieldByName("vouc_exp_dt").SetAsString(due);
        table.FieldByName("vouc_end_dt").SetAsString(end);
        table.Post();
        return table.RecordCount() - 1;
    }
    TGridCell Cell(int row, const char* field) const { return TGridCell{table, row, field}; }
};

TEST_F(ControllerPictures, ArticleTypeCellsByStoredCode) {
    const auto& article = TControllerArticle::Instance();
    EXPECT_EQ(article.ArticleTypeCellPicture(Cell(AddRow("0", "", "", ""), "artc_type_cd")), "ARTTYPE_BULKREGISTERED");
    // The column name is matched without regard to case.
    EXPECT_EQ(article.ArticleTypeCellPicture(Cell(AddRow("1", "", "", ""), "ARTC_TYPE_CD")), "ARTTYPE_PIECEREGISTERED");
    EXPECT_EQ(article.ArticleTypeCellPicture(Cell(AddRow("2", "", "", ""), "artc_type_cd")), "");
    EXPECT_EQ(article.ArticleTypeCellPicture(Cell(AddRow("", "", "", ""), "artc_type_cd")), "");
    // The row has type code 1, but the cell asked about is in another column, so there is no
    // picture.
    EXPECT_EQ(article.ArticleTypeCellPicture(Cell(AddRow("1", "", "", ""), "pice_state_cd")), "");
    // This call takes the type's value and not the stored code: 2 here gives the picture that code
    // 1 gives in a cell.
    EXPECT_EQ(article.ArticleTypePicture(2), "ARTTYPE_PIECEREGISTERED");
    EXPECT_EQ(article.ArticleTypePicture(0), "");
}

TEST_F(ControllerPictures, PieceStateCellsReadTheStoredCode) {
    const auto& piece = TControllerPiece::Instance();
    // The loop turns each of the five states into its stored code, so a cell and a direct call
    // must agree on the picture. A code outside the states, such as 77 below, gives none.
    for (int state = 1; state <= 5; ++state) {
        const int code = TModel_Piece::StateToCode(static_cast<TPieceState>(state));
        const int row = AddRow("", std::to_string(code), "", "");
        EXPECT_EQ(piece.PieceStateCellPicture(Cell(row, "pice_state_cd")),
                  piece.PieceStatePicture(static_cast<TPieceState>(state)));
    }
    EXPECT_EQ(piece.PieceStatePicture(TPieceState::Borrowed), "PISTAT_BORROWED");
    EXPECT_EQ(piece.PieceStateCellPicture(Cell(AddRow("", "77", "", ""), "pice_state_cd")), "");
}

TEST_F(ControllerPictures, LoanStateAndDueDateColours) {
    const auto& voucher = TControllerVoucher::Instance();
    // The time of day matters: the due date 15.03. stands for midnight, which is before 10:00, yet
    // it must count as due and not overdue. The comparison is therefore by day.
    const TDateTime now = TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0);
    const int yesterday = AddRow("", "", "14.03.2024", "");
    const int today = AddRow("", "", "15.03.2024", "");
    const int returned = AddRow("", "", "01.03.2024", "10.03.2024");
    const int noDue = AddRow("", "", "", "");
    EXPECT_EQ(voucher.DueDateCellColour(Cell(yesterday, "vouc_exp_dt"), now), TDueDateColour::Overdue);
    EXPECT_EQ(voucher.DueDateCellColour(Cell(today, "vouc_exp_dt"), now), TDueDateColour::Due);
    // The due date of 1 March has passed, but the loan ended on 10 March, so the cell keeps its
    // normal colour.
    EXPECT_EQ(voucher.DueDateCellColour(Cell(returned, "vouc_exp_dt"), now), TDueDateColour::None);
    EXPECT_EQ(voucher.DueDateCellColour(Cell(noDue, "vouc_exp_dt"), now), TDueDateColour::None);
    EXPECT_EQ(voucher.DueDateCellColour(Cell(yesterday, "vouc_end_dt"), now), TDueDateColour::None);
    // The picture belongs to the column named with a leading #. The plain vouc_end_dt column of
    // the same table gets none.
    EXPECT_EQ(voucher.LoanStateCellPicture(Cell(returned, "#vouc_end_dt")), "LOANSTATE_RETURNED");
    EXPECT_EQ(voucher.LoanStateCellPicture(Cell(today, "#VOUC_END_DT")), "LOANSTATE_PENDING");
    EXPECT_EQ(voucher.LoanStateCellPicture(Cell(today, "vouc_end_dt")), "");
}

}  // namespace
