/*
 * Checks the table descriptions against each other, then the fields defined from them and the
 * helper routines for in-memory tables. The first test walks TableSchemas() and collects names in
 * sets, where a failed insert reveals a duplicate. The later ones build small tables with
 * DefineTable or AddField, fill them between Append or Edit and Post, and read the values back
 * after Post.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "store/u_TableSchema.h"
#include "store/u_TableUtils.h"

using namespace tulma;

TEST(TableSchema, EveryTableIsDescribedConsistently) {
    // These two sets outlive the loop, so file names must differ between tables and unstored
    // fields are gathered across them. The sets made inside the loop start empty for each table,
    // because a name such as artc_id recurs in several tables.
    std::set<std::string> fileNames;
    std::set<std::string> notStored;
    for (size_t i = 0; i < TableSchemas().size(); ++i) {
        const TTableSchema& schema = TableSchemas()[i];
        SCOPED_TRACE(schema.TableName);
        EXPECT_EQ(static_cast<size_t>(schema.Id), i) << "descriptions follow the table order";
        EXPECT_TRUE(fileNames.insert(schema.FileName).second);
        if (schema.Id != TTableId::VoucherNote) {
            EXPECT_EQ(schema.Fields.front().Type, TFieldType::Integer);
            EXPECT_TRUE(std::string(schema.Fields.front().Name).ends_with("_id"));
        }
        std::set<std::string> fields;
        for (const auto& field : schema.Fields) EXPECT_TRUE(fields.insert(field.Name).second) << field.Name;
        std::set<std::string> tags;
        std::set<std::string> written;
        for (const auto& column : schema.Columns) {
            EXPECT_TRUE(tags.insert(column.Tag).second) << column.Tag;
            EXPECT_TRUE(fields.count(column.Field)) << column.Field;
            // The result of this insert is not checked: tags must be unique within a table, but
            // two columns may name the same field.
            written.insert(column.Field);
        }
        for (const auto& field : schema.Fields)
            if (!written.count(field.Name)) notStored.insert(field.Name);
        for (const auto& value : schema.Defaults) EXPECT_TRUE(fields.count(value.Field)) << value.Field;
    }
    EXPECT_EQ(notStored, (std::set<std::string>{"artc_sort_desc", "perm_mod"}));
    EXPECT_EQ(TableSchemas().size(), 23u);
}

TEST(TableSchema, DefinedTablesHaveTheFieldsInDefinitionOrderWithTheirSizes) {
    TMemTable departments("mdDepartment");
    DefineTable(SchemaOf(TTableId::Department), departments);
    ASSERT_EQ(departments.FieldCount(), 3);
    EXPECT_EQ(departments.Fields(1).FieldName(), "dept_abbr");
    departments.Append();
    // Seven characters go in and five come back: the text is cut to the field's size, and no error
    // is raised.
    departments.FieldByName("dept_abbr").SetAsString("ABCDEFG");
    departments.Post();
    EXPECT_EQ(departments.FieldByName("dept_abbr").AsString(), "ABCDE");
    EXPECT_EQ(SchemaOf(TTableId::Uom).LogName, std::string("UOM"));
    EXPECT_EQ(SchemaOf(TTableId::Permdef).StoreName, std::string("Permdef"));
    EXPECT_EQ(ArticleSortName(4), "ostatní");
    EXPECT_EQ(ArticleSortName(5), "");
}

TEST(TableUtils, CopyFieldValuesCopiesNonNullFieldsOfTheSameName) {
    TMemTable source;
    AddField(source, "id", TFieldType::Integer);
    AddField(source, "name", TFieldType::String, 20);
    AddField(source, "price", TFieldType::Float);
    source.Open();
    source.Append();
    source.FieldByName("id").SetAsInteger(5);
    source.FieldByName("price").SetAsFloat(2.5);
    source.Post();

    TMemTable target;
    AddField(target, "name", TFieldType::String, 20);
    AddField(target, "price", TFieldType::String, 10);
    target.Open();
    target.Append();
    target.FieldByName("name").SetAsString("keeps");
    // Runs between Append and Post, while target accepts values. The id field has no counterpart
    // there and is passed over; price goes from the Float 2.5 to the text "2.5".
    CopyFieldValues(source, target);
    target.Post();
    EXPECT_EQ(target.FieldByName("name").AsString(), "keeps") << "a null source value is not copied";
    EXPECT_EQ(target.FieldByName("price").AsString(), "2.5");
}

TEST(TableUtils, RoutinesThatAcceptNoTableOrBadValuesNeverRaise) {
    EXPECT_TRUE(IsDataSetEmpty(nullptr));
    EXPECT_TRUE(IsAtEnd(nullptr));
    TMemTable table;
    AddField(table, "number", TFieldType::String, 20);
    table.Open();
    EXPECT_TRUE(IsDataSetEmpty(&table));
    table.Append();
    table.FieldByName("number").SetAsString("12345678901");
    table.Post();
    EXPECT_FALSE(IsDataSetEmpty(&table));
    EXPECT_FALSE(IsAtEnd(&table));
    // The number lies above the 32-bit limit of 2147483647, so a narrower conversion would fail
    // here.
    EXPECT_EQ(FieldAsInt64(table.FieldByName("number")), 12345678901);
    table.Edit();
    table.FieldByName("number").SetAsString("12a");
    table.Post();
    // Text with a bad tail gives 0, not its leading 12.
    EXPECT_EQ(FieldAsInt64(table.FieldByName("number")), 0);
    // A field name the table lacks is ignored.
    SetFieldFormat(table, "missing", ",0.00", 10, true);
    SetFieldFormat(table, "number", "000", 4, false);
    EXPECT_EQ(table.FieldByName("number").EditMask, "000");
    EXPECT_EQ(table.FieldByName("number").DisplayWidth, 4);
}
