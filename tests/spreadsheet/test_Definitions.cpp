/*
 * Checks the parts a report is described with: the tree of definitions, the style that holds named
 * formats, and the data types. A node has one parent, which owns it; a node that already has its
 * place or would close a circle is refused. Definitions name their formats as text, and the style
 * turns such a name into a format, falling back on a shared default.
 */
#include <gtest/gtest.h>

#include "reports/spreadsheet/u_rastor_DataType.h"
#include "reports/spreadsheet/u_rastor_Definitions.h"
#include "reports/spreadsheet/u_rastor_Exceptions.h"
#include "reports/spreadsheet/u_rastor_Style.h"

namespace tulma {
namespace {

TEST(DefinitionTree, NodeAddedToASecondParentIsRefusedAndStaysWithTheFirst) {
    TRastor_ReportDef first("ROOT");
    TRastor_ReportDef second("OTHER");
    auto& line = first.Add(std::make_unique<TRastor_TextDef>("LINE", "Filtr:"));
    try {
        // Wraps a node that first still owns. On refusal AddChild has to let go of the pointer
        // without deleting it, or the reads of line below and the destructor of first would touch
        // freed memory.
        second.AddChild(std::unique_ptr<TRastor_ParentDef>(&line));
        FAIL() << "the node was added twice";
    } catch (const ERastor_DuplicateDefinition& error) {
        // The error text is the class name of the refused node.
        EXPECT_STREQ(error.what(), "TRastor_TextDef");
    }
    EXPECT_EQ(line.Parent(), &first);
    ASSERT_EQ(first.GetChildren().size(), 1u);
    EXPECT_TRUE(second.GetChildren().empty());
}

TEST(DefinitionTree, NodeCannotBecomeItsOwnDescendant) {
    auto root = std::make_unique<TRastor_ReportDef>("ROOT");
    // Kept because the owning pointer is moved into the refused call. Root already holds the
    // child, so placing root beneath it would make a circle.
    TRastor_ReportDef* rootPtr = root.get();
    auto& child = root->Add(std::make_unique<TRastor_TextDef>("CHILD"));
    EXPECT_THROW(child.AddChild(std::move(root)), ERastor_DuplicateDefinition);
    delete rootPtr;  // handed back untouched, still ours
}

TEST(DefinitionTree, FindDefSearchesDepthFirstAndCaseSensitively) {
    TRastor_ReportDef root("ROOT");
    auto& a = root.Add(std::make_unique<TRastor_TextDef>("A"));
    auto& deep = a.Add(std::make_unique<TRastor_TextDef>("X", "deep"));
    root.Add(std::make_unique<TRastor_TextDef>("X", "shallow later"));
    EXPECT_EQ(FindDefinition(&root, "ROOT"), &root);
    // The search goes ROOT, A, then the children of A, so the deeper X is met before the one
    // directly under the root.
    EXPECT_EQ(FindDefinition(&root, "X"), &deep);
    EXPECT_EQ(FindDefinition(&root, "x"), nullptr);
    EXPECT_EQ(FindDefinition(&root, "missing"), nullptr);
}

TEST(DefinitionTree, NodeDefaultsNameTheirFormats) {
    TRastor_TitleDef title("T", "Sestava");
    TRastor_ColHeaderDef header("H", nullptr);
    TRastor_DetailDef detail("D", nullptr, nullptr);
    TRastor_TextDef text("B1");
    EXPECT_EQ(title.CellFormatName, "title");
    EXPECT_EQ(header.CellFormatName, "header");
    EXPECT_EQ(detail.CellFormatName, "default-border");
    EXPECT_FALSE(detail.ZeroAsBlank);
    EXPECT_EQ(text.CellFormatName, "default");
    EXPECT_EQ(text.DataFormatName, "default");
}

TEST(Style, SameNameInAnyCaseReplacesAndUnknownNamesGetTheSharedDefault) {
    TRastor_Style style;
    style.AddCellFormat("Header", std::make_unique<TRastor_CellFormat>(1));
    // The names differ in case alone, so this replaces the first format: the count stays 1 and the
    // font size is the new one.
    style.AddCellFormat("HEADER", std::make_unique<TRastor_CellFormat>(0x99FFFF, TRastor_CellFormat::ColorNotSet, 1, 8));
    EXPECT_EQ(style.CellFormatCount(), 1);
    EXPECT_EQ(style.GetCellFormat("header").FontSize, 8);
    // Compares addresses: an unknown name yields the one shared default, not a copy and not an
    // error.
    EXPECT_EQ(&style.GetCellFormat("none"), &TRastor_Style::DefaultCellFormat());
    EXPECT_EQ(style.GetCellFormat("none").Border, 0);
    EXPECT_EQ(style.GetCellFormat("none").InteriorColor, TRastor_CellFormat::ColorNotSet);
    EXPECT_EQ(&style.GetDataFormat("none"), &TRastor_Style::DefaultDataFormat());
    EXPECT_EQ(style.GetDataFormat("none").FormatText, "");
}

TEST(DataType, SharedInstancesPerKindAndWidth) {
    // Asking twice for the same kind and width gives the same instance, so types can be compared
    // directly; another width gives another instance.
    EXPECT_EQ(TRastor_DataType::TextType(10), TRastor_DataType::TextType(10));
    EXPECT_NE(TRastor_DataType::TextType(10), TRastor_DataType::TextType(11));
    EXPECT_EQ(TRastor_DataType::TextType(10)->Kind(), TRastor_Kind::String);
    EXPECT_EQ(TRastor_DataType::AmountType()->Decimals(), 3);
    EXPECT_EQ(TRastor_DataType::AmountType()->Width(), 14);
    EXPECT_EQ(TRastor_DataType::PriceType()->Decimals(), 2);
    EXPECT_EQ(TRastor_DataType::DateType()->Kind(), TRastor_Kind::Date);
    EXPECT_EQ(TRastor_DataType::DateType(), TRastor_DataType::DateType());
}

}  // namespace
}  // namespace tulma
