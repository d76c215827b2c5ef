/*
 * Checks what the managers have in common: a single instance, ids for new rows, and changes that
 * either reach the table file whole or vanish. The fixture writes two departments to their file
 * and reloads, so a test starts with ids 3 and 7 both on disk and in memory. The tests then change
 * rows through a manager or directly inside ChangeAndCommit, and compare the in-memory table, the
 * file or the reported error with the state before.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Department.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_Worker.h"
#include "support/u_TestDatabase.h"

namespace tulma {
namespace {

using testsupport::TTestDatabase;

class ManagerBase : public TTestDatabase {
protected:
    ManagerBase() {
        WriteTable(TTableId::Department, {{{"id", "3"}, {"abbrev", "VYR"}, {"name", "Výroba"}},
                                          {{"id", "7"}, {"abbrev", "UDR"}, {"name", "Údržba"}}});
        ReloadDatabase();
    }
};

TEST_F(ManagerBase, InstanceIsOneObjectPerManager) {
    EXPECT_EQ(&TmgrDepartment::Instance(), &TmgrDepartment::Instance());
    EXPECT_EQ(&TmgrWorker::Instance(), &TmgrWorker::Instance());
}

TEST_F(ManagerBase, NewIdsFollowTheHighestIdentity) {
    // The next id follows the highest one, 7, and does not fill the gap at 4; the worker table,
    // for which no rows were written, starts at 1.
    EXPECT_EQ(NextIntegerValue(Database().mdDepartment(), "dept_id"), 8);
    EXPECT_EQ(NextIntegerValue(Database().mdWorker(), "wrkr_id"), 1);
}

TEST_F(ManagerBase, AnInsertWithAGivenIdStoresItUnderThatId) {
    TModel_Department department;
    department.Id = 5;
    department.Abbreviation = "SKL";
    department.Name = "Sklad";
    TmgrDepartment::Instance().Insert(department);
    // The test makes no commit of its own, so finding the row after this reload shows that Insert
    // itself saved it.
    ReloadDatabase();
    auto stored = TmgrDepartment::Instance().GetById(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Name, "Sklad");
}

TEST_F(ManagerBase, AFailedChangeIsRolledBackAndItsErrorReachesTheCaller) {
    const std::string before = ReadTableFile("Department.xml");
    try {
        ChangeAndCommit([&] {
            // The row is appended before the throw so that the rollback has something to undo.
            AppendRow(Database().mdDepartment(), [](TMemTable& row) {
                row.FieldByName("dept_id").SetAsInteger(9);
                row.FieldByName("dept_nm").SetAsString("Nová");
            });
            throw EVELDException("Pokus selhal");
        });
        FAIL() << "no error";
    } catch (const EVELDException& error) {
        EXPECT_STREQ(error.what(), "Pokus selhal");
    }
    EXPECT_EQ(Database().mdDepartment().RecordCount(), 2);
    EXPECT_EQ(ReadTableFile("Department.xml"), before);
}

TEST_F(ManagerBase, AFailingRollbackReplacesTheOriginalError) {
    ChangeAndCommit([&] {
        AppendRow(Database().mdDepartment(), [](TMemTable& row) { row.FieldByName("dept_id").SetAsInteger(9); });
    });
    // The file the rollback must reload no longer parses: its error is what the caller learns.
    WriteTableFile("Department.xml", "<departments><department><id>x</id></department></departments>");
    try {
        ChangeAndCommit([&] {
            AppendRow(Database().mdDepartment(), [](TMemTable& row) { row.FieldByName("dept_id").SetAsInteger(10); });
            throw EVELDException("Pokus selhal");
        });
        FAIL() << "no error";
    } catch (const std::exception& error) {
        // Wrapping in std::string compares the text; two char pointers would compare as addresses.
        EXPECT_NE(std::string(error.what()), "Pokus selhal");
        EXPECT_NE(std::string(error.what()).find("Department.xml"), std::string::npos) << error.what();
    }
}

TEST_F(ManagerBase, AFailedAssignmentCancelsThePendingRow) {
    EXPECT_THROW(AppendRow(Database().mdDepartment(),
                           [](TMemTable& row) { row.FieldByName("dept_id").SetAsString("není číslo"); }),
                 Exception);
    EXPECT_EQ(Database().mdDepartment().RecordCount(), 2);
    // Back in Browse, the table holds no half-filled row that a later append or commit could pick
    // up.
    EXPECT_EQ(Database().mdDepartment().State(), TTableState::Browse);
}

}  // namespace
}  // namespace tulma
