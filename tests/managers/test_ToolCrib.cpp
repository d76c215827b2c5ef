/*
 * Reads and updates tool cribs through their manager, against a small table written anew for each
 * test. The fixture writes two rows and then calls ReloadDatabase, so that the manager works on
 * those rows. The update tests take the file text beforehand and compare it afterwards, which
 * exposes even a partial write by an update that was refused or failed.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_ToolCrib.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class ToolCribs : public TTestDatabase {
protected:
    ToolCribs() {
        // Id 3 is stored ahead of id 1, so the list test can tell the first stored crib from the
        // one with the lowest id.
        WriteTable(TTableId::Toolcrib, {{{"id", "3"}, {"number", "30"}, {"desc", "Hlavní výdejna"}},
                                        {{"id", "1"}, {"number", "10"}, {"desc", "Dílna"}}});
        ReloadDatabase();
    }
};

}  // namespace

TEST_F(ToolCribs, ListOffersTheFirstCribOnly) {
    auto list = TmgrToolCrib::Instance().List();
    ASSERT_EQ(list->RecordCount(), 1);
    auto crib = TmgrToolCrib::Instance().ReadRow(*list);
    EXPECT_EQ(crib->Id, 3);
    EXPECT_EQ(crib->Number, 30);
    EXPECT_EQ(crib->Description, "Hlavní výdejna");

    WriteTable(TTableId::Toolcrib, {});
    ReloadDatabase();
    EXPECT_TRUE(TmgrToolCrib::Instance().List()->IsEmpty());
    EXPECT_FALSE(TmgrToolCrib::Instance().ReadRow(*TmgrToolCrib::Instance().List()));
}

TEST_F(ToolCribs, UpdateIsStoredAndAMissingCribIsRefused) {
    auto crib = TmgrToolCrib::Instance().GetById(1);
    crib->Description = "Dílna 2";
    TmgrToolCrib::Instance().Update(*crib);
    ReloadDatabase();
    EXPECT_EQ(TmgrToolCrib::Instance().GetById(1)->Description, "Dílna 2");
    EXPECT_EQ(TmgrToolCrib::Instance().GetById(3)->Description, "Hlavní výdejna");

    const std::string before = ReadTableFile("Toolcrib.xml");
    // The object still carries the text of crib 1, but no row has id 7, so Update finds nothing to
    // change.
    crib->Id = 7;
    try {
        TmgrToolCrib::Instance().Update(*crib);
        ADD_FAILURE() << "a crib that is not stored was updated";
    } catch (const EVELDException& error) {
        EXPECT_EQ(error.Message(), "Chyba integrity dat!");
    }
    EXPECT_EQ(ReadTableFile("Toolcrib.xml"), before);
}

TEST_F(ToolCribs, UpdateThatCannotBeStoredLeavesTheCommittedState) {
    const std::string before = ReadTableFile("Toolcrib.xml");
    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    auto crib = TmgrToolCrib::Instance().GetById(3);
    crib->Number = 31;
    EXPECT_THROW(TmgrToolCrib::Instance().Update(*crib), std::exception);
    // No reload follows, so reading 30 below shows that the loaded row was put back as well, not
    // just that the file kept its text.
    Database().SetCommitFaultHook({});
    EXPECT_EQ(ReadTableFile("Toolcrib.xml"), before);
    EXPECT_EQ(TmgrToolCrib::Instance().GetById(3)->Number, 30);
}
