/*
 * Runs the department manager on a small database and checks listing, lookup, insert, update and
 * delete, along with what remains after a refused or failed change. The fixture writes the table
 * files first and then reloads, because the manager works on the loaded database. After a change
 * that should be stored, the tests reload again, so they see what reached the files. Commit
 * failures come from a hook that throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Department.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Three departments; only "VYR" has a worker.
class Departments : public TTestDatabase {
protected:
    Departments() {
        // The ids run 1, 4, 2, leaving 3 free below the highest, and the abbreviations are not in
        // sorted order; the insert and list tests depend on both.
        WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "vyr"}, {"name", "Výroba"}},
                                          {{"id", "4"}, {"abbrev", "ÚDR"}, {"name", "Údržba"}},
                                          {{"id", "2"}, {"abbrev", "Adm"}, {"name", "Správa"}}});
        WriteTable(TTableId::Worker, {{{"id", "1"}, {"number", "1"}, {"lastname", "Novák"}, {"dept-id", "1"}}});
        ReloadDatabase();
    }
    // Gives the refusal's message, or "(done)", so that one comparison covers both outcomes.
    // Exceptions of other types pass through and fail the test.
    static std::string Error(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return "(done)";
    }
    static std::vector<std::string> Abbreviations() {
        auto list = TmgrDepartment::Instance().List();
        std::vector<std::string> values;
        for (list->First(); !list->Eof(); list->Next()) values.push_back(list->FieldByName("dept_abbr").AsString());
        return values;
    }
};

}  // namespace

TEST_F(Departments, ListIsSortedByAbbreviationIgnoringCaseAndAccents) {
    // Plain byte order would put "ÚDR" last, after "vyr", since its first letter starts with a
    // byte above ASCII in UTF-8.
    EXPECT_EQ(Abbreviations(), (std::vector<std::string>{"Adm", "ÚDR", "vyr"}));
}

TEST_F(Departments, InsertAndUpdateAreStored) {
    TModel_Department department;
    department.Abbreviation = "SKL";
    department.Name = "Sklad";
    TmgrDepartment::Instance().Insert(department);
    // Insert writes the new id into the model: 5, one above the highest, with the gap at 3 left
    // alone. The update below relies on it.
    EXPECT_EQ(department.Id, 5);
    department.Name = "Hlavní sklad";
    TmgrDepartment::Instance().Update(department);

    ReloadDatabase();
    auto stored = TmgrDepartment::Instance().GetById(5);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Abbreviation, "SKL");
    EXPECT_EQ(stored->Name, "Hlavní sklad");
    EXPECT_FALSE(TmgrDepartment::Instance().GetById(3));
}

TEST_F(Departments, DeleteIsRefusedWhileWorkersBelongToTheDepartment) {
    EXPECT_EQ(Error([] { TmgrDepartment::Instance().Delete(*TmgrDepartment::Instance().GetById(1)); }),
              "Nelze zrušit org. jednotku, která je přiřazena pracovníkům!");
    // No record has id 9, so both delete and update must refuse it rather than do nothing or add
    // it.
    TModel_Department missing;
    missing.Id = 9;
    EXPECT_EQ(Error([&] { TmgrDepartment::Instance().Delete(missing); }), "Chyba integrity dat!");
    EXPECT_EQ(Error([&] { TmgrDepartment::Instance().Update(missing); }), "Chyba integrity dat!");
    EXPECT_EQ(Abbreviations(), (std::vector<std::string>{"Adm", "ÚDR", "vyr"}));

    // No worker has dept-id 4, so this delete goes through.
    TmgrDepartment::Instance().Delete(*TmgrDepartment::Instance().GetById(4));
    ReloadDatabase();
    EXPECT_EQ(Abbreviations(), (std::vector<std::string>{"Adm", "vyr"}));
}

TEST_F(Departments, ChangesThatCannotBeStoredLeaveTheCommittedState) {
    const std::string before = ReadTableFile("Department.xml");
    // Stands for a write that fails during the commit; it stays set for all three changes.
    Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    auto department = TmgrDepartment::Instance().GetById(2);
    department->Name = "Jiná";
    EXPECT_THROW(TmgrDepartment::Instance().Update(*department), std::exception);
    TModel_Department added;
    EXPECT_THROW(TmgrDepartment::Instance().Insert(added), std::exception);
    EXPECT_THROW(TmgrDepartment::Instance().Delete(*TmgrDepartment::Instance().GetById(4)), std::exception);
    Database().SetCommitFaultHook({});

    EXPECT_EQ(ReadTableFile("Department.xml"), before);
    // The test makes no reload here, so these reads show that the loaded tables went back as well
    // as the file.
    EXPECT_EQ(TmgrDepartment::Instance().GetById(2)->Name, "Správa");
    EXPECT_EQ(Abbreviations(), (std::vector<std::string>{"Adm", "ÚDR", "vyr"}));
}
