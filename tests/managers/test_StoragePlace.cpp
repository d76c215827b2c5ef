/*
 * Checks how storage places are inserted, renamed, deleted and listed through their manager, on
 * the cribs and places the stock fixture sets up. One helper builds a place that is not yet
 * stored, the other turns a filtered list into names. Refusals are checked by their message, and
 * in places by comparing snapshots taken before and after. Where the stored result matters, the
 * tables are reloaded before they are read again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "u_StockFixture.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The tests count on the fixture's places: ids below 5, a "Neumístěno" in each crib, "Regál A" in
// crib 1 and "Regál B" in crib 2. Another place there would shift the expected ids and lists.
class StoragePlaces : public TStockFixture {
protected:
    static std::unique_ptr<TModel_StoragePlace> Place(int32_t crib, const std::string& name) {
        auto place = std::make_unique<TModel_StoragePlace>();
        place->Name = name;
        place->SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
        return place;
    }

    // Keeps the order of the list, so a comparison checks the sorting as well as the filter.
    static std::vector<std::string> Names(const TFilter_StoragePlace& filter) {
        auto list = TmgrStoragePlace::Instance().List(filter);
        std::vector<std::string> names;
        for (list->First(); !list->Eof(); list->Next()) names.push_back(list->FieldByName("stpl_nm").AsString());
        return names;
    }
};

TEST_F(StoragePlaces, NamesAreUniqueInSearchFormAcrossCribs) {
    auto place = Place(1, "Sklad Č");
    TmgrStoragePlace::Instance().Insert(*place);
    // Insert writes the new id back into the caller's object.
    EXPECT_EQ(place->Id, 5);

    struct Case {
        const char* name;
        std::string message;
    };
    // The candidates go to crib 2, while "Regál A" and "Sklad Č" are in crib 1, so two of the
    // refusals reach across cribs. Case and diacritics do not count: "sklad c" collides with
    // "Sklad Č". A name of blanks counts as missing.
    const std::vector<Case> cases = {
        {"REGÁL B", "Místo se zadaným názvem již existuje !"},
        {"regal a", "Místo se zadaným názvem již existuje !"},
        {"sklad c", "Místo se zadaným názvem již existuje !"},
        {"   ", "Místo musí mít zadán název !"},
        {"", "Místo musí mít zadán název !"},
    };
    // Taken after "Sklad Č" was stored, so one comparison at the end covers all the refused
    // inserts.
    const std::string before = Snapshot();
    for (const Case& c : cases) {
        auto candidate = Place(2, c.name);
        EXPECT_EQ(PlainMessageOf([&] { TmgrStoragePlace::Instance().Insert(*candidate); }), c.message) << c.name;
    }
    EXPECT_EQ(Snapshot(), before);

    // A rename is not held to uniqueness.
    auto stored = TmgrStoragePlace::Instance().GetById(5);
    // This name already belongs to place 2, yet Update accepts it.
    stored->Name = "Regál A";
    TmgrStoragePlace::Instance().Update(*stored);
    ReloadDatabase();
    EXPECT_EQ(TmgrStoragePlace::Instance().GetById(5)->Name, "Regál A");
    // The crib's number is not its id: the crib with id 1 has number 10.
    EXPECT_EQ(TmgrStoragePlace::Instance().GetById(5)->ToolCrib()->Number, 10);
}

TEST_F(StoragePlaces, TheSystemPlaceKeepsItsNameAndCannotBeDeleted) {
    auto unplaced = TmgrStoragePlace::Instance().GetUnplaced(2);
    ASSERT_TRUE(unplaced);
    EXPECT_EQ(unplaced->Id, 3);
    // Looking the place up by this name finds nothing although the crib has it; GetUnplaced is
    // what answers it.
    EXPECT_FALSE(TmgrStoragePlace::Instance().GetByName(2, "neumístěno"));

    unplaced->Name = "Jinde";
    EXPECT_EQ(MessageOf([&] { TmgrStoragePlace::Instance().Update(*unplaced); }),
              "Toto místo je vyžadováno sytémem a jeho název nelze měnit!");
    // With the name back as stored, the same Update goes through: only a change of name is
    // refused, not other edits.
    unplaced->Name = "Neumístěno";
    unplaced->Description = "Zboží bez místa";
    TmgrStoragePlace::Instance().Update(*unplaced);
    EXPECT_EQ(TmgrStoragePlace::Instance().GetById(3)->Description, "Zboží bez místa");

    // The stored name decides, not the caller's copy.
    unplaced->Name = "Jinde";
    EXPECT_EQ(MessageOf([&] { TmgrStoragePlace::Instance().Delete(*unplaced); }),
              "Toto místo je vyžadováno sytémem a nelze jej zrušit!");
    EXPECT_TRUE(TmgrStoragePlace::Instance().GetById(3));
}

TEST_F(StoragePlaces, APlaceHoldingStockCannotBeDeleted) {
    TmgrStorage::Instance().AddToStorage(1, 1, -1, 2, 0);
    Database().Commit();
    auto shelf = TmgrStoragePlace::Instance().GetById(2);
    EXPECT_EQ(MessageOf([&] { TmgrStoragePlace::Instance().Delete(*shelf); }),
              "Nelze zrušit místo, na kterém je uložen materiál");
    // Place 4 holds no stock and can go, which shows that the refusal for place 2 hangs on its
    // stock.
    auto other = TmgrStoragePlace::Instance().GetById(4);
    TmgrStoragePlace::Instance().Delete(*other);
    ReloadDatabase();
    EXPECT_FALSE(TmgrStoragePlace::Instance().GetById(4));
    EXPECT_TRUE(TmgrStoragePlace::Instance().GetById(2));
}

TEST_F(StoragePlaces, ListFiltersByCribAndName) {
    TFilter_StoragePlace filter;
    EXPECT_EQ(Names(filter), (std::vector<std::string>{"Neumístěno", "Neumístěno", "Regál A", "Regál B"}));
    filter.ToolCribId = 2;
    EXPECT_EQ(Names(filter), (std::vector<std::string>{"Neumístěno", "Regál B"}));
    // The criteria add up: the text also fits "Regál A", but the crib filter leaves only "Regál
    // B". The description quotes the text as typed and does not mention the crib.
    filter.SetNameCriterion(TextExpression(TExpressionOperator::Contains(), "REGAL"));
    EXPECT_EQ(Names(filter), std::vector<std::string>{"Regál B"});
    EXPECT_EQ(TmgrStoragePlace::Instance().GetDescription(filter), "Název obsahuje \"REGAL\"");
    filter.SetNameCriterion(TextExpression(TExpressionOperator::Given(), ""));
    EXPECT_EQ(filter.GetDescription(), "");
}

TEST_F(StoragePlaces, ListIsInCzechAlphabeticalOrder) {
    for (const char* name : {"Šuplík", "Sklad", "Chodba", "Hala", "Čelo", "Cihelna", "regál C"})
        TmgrStoragePlace::Instance().Insert(*Place(1, name));
    TFilter_StoragePlace filter;
    filter.ToolCribId = 1;
    // In Czech, Č follows C, so "Cihelna" precedes "Čelo", and Ch is a letter of its own after H,
    // so "Chodba" follows "Hala". Case does not separate "regál C" from "Regál A".
    EXPECT_EQ(Names(filter), (std::vector<std::string>{"Cihelna", "Čelo", "Hala", "Chodba", "Neumístěno", "Regál A",
                                                       "regál C", "Sklad", "Šuplík"}));
}

TEST_F(StoragePlaces, AFailedInsertLeavesTheLastCommittedState) {
    const std::string before = Snapshot();
    FailCommits();
    auto place = Place(1, "Regál C");
    // Insert commits by itself, so the failure surfaces here. The new row must be gone from the
    // tables afterwards, or a later commit could still store it.
    EXPECT_THROW(TmgrStoragePlace::Instance().Insert(*place), std::exception);
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
