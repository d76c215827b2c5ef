/*
 * Checks how the unit manager refuses or carries out deletes, updates, inserts and changes of the
 * default unit. The fixture writes small unit and article tables and loads them before each test,
 * and the tests then work through the shared manager instance. Refusals are turned into lists of
 * messages and compared whole. Whether a change reached storage is seen from the raw text of
 * UOM.xml or by reloading before the next read. A test that writes a table directly must reload
 * the database before it uses the manager again.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_UnitOfMeasure.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The flags are passed as text, not as bool, so a test can store spellings such as "t" or an empty
// value and check how they are read.
TRecordXml UnitXml(int id, const std::string& name, const std::string& abbreviation, const std::string& pieces,
                   const std::string& isDefault) {
    return {{"id", std::to_string(id)}, {"name", name}, {"abbrev", abbreviation}, {"pieces", pieces}, {"default", isDefault}};
}

// The number is derived from the id, so article 15 is the 115 that a refusal names. A typeCode of
// 1 makes the article piece-tracked, 0 makes it a bulk one.
TRecordXml ArticleXml(int id, int unit, int typeCode) {
    return {{"id", std::to_string(id)}, {"name", "Materiál " + std::to_string(id)}, {"number", std::to_string(100 + id)},
            {"type-code", std::to_string(typeCode)}, {"uom-id", std::to_string(unit)}};
}

// Units: 1 "ks" (default, counts pieces) used by 12 bulk articles; 2 "bal" counting pieces, used by bulk
// articles only; 3 "pár" counting pieces, used by one piece-tracked article; 4 "m" unused.
class Units : public TTestDatabase {
protected:
    Units() {
        WriteTable(TTableId::Uom, {UnitXml(1, "kus", "ks", "T", "T"), UnitXml(2, "balení", "bal", "t", "F"),
                                   UnitXml(3, "pár", "pár", "T", "F"), UnitXml(4, "metr", "m", "F", "")});
        std::vector<TRecordXml> articles;
        // Twelve users of unit 1 are two more than a refusal names, which brings out its closing
        // "a další..." line.
        for (int id = 1; id <= 12; ++id) articles.push_back(ArticleXml(id, 1, 0));
        articles.push_back(ArticleXml(13, 2, 0));
        // Unit 3 gets one article of each kind, so the check for piece-tracked articles has a bulk
        // one to pass over.
        articles.push_back(ArticleXml(14, 3, 0));
        articles.push_back(ArticleXml(15, 3, 1));
        WriteTable(TTableId::Article, articles);
        ReloadDatabase();
    }
    // Runs the operation and gives back its refusal as text: the bare messages of a composite
    // exception, or one entry marked "plain: " for a single one, so an expected list also fixes
    // the kind of exception. An empty list means that nothing was raised. Exceptions of other
    // types escape and fail the test.
    static std::vector<std::string> Messages(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const ECompositeException& error) {
            std::vector<std::string> messages;
            for (int i = 0; i < error.ErrorCount(); ++i) {
                EXPECT_EQ(error.KeyAt(i), "");
                messages.push_back(error.ErrorAt(i)->Message());
            }
            return messages;
        } catch (const EVELDException& error) {
            return {"plain: " + error.Message()};
        }
        return {};
    }
    // Puts the stored flag texts on one line in the order of List(), which for these units is by
    // abbreviation (bal, ks, m, pár) and not by id. The raw text keeps an empty flag apart from
    // "F". Each entry ends with a space, the last one too, so expected strings need it.
    static std::string DefaultFlags() {
        auto list = TmgrUnitOfMeasure::Instance().List();
        std::string flags;
        for (list->First(); !list->Eof(); list->Next())
            flags += list->FieldByName("uom_abbr").AsString() + "=" + list->FieldByName("uom_default").AsString() + " ";
        return flags;
    }
};

}  // namespace

TEST_F(Units, DeletingAUnitUsedByTwelveArticlesNamesTenAndThenMore) {
    const std::string before = ReadTableFile("UOM.xml");
    std::vector<std::string> expected;
    // Ids 1 to 10 give the numbers 101 to 110; articles 11 and 12 are covered by the one closing
    // line.
    for (int id = 1; id <= 10; ++id)
        expected.push_back("Existuje karta materiálu (č." + FormatArticleNo(100 + id) + ") s touto jednotkou!");
    expected.push_back("a další...");
    EXPECT_EQ(Messages([] { TmgrUnitOfMeasure::Instance().Delete(*TmgrUnitOfMeasure::Instance().GetById(1)); }), expected);
    EXPECT_EQ(ReadTableFile("UOM.xml"), before);

    TModel_UnitOfMeasure missing;
    // No unit has id 9, so the delete ends in a single integrity error and not in a composite.
    missing.Id = 9;
    EXPECT_EQ(Messages([&] { TmgrUnitOfMeasure::Instance().Delete(missing); }),
              (std::vector<std::string>{"plain: Chyba integrity dat!"}));

    // Unit 4 has no articles and is not the default, so this delete goes through and three of the
    // four rows remain after the reload.
    TmgrUnitOfMeasure::Instance().Delete(*TmgrUnitOfMeasure::Instance().GetById(4));
    ReloadDatabase();
    EXPECT_FALSE(TmgrUnitOfMeasure::Instance().GetById(4));
    EXPECT_EQ(Database().mdUom().RecordCount(), 3);
}

TEST_F(Units, TheDefaultUnitCannotBeDeletedUntilAnotherIsTheDefault) {
    auto metres = TmgrUnitOfMeasure::Instance().GetById(4);  // read while it was not the default
    TmgrUnitOfMeasure::Instance().SetDefault(4);
    // Taken after SetDefault, which changes the file itself.
    const std::string before = ReadTableFile("UOM.xml");
    // The object still says that it is not the default, so the refusal has to come from the stored
    // state and not from the flag passed in.
    EXPECT_EQ(Messages([&] { TmgrUnitOfMeasure::Instance().Delete(*metres); }),
              (std::vector<std::string>{"plain: Implicitní měrnou jednotku nelze zrušit; nejprve nastavte jinou."}));
    EXPECT_EQ(ReadTableFile("UOM.xml"), before);
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 4);

    TmgrUnitOfMeasure::Instance().SetDefault(2);
    // The same object is accepted once unit 2 holds the flag.
    TmgrUnitOfMeasure::Instance().Delete(*metres);
    ReloadDatabase();
    EXPECT_FALSE(TmgrUnitOfMeasure::Instance().GetById(4));
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 2);
}

TEST_F(Units, PieceCountingCanBeClearedOnlyWhileNoPieceTrackedArticleUsesTheUnit) {
    auto pairs = TmgrUnitOfMeasure::Instance().GetById(3);
    pairs->CountsPieces = false;
    // Articles 114 and 115 both use unit 3, but only 115 is piece-tracked, so it alone is named.
    EXPECT_EQ(Messages([&] { TmgrUnitOfMeasure::Instance().Update(*pairs); }),
              (std::vector<std::string>{"Existuje karta kusově evid. materiálu (č." + FormatArticleNo(115) +
                                        ") s touto jednotkou!"}));

    auto packs = TmgrUnitOfMeasure::Instance().GetById(2);
    EXPECT_TRUE(packs->CountsPieces);  // "t" reads as true
    packs->CountsPieces = false;
    packs->Name = "balík";
    packs->IsDefault = true;  // never written by an update
    EXPECT_EQ(Messages([&] { TmgrUnitOfMeasure::Instance().Update(*packs); }), std::vector<std::string>{});

    ReloadDatabase();
    auto stored = TmgrUnitOfMeasure::Instance().GetById(2);
    EXPECT_FALSE(stored->CountsPieces);
    EXPECT_EQ(stored->Name, "balík");
    EXPECT_FALSE(stored->IsDefault);
    EXPECT_TRUE(TmgrUnitOfMeasure::Instance().GetById(3)->CountsPieces);
}

TEST_F(Units, ANewUnitIsNeverTheDefault) {
    TModel_UnitOfMeasure unit;
    unit.Name = "litr";
    unit.Abbreviation = "l";
    unit.IsDefault = true;
    TmgrUnitOfMeasure::Instance().Insert(unit);
    // The highest id in the fixture is 4; the insert assigns the next one and writes it back into
    // the object.
    EXPECT_EQ(unit.Id, 5);
    ReloadDatabase();
    auto stored = TmgrUnitOfMeasure::Instance().GetById(5);
    EXPECT_FALSE(stored->IsDefault);
    EXPECT_FALSE(stored->CountsPieces);
    // Looks at the columns themselves, because the bool members of the object cannot show whether
    // "F" or an empty text was stored.
    ASSERT_TRUE(Database().mdUom().Locate("uom_id", TLocateValue{int64_t{5}}));
    EXPECT_EQ(Database().mdUom().FieldByName("uom_default").AsString(), "F");
    EXPECT_EQ(Database().mdUom().FieldByName("uom_pieces").AsString(), "F");
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 1);
}

TEST_F(Units, SetDefaultLeavesExactlyOneDefault) {
    EXPECT_EQ(DefaultFlags(), "bal=F ks=T m= pár=F ");
    // Unit 1 already is the default, so the call must leave the file as it is; even the empty flag
    // of unit 4 is not rewritten as "F".
    const std::string before = ReadTableFile("UOM.xml");
    TmgrUnitOfMeasure::Instance().SetDefault(1);
    EXPECT_EQ(ReadTableFile("UOM.xml"), before);

    TmgrUnitOfMeasure::Instance().SetDefault(4);
    ReloadDatabase();
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 4);
    EXPECT_EQ(DefaultFlags(), "bal=F ks=F m=T pár=F ");
}

TEST_F(Units, SetDefaultRepairsADataDirectoryWithTwoDefaults) {
    // Flags units 1 and 2 at once. Clearing just one former default would leave a second one
    // beside unit 3.
    WriteTable(TTableId::Uom, {UnitXml(1, "kus", "ks", "T", "T"), UnitXml(2, "balení", "bal", "T", "T"),
                               UnitXml(3, "pár", "pár", "T", "F")});
    ReloadDatabase();
    TmgrUnitOfMeasure::Instance().SetDefault(3);
    EXPECT_EQ(DefaultFlags(), "bal=F ks=F pár=T ");

    // A lower-case "t" reads as a default in the unit objects, so it is cleared too.
    WriteTable(TTableId::Uom, {UnitXml(1, "kus", "ks", "T", "t"), UnitXml(2, "pár", "pár", "T", "F")});
    ReloadDatabase();
    TmgrUnitOfMeasure::Instance().SetDefault(2);
    EXPECT_FALSE(TmgrUnitOfMeasure::Instance().GetById(1)->IsDefault);
    EXPECT_TRUE(TmgrUnitOfMeasure::Instance().GetById(2)->IsDefault);
}

TEST_F(Units, ChangesThatCannotBeStoredLeaveTheCommittedState) {
    const std::string before = ReadTableFile("UOM.xml");
    // Each change below would otherwise be accepted: unit 3 is not the default yet, and unit 4 is
    // unused, so only the failing commit can stop them.
    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    EXPECT_THROW(TmgrUnitOfMeasure::Instance().SetDefault(3), std::exception);
    auto unit = TmgrUnitOfMeasure::Instance().GetById(4);
    unit->Name = "metr čtvereční";
    EXPECT_THROW(TmgrUnitOfMeasure::Instance().Update(*unit), std::exception);
    EXPECT_THROW(TmgrUnitOfMeasure::Instance().Delete(*unit), std::exception);
    TModel_UnitOfMeasure added;
    EXPECT_THROW(TmgrUnitOfMeasure::Instance().Insert(added), std::exception);
    Database().SetCommitFaultHook({});

    EXPECT_EQ(ReadTableFile("UOM.xml"), before);
    // No reload comes before these reads, so they show that the tables in memory were put back
    // too, not just that the file was left alone.
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 1);
    EXPECT_EQ(DefaultFlags(), "bal=F ks=T m= pár=F ");
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetById(4)->Name, "metr");
}
