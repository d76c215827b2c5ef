/*
 * Pins down how the in-memory table converts, stores, finds, sorts and copies records. A typical
 * test brings a small table into append or edit state, assigns through its fields, posts, and
 * reads back through the current record or by record number. Record numbers start at 1 while field
 * indexes start at 0, and a refused operation must leave values, records and position as they
 * were. Many error texts are compared whole, so a change of wording fails here too. Several
 * expected values depend on the narrow text fields of the two helper tables, which cut longer
 * texts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_MemTable.h"

using namespace tulma;

namespace {

// A table with one field of each type, open and empty.
struct TSampleTable {
    TMemTable table{"mdSample"};
    TSampleTable() {
        table.AddField("id", TFieldType::Integer);
        table.AddField("code", TFieldType::Smallint);
        table.AddField("price", TFieldType::Float);
        table.AddField("day", TFieldType::Date);
        // The width counts in several tests: "Dvořá" and "Novák" just fit, longer texts are cut to
        // five characters.
        table.AddField("name", TFieldType::String, 5);
        table.Open();
    }
    // Leaves code, price and day null, which the null searches and copies rely on. The new record
    // stays current after Post.
    void Add(int id, const std::string& name) {
        table.Append();
        table.FieldByName("id").SetAsInteger(id);
        table.FieldByName("name").SetAsString(name);
        table.Post();
    }
    // Walks the table, so afterwards it stands at its end with the last record current. A test
    // that needs another position must set it again.
    std::vector<int> Ids() {
        std::vector<int> ids;
        for (table.First(); !table.Eof(); table.Next()) ids.push_back(table.FieldByName("id").AsInteger());
        return ids;
    }
};

// An open table with one field of each type.
std::unique_ptr<TMemTable> TypedTable(const std::string& name) {
    auto table = std::make_unique<TMemTable>(name);
    // The order matters: the test of appended columns reads this field by index 0 and the text by
    // index 4.
    table->AddField("int", TFieldType::Integer);
    table->AddField("small", TFieldType::Smallint);
    table->AddField("real", TFieldType::Float);
    table->AddField("day", TFieldType::Date);
    table->AddField("text", TFieldType::String, 4);
    table->Open();
    return table;
}

// Gives the message of an Exception, or a text that equals none of the expected messages when
// nothing is raised. An exception of another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

}  // namespace

TEST(MemTable, TextAssignmentParsesByFieldTypeAndTextFormIsCanonical) {
    struct Case { const char* field; const char* text; const char* stored; };
    const Case cases[] = {
        {"id", "42", "42"},          {"id", "-7", "-7"},        {"id", "+5", "5"},
        {"code", "3", "3"},          {"price", "12.5", "12.5"}, {"price", "1500", "1500"},
        {"price", "0.333333333333333", "0.333333333333333"},    {"price", "1E20", "1E20"},
        {"day", "1.1.2050", "01.01.2050"},                      {"day", "31.12.1999", "31.12.1999"},
        {"name", "abc", "abc"},      {"name", "", ""},          {"id", "", ""},            {"price", "", ""}, {"day", "", ""},
    };
    TSampleTable sample;
    for (const auto& c : cases) {
        // A record of its own for each case, so a value left by an earlier case cannot make a
        // later one pass.
        sample.table.Append();
        sample.table.FieldByName(c.field).SetAsString(c.text);
        sample.table.Post();
        EXPECT_EQ(sample.table.FieldByName(c.field).AsString(), c.stored) << c.field << " = " << c.text;
        // Empty text is stored as null in String fields as well, so an empty name and a missing
        // one are the same thing to the table.
        EXPECT_EQ(sample.table.FieldByName(c.field).IsNull(), std::string(c.text).empty()) << c.field;
    }
}

TEST(MemTable, TextThatDoesNotParseRaisesNamingValueAndField) {
    struct Case { const char* field; const char* text; const char* message; };
    // Malformed text and a number too large get different messages: "1.5" is no integer at all,
    // while 70000 is one but exceeds the 32767 a Smallint can hold.
    const Case cases[] = {
        {"id", "abc", "Hodnota 'abc' není platné celé číslo (pole id)"},
        {"id", "1.5", "Hodnota '1.5' není platné celé číslo (pole id)"},
        {"id", "99999999999", "Hodnota '99999999999' je mimo rozsah celého čísla (pole id)"},
        {"code", "70000", "Hodnota '70000' je mimo rozsah celého čísla (pole code)"},
        {"price", "1,5", "Hodnota '1,5' není platné číslo (pole price)"},
        {"price", "nan", "Hodnota 'nan' není platné číslo (pole price)"},
        {"day", "2050-01-01", "Hodnota '2050-01-01' není platné datum (pole day)"},
        {"day", "31.2.2020", "Hodnota '31.2.2020' není platné datum (pole day)"},
    };
    TSampleTable sample;
    // The one pending record serves all cases. Since none of the values is accepted, its fields
    // must still be null after each attempt.
    sample.table.Append();
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf([&] { sample.table.FieldByName(c.field).SetAsString(c.text); }), c.message);
        EXPECT_TRUE(sample.table.FieldByName(c.field).IsNull()) << "a refused value changes nothing";
    }
}

TEST(MemTable, NonFiniteNumbersAreRefusedAndChangeNothing) {
    const double values[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
    TSampleTable sample;
    sample.table.Append();
    // A real value goes in first, so a refusal that cleared or overwrote the field would show. The
    // day stays null for the same check from the other side.
    sample.table.FieldByName("price").SetAsFloat(2.5);
    for (double value : values) {
        EXPECT_NE(ErrorOf([&] { sample.table.FieldByName("price").SetAsFloat(value); }), "(no error)");
        EXPECT_NE(ErrorOf([&] { sample.table.FieldByName("day").SetAsFloat(value); }), "(no error)");
        // Reaches the Float field through the date setter, so that path must refuse non-finite
        // values as well.
        EXPECT_NE(ErrorOf([&] { sample.table.FieldByName("price").SetAsDateTime(TDateTime(value)); }), "(no error)");
        EXPECT_EQ(sample.table.FieldByName("price").AsFloat(), 2.5);
        EXPECT_TRUE(sample.table.FieldByName("day").IsNull());
    }
}

TEST(MemTable, ControlCharactersAFileCannotCarryAreDropped) {
    TSampleTable sample;
    sample.table.Append();
    // The length is given because the text holds a zero byte, which would otherwise end it after
    // "a". The literal is split because \x takes all hex digits that follow, and "\x01c" would be
    // the single character 0x1C.
    sample.table.FieldByName("name").SetAsString(std::string("a\0b\x01" "c\td", 7));
    EXPECT_EQ(sample.table.FieldByName("name").AsString(), "abc\td");
    sample.table.FieldByName("name").SetAsString(std::string("\x02\x03", 2));
    // With both characters dropped nothing is left, and empty text counts as null.
    EXPECT_TRUE(sample.table.FieldByName("name").IsNull());
}

TEST(MemTable, NullReadsAsZeroEmptyAndFalse) {
    TSampleTable sample;
    sample.table.Append();
    sample.table.Post();
    for (const char* name : {"id", "code", "price", "day", "name"}) {
        // The reads hold across types too: the null name gives 0 and a zero date, not a parse
        // error.
        const TField& field = sample.table.FieldByName(name);
        EXPECT_TRUE(field.IsNull());
        EXPECT_EQ(field.AsInteger(), 0);
        EXPECT_EQ(field.AsFloat(), 0.0);
        EXPECT_TRUE(field.AsDateTime().IsZero());
        EXPECT_EQ(field.AsString(), "");
        EXPECT_FALSE(field.AsBoolean());
    }
}

TEST(MemTable, TextFieldKeepsItsFirstCharactersNotBytes) {
    TSampleTable sample;
    sample.table.Append();
    TField& name = sample.table.FieldByName("name");
    // Ž and ť take two bytes each in UTF-8, so "Žluťo" is five characters but seven bytes. A limit
    // of five bytes would split the ť.
    name.SetAsString("ŽluťoučkýKůň");
    EXPECT_EQ(name.AsString(), "Žluťo");
    name.SetAsString("abcdefg");
    EXPECT_EQ(name.AsString(), "abcde");
}

TEST(MemTable, FlagsReadTrueOnlyForTAndY) {
    struct Case { const char* text; bool value; };
    const Case cases[] = {{"T", true}, {"t", true}, {"Y", true}, {"y", true}, {"F", false}, {"N", false}, {"", false}};
    TMemTable table;
    table.AddField("flag", TFieldType::String, 1);
    table.Open();
    table.Append();
    for (const auto& c : cases) {
        table.FieldByName("flag").SetAsString(c.text);
        EXPECT_EQ(table.FieldByName("flag").AsBoolean(), c.value) << c.text;
    }
    // Lower case and Y are accepted when reading, but the setter itself writes T.
    table.FieldByName("flag").SetAsBoolean(true);
    EXPECT_EQ(table.FieldByName("flag").AsString(), "T");
}

TEST(MemTable, DateFieldDropsTheTimeOfDay) {
    TSampleTable sample;
    sample.table.Append();
    // Half past six in the evening lies beyond noon, so rounding to the nearest day would give 16
    // March. The expected 15 March shows that the fraction is cut off.
    sample.table.FieldByName("day").SetAsDateTime(TDateTime::EncodeDateTime(2024, 3, 15, 18, 30, 0));
    sample.table.Post();
    EXPECT_EQ(sample.table.FieldByName("day").AsDateTime(), TDateTime::EncodeDate(2024, 3, 15));
}

TEST(MemTable, FieldsAreFoundByNameWithoutRegardToCase) {
    TSampleTable sample;
    // Compares addresses: both spellings must lead to the same field object, not to an equal copy.
    EXPECT_EQ(&sample.table.FieldByName("PRICE"), &sample.table.FieldByName("price"));
    // FindField reports an unknown name with a null pointer, where FieldByName raises, so the
    // result of FindField has to be checked before use.
    EXPECT_EQ(sample.table.FindField("missing"), nullptr);
    EXPECT_EQ(ErrorOf([&] { sample.table.FieldByName("missing"); }), "Pole missing v tabulce mdSample neexistuje");
    EXPECT_EQ(sample.table.FieldCount(), 5);
    EXPECT_EQ(sample.table.Fields(2).FieldName(), "price");
}

TEST(MemTable, AssigningOutsideAppendOrEditIsRefused) {
    TSampleTable sample;
    sample.Add(1, "a");
    // Post inside Add returned the table to browsing, and a value can be assigned only while an
    // append or edit is open.
    EXPECT_THROW(sample.table.FieldByName("id").SetAsInteger(2), Exception);
    EXPECT_EQ(sample.table.FieldByName("id").AsInteger(), 1);
}

TEST(MemTable, NavigationAndEndOfTable) {
    TSampleTable sample;
    sample.table.First();
    EXPECT_TRUE(sample.table.Eof()) << "an empty table is at its end";
    EXPECT_EQ(sample.table.RecNo(), 0);
    for (int id = 1; id <= 3; ++id) sample.Add(id, "x");
    EXPECT_EQ(sample.Ids(), (std::vector<int>{1, 2, 3}));
    // Ids() has just run past record 3, which is what set the end flag.
    EXPECT_TRUE(sample.table.Eof());
    EXPECT_EQ(sample.table.RecNo(), 3) << "moving past the end keeps the last record current";
    // Record 3 is current before and after this call, yet Eof changes from true to false. The end
    // flag is therefore kept apart from the position and cannot be derived from RecNo.
    sample.table.Last();
    EXPECT_FALSE(sample.table.Eof());
    sample.table.SetRecNo(2);
    EXPECT_EQ(sample.table.FieldByName("id").AsInteger(), 2);
    // A number past the last record raises and does not move to the nearest valid one.
    EXPECT_THROW(sample.table.SetRecNo(4), Exception);
    EXPECT_EQ(sample.table.RecNo(), 2);
}

TEST(MemTable, PostKeepsTheRecordCurrentAndCancelDropsPendingChanges) {
    TSampleTable sample;
    sample.Add(1, "a");
    sample.Add(2, "b");
    EXPECT_EQ(sample.table.RecNo(), 2);

    sample.table.SetRecNo(1);
    sample.table.Edit();
    sample.table.FieldByName("name").SetAsString("zz");
    EXPECT_EQ(sample.table.FieldByName("name").AsString(), "zz") << "the pending value is visible";
    // The stored record is untouched until Post, so Cancel only has to drop the pending values.
    sample.table.Cancel();
    EXPECT_EQ(sample.table.FieldByName("name").AsString(), "a");

    sample.table.Append();
    sample.table.FieldByName("id").SetAsInteger(3);
    // Record 1 was current when the append began, so the table goes back there and not to record
    // 2, the last one.
    sample.table.Cancel();
    EXPECT_EQ(sample.table.RecordCount(), 2);
    EXPECT_EQ(sample.table.RecNo(), 1) << "cancelling an append returns to the record before it";
}

TEST(MemTable, DeleteMakesTheFollowingOrNewLastRecordCurrent) {
    TSampleTable sample;
    for (int id = 1; id <= 4; ++id) sample.Add(id, "x");
    sample.table.SetRecNo(2);
    // Id 3 moves up into position 2 and becomes current, so a loop that deletes must not call Next
    // as well or it would skip a record.
    sample.table.Delete();
    EXPECT_EQ(sample.table.FieldByName("id").AsInteger(), 3);
    sample.table.Last();
    // Nothing follows id 4, so the record before it becomes current.
    sample.table.Delete();
    EXPECT_EQ(sample.table.FieldByName("id").AsInteger(), 3);
    EXPECT_EQ(sample.Ids(), (std::vector<int>{1, 3}));

    // Deleting from the current record to the end stops at the end.
    sample.table.First();
    while (!sample.table.Eof()) sample.table.Delete();
    // The loop needed First before it, because Ids() had left the table at its end.
    EXPECT_TRUE(sample.table.IsEmpty());
}

TEST(MemTable, HooksRunAfterEveryPostAndDelete) {
    TSampleTable sample;
    int posts = 0;
    int deletes = 0;
    // The hook receives the table itself and marks it as changed, which the last check of the test
    // reads back.
    sample.table.AfterPost = [&](TMemTable& table) { ++posts, table.Changed = true; };
    sample.table.AfterDelete = [&](TMemTable&) { ++deletes; };
    sample.Add(1, "a");
    sample.table.Edit();
    // An edit that assigned nothing still counts as a post: Add ran the hook once, this runs it a
    // second time.
    sample.table.Post();
    sample.table.Delete();
    EXPECT_EQ(posts, 2);
    EXPECT_EQ(deletes, 1);
    EXPECT_TRUE(sample.table.Changed);
}

TEST(MemTable, RepeatedEditsOfTextsKeepEveryValue) {
    TMemTable table;
    table.AddField("id", TFieldType::Integer);
    table.AddField("note", TFieldType::String, 200);
    table.Open();
    for (int i = 0; i < 500; ++i) {
        table.Append();
        table.FieldByName("id").SetAsInteger(i);
        table.FieldByName("note").SetAsString("n" + std::to_string(i));
        table.Post();
    }
    // Growing texts leave old bytes behind until the column compacts itself.
    for (int round = 0; round < 20; ++round) {
        for (int i = 0; i < 500; i += 3) {
            // Only one record in three is rewritten. The two between keep their first text, so
            // bytes moved wrongly by a compaction would show in them.
            table.SetRecNo(i + 1);
            table.Edit();
            // The length grows by ten with each round. The longest text has 190 letters and three
            // digits, which stays below the width of 200, so nothing is cut.
            table.FieldByName("note").SetAsString(std::string(static_cast<size_t>(round * 10), 'x') + std::to_string(i));
            table.Post();
        }
    }
    for (int i = 0; i < 500; ++i) {
        table.SetRecNo(i + 1);
        // The last round is number 19, hence 190 letters in the rewritten records; the others
        // still hold "n" and their number.
        std::string expected = i % 3 == 0 ? std::string(190, 'x') + std::to_string(i) : "n" + std::to_string(i);
        // Stops at the first difference instead of reporting hundreds that follow from one
        // misplaced offset.
        ASSERT_EQ(table.FieldByName("note").AsString(), expected) << i;
    }
}

TEST(MemTable, LocateFindsTheFirstMatchOrLeavesTheCurrentRecord) {
    TSampleTable sample;
    sample.Add(1, "Novák");
    sample.Add(2, "Nová");
    sample.Add(3, "novák");
    sample.Add(2, "Dvořá");
    sample.table.SetRecNo(2);

    // Fields are separated by semicolons and the values stand in the same order. Record 2 also has
    // id 2 but another name, so both fields must match before record 4 is taken.
    EXPECT_TRUE(sample.table.Locate("id;name", {int64_t{2}, std::string("Dvořá")}));
    EXPECT_EQ(sample.table.RecNo(), 4);
    EXPECT_TRUE(sample.table.Locate("name", std::string("novák")));
    EXPECT_EQ(sample.table.RecNo(), 3) << "exact matching is case-sensitive";
    // A text value is matched against the Integer field by its number.
    EXPECT_TRUE(sample.table.Locate("id", std::string("1")));
    EXPECT_EQ(sample.table.RecNo(), 1);

    // Puts a known record in place, so the two failed searches can be seen not to move it. "Nov"
    // fails because without the prefix option the whole value must match.
    sample.table.SetRecNo(2);
    EXPECT_FALSE(sample.table.Locate("name", std::string("Nov")));
    EXPECT_FALSE(sample.table.Locate("id", int64_t{9}));
    EXPECT_EQ(sample.table.RecNo(), 2);

    // The search starts from the first record, not from the current record 2. "Novák" in record 1
    // begins with the text and comes before the full match in record 2.
    EXPECT_TRUE(sample.table.Locate("name", std::string("NOVÁ"), TLocateOptions::CaseInsensitivePrefix));
    EXPECT_EQ(sample.table.RecNo(), 1);
    EXPECT_TRUE(sample.table.Locate("name", std::string("dvoř"), TLocateOptions::CaseInsensitivePrefix));
    EXPECT_EQ(sample.table.RecNo(), 4);
}

TEST(MemTable, LocateNullMatchesOnlyNullFields) {
    TSampleTable sample;
    sample.Add(1, "a");
    sample.table.Append();
    sample.table.FieldByName("id").SetAsInteger(2);
    sample.table.Post();
    // A default-made TLocateValue is null. Price is null in both records, so the first one is
    // found, while the search on name has to pass over record 1, which holds "a".
    EXPECT_TRUE(sample.table.Locate("price", TLocateValue{}));
    EXPECT_EQ(sample.table.RecNo(), 1);
    EXPECT_TRUE(sample.table.Locate("name", TLocateValue{}));
    EXPECT_EQ(sample.table.RecNo(), 2);
}

TEST(MemTable, SortIsStableAndInCzechAlphabeticalOrder) {
    TSampleTable sample;
    const std::pair<int, const char*> rows[] = {{1, "beta"}, {2, "Alfa"}, {3, "Čáp"},  {4, "alfa"}, {5, "Cop"},
                                                {6, "Beta"}, {7, "Chrt"}, {8, "Hora"}, {9, "ALFA"}};
    for (const auto& [id, name] : rows) sample.Add(id, name);
    // Case is ignored at first, and the bytes then settle names that are otherwise equal: "ALFA"
    // (9), "Alfa" (2), "alfa" (4).
    sample.table.SortOn("name");
    EXPECT_EQ(sample.Ids(), (std::vector<int>{9, 2, 4, 6, 1, 5, 3, 8, 7}))
        << "Č follows C and ch follows h; names alike but for case are ordered by their bytes";
    // The later field decides between names alike but for case before their bytes do, so the three
    // forms of alfa come in the order of their ids: 2, 4, 9.
    sample.table.SortOn("name;id");
    EXPECT_EQ(sample.Ids(), (std::vector<int>{2, 4, 9, 1, 6, 5, 3, 8, 7})) << "case never decides before a later field";
    // By bytes, capitals come before small letters, "Chrt" before "Cop" because h precedes o, and
    // "Čáp" last because the first byte of Č lies above ASCII.
    sample.table.SortOn("name", false);
    EXPECT_EQ(sample.Ids(), (std::vector<int>{9, 2, 6, 7, 5, 8, 4, 1, 3})) << "case-sensitive: the bytes decide";

    // Two keys: code first, then id descending ties keep input order.
    TSampleTable second;
    const std::pair<int, int> codes[] = {{1, 2}, {2, 1}, {3, 2}, {4, 1}};
    for (const auto& [id, code] : codes) {
        second.table.Append();
        second.table.FieldByName("id").SetAsInteger(id);
        second.table.FieldByName("code").SetAsInteger(code);
        second.table.Post();
    }
    // The names are all null and decide nothing, so records with equal codes keep their order of
    // entry: 2 before 4, then 1 before 3.
    second.table.SortOn("code;name");
    EXPECT_EQ(second.Ids(), (std::vector<int>{2, 4, 1, 3}));
}

TEST(MemTable, ResultTablesCopyStructureRecordsAndCurrentRecord) {
    TSampleTable sample;
    sample.table.FieldByName("price").DisplayFormat = ",0.00";
    sample.Add(1, "a");
    sample.Add(2, "b");

    TMemTable copy;
    copy.CopyStructure(sample.table);
    // The result table gets a column the source lacks. Copying must leave it null instead of
    // failing on the missing name.
    copy.AddField("_extra", TFieldType::String, 10);
    EXPECT_EQ(copy.FieldCount(), 6);
    EXPECT_EQ(copy.FieldByName("price").DisplayFormat, ",0.00");
    copy.CopyRecords(sample.table);
    EXPECT_EQ(copy.RecordCount(), 2);

    sample.table.SetRecNo(2);
    // Adds only record 2 of the source, on top of the two copied before, so "b" now stands in the
    // copy twice.
    copy.CopyCurrentRecord(sample.table);
    copy.Last();
    EXPECT_EQ(copy.RecordCount(), 3);
    EXPECT_EQ(copy.FieldByName("name").AsString(), "b");
    EXPECT_TRUE(copy.FieldByName("_extra").IsNull());
    EXPECT_EQ(sample.table.RecNo(), 2) << "copying leaves the source where it was";

    // Fields are matched by name, whatever their order and type.
    TMemTable other;
    other.AddField("name", TFieldType::String, 2);
    other.AddField("id", TFieldType::String, 10);
    other.Open();
    other.CopyRecords(sample.table);
    other.First();
    EXPECT_EQ(other.FieldByName("id").AsString(), "1");
    EXPECT_EQ(other.FieldByName("name").AsString(), "a");
}

TEST(MemTable, DisplayTextUsesTheDisplayFormat) {
    TSampleTable sample;
    sample.table.Append();
    sample.table.FieldByName("price").SetAsFloat(1234.5);
    sample.table.FieldByName("day").SetAsString("5.3.2024");
    sample.table.Post();
    // Sets format, width and alignment in one call. It works after Post, outside any edit, because
    // these belong to the field and not to a record.
    sample.table.SetFieldFormat("price", "0.000", 10, true);
    EXPECT_EQ(sample.table.FieldByName("price").DisplayText(), "1234.500");
    EXPECT_TRUE(sample.table.FieldByName("price").AlignRight);
    EXPECT_EQ(sample.table.FieldByName("price").DisplayWidth, 10);
    EXPECT_EQ(sample.table.FieldByName("day").DisplayText(), "05.03.2024");
    // Single letters drop the leading zeros and yy the century, so 05.03.2024 becomes 5.3.24.
    sample.table.FieldByName("day").DisplayFormat = "d.M.yy";
    EXPECT_EQ(sample.table.FieldByName("day").DisplayText(), "5.3.24");
    EXPECT_EQ(sample.table.FieldByName("id").DisplayText(), "") << "null shows empty";
}

TEST(MemTable, DisplayTextAtReadsAnyRecordWithoutMovingTheCurrentOne) {
    TSampleTable sample;
    sample.Add(1, "Alfa");
    sample.Add(2, "Beta");
    sample.table.First();
    sample.table.Edit();
    sample.table.FieldByName("price").SetAsFloat(1234.5);
    sample.table.FieldByName("day").SetAsDateTime(TDateTime::EncodeDate(2024, 3, 5));
    sample.table.Post();
    sample.table.SetFieldFormat("price", ",0.000", 0, true);
    // The indexes are looked up once and then passed with a record number, which lets a caller
    // read many cells without searching names again.
    const int price = sample.table.FieldByName("price").Index();
    const int name = sample.table.FieldByName("name").Index();
    const int day = sample.table.FieldByName("day").Index();

    // Record 1 is current here, so the read by number and the read through the field must give the
    // same text, thousands separator included.
    EXPECT_EQ(sample.table.DisplayTextAt(1, price), sample.table.FieldByName("price").DisplayText());
    EXPECT_EQ(sample.table.DisplayTextAt(1, day), "05.03.2024");
    EXPECT_EQ(sample.table.DisplayTextAt(2, name), "Beta");
    EXPECT_EQ(sample.table.DisplayTextAt(2, price), "") << "null shows empty";
    EXPECT_EQ(sample.table.RecNo(), 1) << "reading another record leaves the current one";
    // With two records, 3 is just past the end and 0 just before the start; both raise instead of
    // giving an empty text.
    EXPECT_THROW(sample.table.DisplayTextAt(3, name), Exception);
    EXPECT_THROW(sample.table.DisplayTextAt(0, name), Exception);
}

TEST(MemTable, TypedReadsByRecordNumberConvertAsTheFieldReadsAndLeaveTheCurrentRecord) {
    TSampleTable sample;
    sample.Add(7, "T");
    sample.table.Append();
    sample.table.FieldByName("price").SetAsFloat(2.5);
    sample.table.FieldByName("day").SetAsDateTime(TDateTime::EncodeDate(2024, 3, 5));
    sample.table.FieldByName("name").SetAsString("12");
    sample.table.Post();
    sample.table.First();
    // The edit stays open to the end of the test, so the last checks can show that reads by number
    // disturb neither the state nor the pending value.
    sample.table.Edit();
    sample.table.FieldByName("id").SetAsInteger(8);  // pending, not posted
    const int id = sample.table.FieldByName("id").Index();
    const int price = sample.table.FieldByName("price").Index();
    const int day = sample.table.FieldByName("day").Index();
    const int name = sample.table.FieldByName("name").Index();

    EXPECT_EQ(sample.table.AsIntegerAt(1, id), 7) << "the posted value, not the pending edit";
    EXPECT_EQ(sample.table.AsStringAt(1, id), "7");
    EXPECT_TRUE(sample.table.AsBooleanAt(1, name));
    // Record 2 was posted without an id. Only IsNullAt tells this from a stored zero, since
    // AsIntegerAt gives 0 for both.
    EXPECT_TRUE(sample.table.IsNullAt(2, id));
    EXPECT_EQ(sample.table.AsIntegerAt(2, id), 0);
    EXPECT_EQ(sample.table.AsFloatAt(2, price), 2.5);
    EXPECT_EQ(sample.table.AsStringAt(2, price), "2.5");
    EXPECT_EQ(sample.table.AsDateTimeAt(2, day), TDateTime::EncodeDate(2024, 3, 5));
    EXPECT_EQ(sample.table.AsStringAt(2, day), "05.03.2024");
    EXPECT_EQ(sample.table.AsInt64At(2, name), 12) << "a text field reads as a number";
    EXPECT_EQ(sample.table.AsFloatAt(2, name), 12.0);
    EXPECT_EQ(ErrorOf([&] { sample.table.AsIntegerAt(1, name); }), "Hodnota 'T' není platné celé číslo (pole name)");
    EXPECT_THROW(sample.table.AsStringAt(3, id), Exception);
    // The five fields have indexes 0 to 4, so 5 is the first one out of range.
    EXPECT_THROW(sample.table.IsNullAt(1, 5), Exception);
    EXPECT_EQ(sample.table.State(), TTableState::Edit) << "reading leaves a pending edit alone";
    EXPECT_EQ(sample.table.FieldByName("id").AsInteger(), 8);
    EXPECT_EQ(sample.table.RecNo(), 1);
}

TEST(MemTableCopy, AssigningAFieldConvertsAsTheSetterOfTheSourceType) {
    auto source = TypedTable("source");
    source->Append();
    // Fits an Integer but not a Smallint, which the refusal further down needs.
    source->FieldByName("int").SetAsInteger(70000);
    source->FieldByName("small").SetAsInteger(-3);
    source->FieldByName("real").SetAsFloat(2.5);
    source->FieldByName("day").SetAsDateTime(TDateTime::EncodeDate(2024, 3, 5));
    source->FieldByName("text").SetAsString(" 12 ");
    source->Post();
    auto target = TypedTable("target");
    target->Append();

    struct Case { const char* from; const char* to; const char* shown; };
    // Text is converted in full and then cut to the target's four characters: 70000 becomes "7000"
    // and 05.03.2024 becomes "05.0". A fraction depends on the target: 2.5 rounds to 3 in an
    // Integer but loses its half in a Date, where day 2 is 01.01.1900.
    const Case cases[] = {
        {"small", "int", "-3"},    {"int", "real", "70000"},   {"int", "text", "7000"},
        {"real", "int", "3"},      {"real", "day", "01.01.1900"}, {"real", "text", "2.5"},
        {"day", "int", "45356"},   {"day", "real", "45356"},   {"day", "text", "05.0"},
        {"text", "int", "12"},     {"text", "real", "12"},     {"text", "text", " 12 "},
    };
    for (const auto& c : cases) {
        // The target stays in one open append, so each case overwrites what an earlier one left in
        // the same field.
        TField& to = target->FieldByName(c.to);
        to.AssignValue(source->FieldByName(c.from));
        EXPECT_EQ(to.AsString(), c.shown) << c.from << " -> " << c.to;
    }
    // What the target cannot hold is refused, naming value and field, and the target keeps its value.
    target->FieldByName("small").SetAsInteger(1);
    EXPECT_EQ(ErrorOf([&] { target->FieldByName("small").AssignValue(source->FieldByName("int")); }),
              "Hodnota '70000' je mimo rozsah celého čísla (pole small)");
    EXPECT_EQ(ErrorOf([&] { target->FieldByName("day").AssignValue(source->FieldByName("text")); }),
              "Hodnota ' 12 ' není platné datum (pole day)");
    EXPECT_EQ(target->FieldByName("small").AsInteger(), 1);
    // This date comes from the case that assigned 2.5 to the day field; the refused text has not
    // replaced it.
    EXPECT_EQ(target->FieldByName("day").AsString(), "01.01.1900");
    // A null source clears; AssignFrom takes only the same type.
    source->Append();
    // The source now stands on a fresh append with nothing assigned, so its field is null.
    target->FieldByName("int").AssignValue(source->FieldByName("int"));
    EXPECT_TRUE(target->FieldByName("int").IsNull());
    // A difference of type is reported by returning false, where AssignValue converts or raises. A
    // caller has to look at the result.
    EXPECT_FALSE(target->FieldByName("int").AssignFrom(source->FieldByName("real")));
}

TEST(MemTableCopy, ACopyOfAValueTheTargetCannotHoldRaisesAndAppendsNothing) {
    TMemTable source("source");
    source.AddField("no", TFieldType::String, 10);
    source.Open();
    // The bad value comes last, so two records can already be converted when it is met. The count
    // of 0 below shows that they are not kept.
    for (const char* text : {"1", "2", "x3"}) {
        source.Append();
        source.FieldByName("no").SetAsString(text);
        source.Post();
    }
    TMemTable target("target");
    target.AddField("no", TFieldType::Integer);
    target.AddField("mark", TFieldType::String, 1);
    target.Open();
    int posts = 0;
    target.AfterPost = [&](TMemTable&) { ++posts; };

    EXPECT_EQ(ErrorOf([&] { target.CopyRecords(source); }), "Hodnota 'x3' není platné celé číslo (pole no)");
    EXPECT_EQ(target.RecordCount(), 0);
    source.Last();
    EXPECT_EQ(ErrorOf([&] { target.CopyCurrentRecord(source); }), "Hodnota 'x3' není platné celé číslo (pole no)");
    EXPECT_EQ(target.RecordCount(), 0);
    // A failed copy must not leave an append open either, or the next assignment would go into a
    // half-made record.
    EXPECT_EQ(target.State(), TTableState::Browse);
    EXPECT_EQ(posts, 0);

    // The same target accepts a good record straight after the failures. Its field mark has no
    // counterpart in the source and stays null.
    source.First();
    target.CopyCurrentRecord(source);
    EXPECT_EQ(target.RecordCount(), 1);
    EXPECT_EQ(target.FieldByName("no").AsInteger(), 1);
    EXPECT_TRUE(target.FieldByName("mark").IsNull());
}

TEST(MemTableCopy, CopyStructureKeepsTheFieldsOfATableThatHasThem) {
    auto source = TypedTable("source");
    source->FieldByName("real").DisplayFormat = ",0.00";
    TMemTable copy("copy");
    copy.CopyStructure(*source);
    // Held over the next two calls of CopyStructure to show that the field object is kept rather
    // than replaced.
    TField& real = copy.FieldByName("real");
    EXPECT_EQ(real.DisplayFormat, ",0.00");
    // There is no call of Open before this: copying the structure has left the table ready for
    // records.
    copy.Append();
    real.SetAsFloat(1.5);
    copy.Post();

    source->FieldByName("real").DisplayFormat = "0.000";
    // The fields agree, so the format is taken over into the existing objects, while the record
    // with 1.5 is dropped and the table stays open.
    copy.CopyStructure(*source);
    EXPECT_EQ(&copy.FieldByName("real"), &real) << "a field reference lives as long as its table";
    EXPECT_EQ(real.DisplayFormat, "0.000");
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy.Active());

    TMemTable other("other");
    // One field in common is not enough; the whole set has to agree.
    other.AddField("real", TFieldType::Float);
    // A row is needed before the refused call, because only then can the checks show that records
    // were not cleared ahead of the comparison.
    copy.Append();
    real.SetAsFloat(2.5);
    copy.Post();
    EXPECT_EQ(ErrorOf([&] { copy.CopyStructure(other); }),
              "Tabulka copy už má jiná pole, strukturu tabulky other nepřevezme");
    EXPECT_EQ(copy.FieldCount(), 5);
    EXPECT_EQ(copy.RecordCount(), 1) << "a refused copy changes nothing";
    EXPECT_EQ(real.AsFloat(), 2.5);
}

TEST(MemTableCopy, AppendedColumnsFollowTheTablesOwnRowsWithEveryValue) {
    auto joined = TypedTable("joined");
    auto first = TypedTable("first");
    auto second = TypedTable("second");
    const std::vector<std::pair<TMemTable*, std::vector<const char*>>> rows = {
        {joined.get(), {"a"}}, {first.get(), {"bb", nullptr, "ccc"}}, {second.get(), {"dddd", "e"}}};
    // Runs on through all three tables, so the numbers 1 to 6 equal the record numbers expected
    // after the join.
    int n = 0;
    for (const auto& [table, texts] : rows)
        for (const char* text : texts) {
            table->Append();
            table->FieldByName("int").SetAsInteger(++n);
            // A null pointer leaves the field unassigned, which gives a null in the middle of a
            // source column.
            if (text) table->FieldByName("text").SetAsString(text);
            table->Post();
        }
    // A text overwritten by a longer one leaves its old bytes behind in the arena; the joined offsets skip them.
    first->First();
    first->Edit();
    first->FieldByName("text").SetAsString("BBBB");
    first->Post();

    // The tables are joined in the order of the list: one row of its own, three from first and two
    // from second make six.
    joined->AppendColumnsOf({first.get(), second.get()});
    EXPECT_EQ(joined->RecordCount(), 6);
    EXPECT_EQ(joined->RecNo(), 6) << "the last row appended is current";
    const char* expected[] = {"a", "BBBB", "", "ccc", "dddd", "e"};
    for (int recNo = 1; recNo <= 6; ++recNo) {
        EXPECT_EQ(joined->AsIntegerAt(recNo, 0), recNo);
        EXPECT_EQ(joined->AsStringAt(recNo, 4), expected[recNo - 1]);
    }
    // Checked separately because AsStringAt shows a null as the same empty text.
    EXPECT_TRUE(joined->IsNullAt(3, 4));
    EXPECT_EQ(first->RecordCount(), 3) << "the sources keep their rows";

    TMemTable other("other");
    other.AddField("int", TFieldType::Integer);
    other.Open();
    // A valid table stands before the unsuitable one. Had it been appended before the second was
    // checked, the count below would be 9 and not 6.
    EXPECT_EQ(ErrorOf([&] { joined->AppendColumnsOf({first.get(), &other}); }),
              "Tabulka joined má jiná pole než tabulka other");
    EXPECT_EQ(ErrorOf([&] { joined->AppendColumnsOf({joined.get()}); }), "Tabulka joined nemůže připojit sama sebe");
    EXPECT_EQ(joined->RecordCount(), 6) << "a refused join changes nothing";
}
