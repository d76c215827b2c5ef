/*
 * Expands formula templates against a hand-built report tree and compares the resulting text and
 * the Failed flag. No workbook is rendered: SetUp gives the nodes the start and end states that
 * rendering would leave behind, and the expander derives cell addresses from those. Expand fixes
 * the position of the formula cell and lets each test choose the current node, on which the short
 * forms without a node name depend.
 */
#include <gtest/gtest.h>

#include "reports/spreadsheet/u_rastor_Definitions.h"
#include "reports/spreadsheet/u_rastor_FormulaExpander.h"
#include "store/u_MemTable.h"

namespace tulma {
namespace {

// A detail "DETAIL" rendered from B9 to row 20 (columns B "artno", C "amount", D "price") over a one-record
// data set, and a static row "SUM" being written at E21.
class FormulaExpansion : public ::testing::Test {
protected:
    void SetUp() override {
        data.AddField("amount", TFieldType::Float);
        data.AddField("count", TFieldType::Integer);
        data.AddField("name", TFieldType::String, 20);
        data.Open();
        data.Append();
        data.FieldByName("amount").SetAsFloat(2.5);
        data.FieldByName("count").SetAsInteger(-7);
        data.FieldByName("name").SetAsString("Kleště");
        data.Post();
        data.First();

        // The list order gives the sheet columns: the detail starts at column 2, so artno is B,
        // amount is C and price is D.
        columns.push_back(std::make_unique<TRastor_DataColumnSpec>("Číslo", "artno", TRastor_DataType::TextType(10)));
        columns.push_back(std::make_unique<TRastor_DataColumnSpec>("Množství", "amount", TRastor_DataType::AmountType()));
        columns.push_back(std::make_unique<TRastor_FormulaColumnSpec>("Cena", "price", "=1", TRastor_DataType::PriceType()));
        detail = &root.Add(std::make_unique<TRastor_DetailDef>("DETAIL", &data, &columns));
        detail->SetStartState(std::make_unique<TRastor_XlsxRendererState>(nullptr, 9, 2));
        // Rows 9 and 20 are the first and last row of a range over this detail, so amount becomes
        // $C$9:$C$20.
        detail->SetEndState(std::make_unique<TRastor_XlsxRendererState>(nullptr, 20, 5));
        sum = &root.Add(std::make_unique<TRastor_StaticRowDef>("SUM", &columns));
        sum->SetStartState(std::make_unique<TRastor_XlsxRendererState>(nullptr, 21, 2));
        root.Add(std::make_unique<TRastor_DetailDef>("LATER", &data, &columns));  // not rendered yet
    }

    TRastor_Expansion Expand(const TRastor_ParentDef* node, const std::string& formulaTemplate) {
        // Row 21, column 5 is the cell that receives the formula, hence E21 for a reference that
        // names neither node nor column.
        return ExpandFormulaTemplate({&root, node, 21, 5}, formulaTemplate);
    }

    // The nodes keep the addresses of the data set and the column list, so both are declared
    // before root and destroyed after it.
    TMemTable data;
    TRastor_ColumnList columns;
    TRastor_ReportDef root{"ROOT"};
    TRastor_DetailDef* detail = nullptr;
    TRastor_StaticRowDef* sum = nullptr;
};

TEST_F(FormulaExpansion, EveryReferenceForm) {
    struct Case {
        const char* Template;
        const char* Expected;
    };
    // With # a reference covers all rows of the detail, without it only the first one. Leaving out
    // the column takes that of the formula cell: $DETAIL!$ gives E$9. A doubled dollar stands for
    // a literal one, and a single dollar with no partner stays as it is.
    const Case cases[] = {
        {"=SUM($#DETAIL!amount$)", "=SUM($C$9:$C$20)"},
        {"=$DETAIL!price$*2", "=$D$9*2"},
        {"=$DETAIL!$", "=E$9"},
        {"=$!$", "=E21"},
        {"=A1$$", "=A1$"},
        {"=$$A$$1", "=$A$1"},
        {"=SUM(A1:A2", "=SUM(A1:A2"},
        {"=A1+$", "=A1+$"},
        {"=$#DETAIL!amount$-$#DETAIL!price$", "=$C$9:$C$20-$D$9:$D$20"},
    };
    for (const Case& c : cases) {
        const TRastor_Expansion expansion = Expand(sum, c.Template);
        EXPECT_EQ(expansion.Text, c.Expected) << c.Template;
        EXPECT_FALSE(expansion.Failed) << c.Template;
    }
}

TEST_F(FormulaExpansion, BrokenReferencesLeaveTheirCodeAndStopThere) {
    // Err2 marks a node that is unknown or has no position yet, Err3 an unknown column, Err4 a
    // range without a node name and Err5 a range without a column. Text before the bad reference
    // is kept and the rest dropped, so the closing bracket and +1 disappear from the first case.
    const std::pair<const char*, const char*> cases[] = {
        {"=SUM($#NOPE!amount$)+1", "=SUM(Err2"},
        {"=SUM($#DETAIL!nope$)", "=SUM(Err3"},
        {"=SUM($#!amount$)", "=SUM(Err4"},
        {"=SUM($#DETAIL!$)", "=SUM(Err5"},
        {"=SUM($#DETAIL$)", "=SUM(Err5"},
        {"=$NOPE!amount$", "=Err2"},
        {"=$LATER!amount$", "=Err2"},
        {"=$DETAIL!nope$", "=Err3"},
        {"=$SUM!amount$", "=Err3"},  // columns are found in details only
        {"=$!amount$", "=Err3"},     // the current node is a static row
    };
    for (const auto& [formulaTemplate, expected] : cases) {
        const TRastor_Expansion expansion = Expand(sum, formulaTemplate);
        EXPECT_EQ(expansion.Text, expected) << formulaTemplate;
        EXPECT_TRUE(expansion.Failed) << formulaTemplate;
    }
}

TEST_F(FormulaExpansion, CurrentColumnOfTheDetailAndFieldValuesOfItsRecord) {
    // The row comes from the formula cell and stays relative, so the reference is $C21 and not
    // $C$21.
    EXPECT_EQ(Expand(detail, "=$!amount$*2").Text, "=$C21*2");
    EXPECT_EQ(Expand(detail, "=$^amount$*$^count$").Text, "=2.5*-7");
    EXPECT_EQ(Expand(detail, "=\"$^name$\"").Text, "=\"Kleště\"");
    // A missing field expands to nothing and leaves no error code in the text, unlike a missing
    // column.
    EXPECT_EQ(Expand(detail, "=$^missing$").Text, "=");
    EXPECT_EQ(Expand(sum, "=$^amount$").Text, "=");  // no record outside a detail
}

}  // namespace
}  // namespace tulma
