/*
 * Exercises copying between in-memory tables at three levels: a single field value, whole records
 * and the field layout. Values are converted between the two field types on the way, so the
 * expected texts pin down rounding, cutting and date arithmetic. A copy the target refuses raises
 * an Exception and has to leave the target as it was, which is why each refusal is followed by
 * checks of the old state. The helpers supply a ready table and turn a raised exception into a
 * text that can be compared.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_MemTable.h"

using namespace tulma;

namespace {

// An open table with one field of each type.
std::unique_ptr<TMemTable> TypedTable(const std::string& name) {
    auto table = std::make_unique<TMemTable>(name);
    table->AddField("int", TFieldType::Integer);
    table->AddField("small", TFieldType::Smallint);
    table->AddField("real", TFieldType::Float);
    table->AddField("day", TFieldType::Date);
    // The size of 4 makes cutting visible: a longer text loses its tail without an error.
    table->AddField("text", TFieldType::String, 4);
    table->Open();
    return table;
}

// Returning the message lets one comparison prove both that the action raised and what it said. An
// action that ends normally gives "(no error)", which fails that comparison.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Exception& error) {
        return error.Message();
    }
    return "(no error)";
}

}  // namespace

TEST(MemTableCopy, AssigningAFieldConvertsAsTheSetterOfTheSourceType) {
    auto source = TypedTable("source");
    source->Append();
    source->FieldByName("int").SetAsInteger(70000);
    source->FieldByName("small").SetAsInteger(-3);
    source->FieldByName("real").SetAsFloat(2.5);
    source->FieldByName("day").SetAsDateTime(TDateTime::EncodeDate(2024, 3, 5));
    source->FieldByName("text").SetAsString(" 12 ");
    source->Post();
    auto target = TypedTable("target");
    target->Append();

    struct Case { const char* from; const char* to; const char* shown; };
    // Texts are cut to the four characters of the target: 70000 becomes "7000" and 05.03.2024
    // becomes "05.0". The float 2.5 rounds up to 3 as an integer, and as a date it is 2.5 days
    // after 30.12.1899, thus 01.01.1900. The day 5 March 2024 is number 45356 on the same scale.
    // Blanks around " 12 " are ignored for numbers but kept for text.
    const Case cases[] = {
        {"small", "int", "-3"},    {"int", "real", "70000"},   {"int", "text", "7000"},
        {"real", "int", "3"},      {"real", "day", "01.01.1900"}, {"real", "text", "2.5"},
        {"day", "int", "45356"},   {"day", "real", "45356"},   {"day", "text", "05.0"},
        {"text", "int", "12"},     {"text", "real", "12"},     {"text", "text", " 12 "},
    };
    // All cases write into the same pending record, so the last assignment to a field is what
    // later checks find: day still holds 01.01.1900 from the float.
    for (const auto& c : cases) {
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
    EXPECT_EQ(target->FieldByName("day").AsString(), "01.01.1900");
    // A null source clears; AssignFrom takes only the same type.
    source->Append();
    target->FieldByName("int").AssignValue(source->FieldByName("int"));
    EXPECT_TRUE(target->FieldByName("int").IsNull());
    EXPECT_FALSE(target->FieldByName("int").AssignFrom(source->FieldByName("real")));
}

TEST(MemTableCopy, ACopyOfAValueTheTargetCannotHoldRaisesAndAppendsNothing) {
    TMemTable source("source");
    source.AddField("no", TFieldType::String, 10);
    source.Open();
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

    // The texts "1" and "2" would convert, yet the failure on the third record leaves none of them
    // behind: the copy takes all records or none.
    EXPECT_EQ(ErrorOf([&] { target.CopyRecords(source); }), "Hodnota 'x3' není platné celé číslo (pole no)");
    EXPECT_EQ(target.RecordCount(), 0);
    source.Last();
    EXPECT_EQ(ErrorOf([&] { target.CopyCurrentRecord(source); }), "Hodnota 'x3' není platné celé číslo (pole no)");
    EXPECT_EQ(target.RecordCount(), 0);
    // Browse shows that no half-filled record is left pending after the error.
    EXPECT_EQ(target.State(), TTableState::Browse);
    EXPECT_EQ(posts, 0);

    source.First();
    target.CopyCurrentRecord(source);
    EXPECT_EQ(target.RecordCount(), 1);
    EXPECT_EQ(target.FieldByName("no").AsInteger(), 1);
    // A target field without a counterpart in the source stays null.
    EXPECT_TRUE(target.FieldByName("mark").IsNull());
}

TEST(MemTableCopy, CopyStructureKeepsTheFieldsOfATableThatHasThem) {
    auto source = TypedTable("source");
    source->FieldByName("real").DisplayFormat = ",0.00";
    TMemTable copy("copy");
    copy.CopyStructure(*source);
    TField& real = copy.FieldByName("real");
    EXPECT_EQ(real.DisplayFormat, ",0.00");
    // Append works without a call to Open, because copying the structure into a table without
    // fields also opens it.
    copy.Append();
    real.SetAsFloat(1.5);
    copy.Post();

    source->FieldByName("real").DisplayFormat = "0.000";
    // With matching fields the second copy keeps the field objects, takes over their formats and
    // drops the records, here the one holding 1.5.
    copy.CopyStructure(*source);
    EXPECT_EQ(&copy.FieldByName("real"), &real) << "a field reference lives as long as its table";
    EXPECT_EQ(real.DisplayFormat, "0.000");
    EXPECT_TRUE(copy.IsEmpty());
    EXPECT_TRUE(copy.Active());

    TMemTable other("other");
    other.AddField("real", TFieldType::Float);
    copy.Append();
    real.SetAsFloat(2.5);
    copy.Post();
    EXPECT_EQ(ErrorOf([&] { copy.CopyStructure(other); }),
              "Tabulka copy už má jiná pole, strukturu tabulky other nepřevezme");
    EXPECT_EQ(copy.FieldCount(), 5);
    EXPECT_EQ(copy.RecordCount(), 1) << "a refused copy changes nothing";
    EXPECT_EQ(real.AsFloat(), 2.5);
}
