/*
 * Checks the worker manager on five stored workers: numbering and storing, refused updates and
 * deletes, filters, sort orders and searches in a listing. The fixture writes the department,
 * worker and voucher tables and loads them before each test, and expected results are mostly lists
 * of worker ids in row order. Listings are tables with a cursor, so a search positions the row
 * that the following field reads use. Tests of storing reload the database before reading back,
 * while tests of failed changes compare the raw file and the tables in memory.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "model/u_model_Base.h"
#include "managers/u_mgr_Worker.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// The validity is passed as text so that "t" and an empty value can be stored as well as "T" and
// "F".
TRecordXml WorkerXml(int id, int number, const std::string& first, const std::string& last, const std::string& department,
                     const std::string& valid, const std::string& foreman = "F") {
    TRecordXml record = {{"id", std::to_string(id)}, {"firstname", first}, {"lastname", last},
                         {"number", std::to_string(number)}, {"external", "F"}, {"foreman", foreman}, {"valid", valid}};
    // With an empty department the field is left out altogether, which gives a worker without a
    // department, such as worker 3.
    if (!department.empty()) record.push_back({"dept-id", department});
    return record;
}

// Five workers in two departments, with every spelling of the validity flag; worker 2 has a voucher.
class Workers : public TTestDatabase {
protected:
    Workers() {
        WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "VYR"}, {"name", "Výroba"}},
                                          {{"id", "2"}, {"abbrev", "ÚDR"}, {"name", "Údržba"}}});
        // The numbers 5, 12, 7, 3 and 9 deliberately run in another order than the ids, so that a
        // sort by number can be told from the stored order. The highest, 12, decides the number of
        // the next new worker.
        WriteTable(TTableId::Worker, {WorkerXml(1, 5, "Jan", "Novák", "1", "T", "T"), WorkerXml(2, 12, "Petr", "Nováček", "2", "t"),
                                      WorkerXml(3, 7, "Eva", "Svobodová", "", ""), WorkerXml(4, 3, "Karel", "novotný", "1", "F"),
                                      WorkerXml(5, 9, "Anna", "Dvořáková", "2", "T")});
        // The voucher row carries just what ties it to worker 2; that link is what blocks deleting
        // him.
        WriteTable(TTableId::Voucher, {{{"id", "1"}, {"type", "K"}, {"wrkr-id", "2"}}});
        ReloadDatabase();
    }

    // Walks the table from its first row and leaves the cursor at the end, so a caller that reads
    // fields afterwards has to position it again.
    static std::vector<std::string> Column(TMemTable& table, const std::string& field) {
        std::vector<std::string> values;
        for (table.First(); !table.Eof(); table.Next()) values.push_back(table.FieldByName(field).AsString());
        return values;
    }
    // The default order of -1 asks for none of the three named orders, and these workers then come
    // in the order of their ids.
    static std::vector<std::string> ListIds(const TFilter_Worker& filter, int order = -1) {
        auto list = TmgrWorker::Instance().List(filter, order);
        return Column(*list, "wrkr_id");
    }
    // Gives back the message of a refusal, or "(done)" when nothing was raised, so that success
    // cannot be taken for a refusal with an empty message. Exceptions other than EVELDException
    // escape and fail the test.
    static std::string Error(const std::function<void()>& operation) {
        try {
            operation();
        } catch (const EVELDException& error) {
            return error.Message();
        }
        return "(done)";
    }
    // The hook stays in place for all later commits until a test sets an empty one.
    void FailCommits() { Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); }); }
};

}  // namespace

TEST_F(Workers, NewWorkerWithoutNumberGetsTheHighestNumberPlusOne) {
    TModel_Worker worker;
    worker.FirstName = "Ota";
    worker.LastName = "Nový";
    auto department = std::make_unique<TModel_Department>();
    // Only the id of the department is filled in. The name and abbreviation expected after the
    // reload therefore come from the department table and not from this object.
    department->Id = 2;
    worker.SetDepartment(std::move(department));
    TmgrWorker::Instance().Insert(worker);
    // The highest stored id is 5 and the highest number 12, so the insert writes 6 and 13 back
    // into the object.
    EXPECT_EQ(worker.Id, 6);
    EXPECT_EQ(worker.Number, 13);

    TModel_Worker numbered;
    // Worker 1 already has number 5. An insert accepts the duplicate, while an update to a taken
    // number is refused.
    numbered.Number = 5;  // a given number is stored as it is
    TmgrWorker::Instance().Insert(numbered);
    EXPECT_EQ(numbered.Id, 7);

    ReloadDatabase();
    auto stored = TmgrWorker::Instance().GetByNumber(13);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->CombinedName(), "Nový Ota");
    EXPECT_TRUE(stored->Valid);
    ASSERT_NE(stored->Department(), nullptr);
    EXPECT_EQ(stored->Department()->Abbreviation, "ÚDR");
    EXPECT_EQ(stored->Department()->Name, "Údržba");
    EXPECT_EQ(TmgrWorker::Instance().GetById(7)->Department(), nullptr);
}

TEST_F(Workers, UpdateIsRefusedForAMissingWorkerNoNumberOrATakenNumber) {
    struct Case { int id; int number; std::string message; };
    // Number 12 belongs to worker 2, and 0 stands for no number. Number 50 is free, so in the last
    // case only the unknown id 99 can be the reason for the refusal.
    const std::vector<Case> cases = {
        {1, 12, "Pracovník se zadaným číslem již existuje !"},
        {1, 0, "Pracovník musí mít zadáno platné číslo !"},
        {99, 50, "Chyba integrity dat!"},
    };
    const std::string before = ReadTableFile("Worker.xml");
    for (const Case& c : cases) {
        // Each case starts from a fresh copy of worker 1, so the changes of one case do not carry
        // over into the next.
        auto worker = TmgrWorker::Instance().GetById(1);
        worker->Id = c.id;
        worker->Number = c.number;
        EXPECT_EQ(Error([&] { TmgrWorker::Instance().Update(*worker); }), c.message) << c.number;
    }
    // One comparison after the loop covers all three refusals.
    EXPECT_EQ(ReadTableFile("Worker.xml"), before);
    EXPECT_EQ(TmgrWorker::Instance().GetById(1)->Number, 5);
}

TEST_F(Workers, UpdateWritesOnlyTheColumnsThatDiffer) {
    auto worker = TmgrWorker::Instance().GetById(1);
    // A null department must clear the stored link, not leave it as it was.
    worker->SetDepartment(nullptr);
    worker->LastName = "Nováková";
    worker->Number = 40;
    TmgrWorker::Instance().Update(*worker);

    auto unnumbered = TmgrWorker::Instance().GetById(3);
    // The worker object read here owns its department and is gone at the end of the statement, so
    // worker 3 needs a copy of its own.
    unnumbered->SetDepartment(CopyOwned(TmgrWorker::Instance().GetById(5)->Department()));
    TmgrWorker::Instance().Update(*unnumbered);

    // Worker 2 reads as not valid ("t" is not "T"); an update without differences keeps the stored text.
    TmgrWorker::Instance().Update(*TmgrWorker::Instance().GetById(2));

    ReloadDatabase();
    auto updated = TmgrWorker::Instance().GetByNumber(40);
    ASSERT_TRUE(updated);
    EXPECT_EQ(updated->LastName, "Nováková");
    EXPECT_EQ(updated->Department(), nullptr);
    ASSERT_NE(TmgrWorker::Instance().GetById(3)->Department(), nullptr);
    EXPECT_EQ(TmgrWorker::Instance().GetById(3)->Department()->Id, 2);
    // Searches the raw text, because after an update that rewrote the flag worker 2 would still
    // read as not valid and the object would show no difference.
    EXPECT_NE(ReadTableFile("Worker.xml").find("<valid>t</valid>"), std::string::npos);
}

TEST_F(Workers, ValidityFilterTakesOnlyAnUpperCaseTAsValid) {
    struct Case { int validity; std::vector<std::string> ids; };
    // Validity 0 takes the valid workers, 1 the others and 2 both. Worker 2 with "t" and worker 3
    // with an empty flag count as not valid, just like worker 4 with "F".
    const std::vector<Case> cases = {{0, {"1", "5"}}, {1, {"2", "3", "4"}}, {2, {"1", "2", "3", "4", "5"}}};
    for (const Case& c : cases) {
        TFilter_Worker filter;
        filter.Validity = c.validity;
        EXPECT_EQ(ListIds(filter), c.ids) << c.validity;
    }
    TFilter_Worker wrong;
    wrong.Validity = 3;
    // An out-of-range validity must raise a plain Exception. The handler for EVELDException comes
    // first so that this more specific type is reported as a failure and does not reach the
    // message check below.
    try {
        TmgrWorker::Instance().List(wrong, 0);
        ADD_FAILURE() << "validity 3 was accepted";
    } catch (const EVELDException&) {
        ADD_FAILURE() << "validity 3 must raise a plain exception";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "Neočekávaná hodnota");
    }
}

TEST_F(Workers, ConditionsNarrowTheListAndDescribeThemselves) {
    struct Case {
        std::function<void(TFilter_Worker&)> set;
        std::vector<std::string> ids;
        std::string description;
    };
    // Text conditions ignore letter case: "nov" finds Novák, Nováček and novotný, and "AN" finds
    // both Jan and Anna. A department narrows the list but adds nothing to the description.
    const std::vector<Case> cases = {
        {[](TFilter_Worker&) {}, {"1", "2", "3", "4", "5"}, ""},
        {[](TFilter_Worker& f) { f.SetLastNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "nov")); },
         {"1", "2", "4"}, "Příjmení začíná na \"nov\""},
        {[](TFilter_Worker& f) { f.SetFirstNameCriterion(TextExpression(TExpressionOperator::Contains(), "AN")); },
         {"1", "5"}, "Jméno obsahuje \"AN\""},
        {[](TFilter_Worker& f) { f.DepartmentId = 2; }, {"2", "5"}, ""},
        {[](TFilter_Worker& f) {
             // Validity leaves workers 1 and 5, and both pass the range, since their numbers 5 and
             // 9 lie on its inclusive bounds. The last name then decides: "DVORAKOVA" equals
             // Dvořáková because accents are ignored as well as case. The description names the
             // first name before the last name although they are set the other way round, so its
             // order does not follow the calls.
             f.Validity = 0;
             f.SetNumberCriterion(IntegerExpression(TExpressionOperator::Between(), 5, 9));
             f.SetLastNameCriterion(TextExpression(TExpressionOperator::Equal(), "DVORAKOVA"));
             f.SetFirstNameCriterion(TextExpression(TExpressionOperator::BeginsWith(), "a"));
         },
         {"5"}, "Pracovník je platný; Číslo je mezi 5 a 9; Jméno začíná na \"a\"; Příjmení rovná se \"DVORAKOVA\""},
        {[](TFilter_Worker& f) {
             f.Validity = 1;
             // The Given condition adds no text to the description, and worker 3, who has number
             // 7, passes it.
             f.SetNumberCriterion(IntegerExpression(TExpressionOperator::Given(), 0));
             f.SetFirstNameCriterion(TextExpression(TExpressionOperator::Equal(), "eva"));
         },
         {"3"}, "Pracovník je neplatný; Jméno rovná se \"eva\""},
    };
    for (const Case& c : cases) {
        TFilter_Worker filter;
        c.set(filter);
        EXPECT_EQ(ListIds(filter), c.ids) << c.description;
        EXPECT_EQ(filter.GetDescription(), c.description);
        auto copy = filter.Clone();
        // The cast to a reference throws if the copy is of another filter type.
        EXPECT_EQ(dynamic_cast<TFilter_Worker&>(*copy).GetDescription(), "") << "a copy carries no conditions";
    }
}

TEST_F(Workers, ListOrdersAndDisplayColumns) {
    EXPECT_EQ(WorkerListOrderNames(), (std::vector<std::string>{"Číslo pracovníka", "Příjmení a jméno", "Organizační jednotka"}));
    struct Case { int order; std::vector<std::string> ids; };
    // Order 0 sorts by number (3, 5, 7, 9, 12), order 1 by name. Order 2 puts worker 3, who has no
    // department, first, then ÚDR and VYR, by name within each. The unknown order 7 raises nothing
    // and gives the same rows as no order.
    const std::vector<Case> cases = {
        {0, {"4", "1", "3", "5", "2"}}, {1, {"5", "2", "1", "4", "3"}}, {2, {"3", "5", "2", "1", "4"}}, {7, {"1", "2", "3", "4", "5"}}};
    TFilter_Worker all;
    for (const Case& c : cases) EXPECT_EQ(ListIds(all, c.order), c.ids) << c.order;

    auto list = TmgrWorker::Instance().List(all, 0);
    // The search moves the cursor to worker 1; all field reads below and ReadRow depend on that
    // position.
    ASSERT_TRUE(TmgrWorker::Instance().LocateNumber(*list, 5));
    EXPECT_EQ(list->FieldByName("_workerno").AsString(), "0005");
    EXPECT_EQ(list->FieldByName("_combined_nm").AsString(), "Novák Jan");
    EXPECT_EQ(list->FieldByName("_foreman").AsString(), "Ano");
    EXPECT_EQ(list->FieldByName("_external").AsString(), "Ne");
    EXPECT_EQ(list->FieldByName("_valid").AsString(), "Ano");
    EXPECT_EQ(list->FieldByName("dept_abbr").AsString(), "VYR");
    EXPECT_EQ(list->FieldByName("dept_nm").AsString(), "Výroba");
    auto worker = TmgrWorker::Instance().ReadRow(*list);
    ASSERT_NE(worker->Department(), nullptr);
    EXPECT_EQ(worker->Department()->Name, "Výroba");

    // The row is removed from the listing alone, so the worker can still be found in the database.
    list->Delete();  // a result table is the caller's own
    EXPECT_TRUE(TmgrWorker::Instance().GetByNumber(5));
}

TEST_F(Workers, NameOrdersAreCzechAlphabetical) {
    WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "ČIS"}, {"name", "Čistírna"}},
                                      {{"id", "2"}, {"abbrev", "CNC"}, {"name", "Obrobna"}}});
    // The names are picked for letters that a byte comparison would misplace: "ch" sorts after
    // "h", so Chalupa follows Hrubý, and Č, Ř, Š and Ž follow C, R, S and Z. The lower-case
    // cibulka still comes first, and the three workers named Svoboda are ordered by Ábel, Jan,
    // Petr.
    WriteTable(TTableId::Worker, {WorkerXml(1, 1, "Jan", "Šťastný", "1", "T"), WorkerXml(2, 2, "Petr", "Svoboda", "2", "T"),
                                  WorkerXml(3, 3, "Eva", "Chalupa", "1", "T"), WorkerXml(4, 4, "Karel", "Hrubý", "2", "T"),
                                  WorkerXml(5, 5, "Anna", "Čech", "1", "T"), WorkerXml(6, 6, "Ivan", "cibulka", "2", "T"),
                                  WorkerXml(7, 7, "Marie", "Řezáč", "1", "T"), WorkerXml(8, 8, "Olga", "Rybář", "2", "T"),
                                  WorkerXml(9, 9, "Adam", "Žák", "1", "T"), WorkerXml(10, 10, "Zdeněk", "Zeman", "2", "T"),
                                  WorkerXml(11, 11, "Ábel", "Svoboda", "1", "T"), WorkerXml(12, 12, "Jan", "SVOBODA", "1", "T")});
    ReloadDatabase();
    TFilter_Worker all;
    auto byName = TmgrWorker::Instance().List(all, 1);
    EXPECT_EQ(Column(*byName, "_combined_nm"),
              (std::vector<std::string>{"cibulka Ivan", "Čech Anna", "Hrubý Karel", "Chalupa Eva", "Rybář Olga",
                                        "Řezáč Marie", "Svoboda Ábel", "SVOBODA Jan", "Svoboda Petr", "Šťastný Jan",
                                        "Zeman Zdeněk", "Žák Adam"}))
        << "the first name decides between last names alike but for case";
    EXPECT_EQ(ListIds(all, 2), (std::vector<std::string>{"6", "4", "8", "2", "10", "5", "3", "7", "11", "12", "1", "9"}))
        << "CNC before ČIS, then the names";
}

TEST_F(Workers, LocateLastNameFindsThePrefixInAnyLetterCase) {
    TFilter_Worker all;
    auto list = TmgrWorker::Instance().List(all, 0);
    // In number order novotný (3) is the first row and Novák (5) the second, so the short prefix
    // stops at novotný and the longer one goes on to Novák.
    ASSERT_TRUE(TmgrWorker::Instance().LocateLastName(*list, "nov"));
    EXPECT_EQ(list->FieldByName("wrkr_last_nm").AsString(), "novotný");
    ASSERT_TRUE(TmgrWorker::Instance().LocateLastName(*list, "NOVÁK"));
    EXPECT_EQ(list->FieldByName("wrkr_id").AsInteger(), 1);
    EXPECT_FALSE(TmgrWorker::Instance().LocateLastName(*list, "Xaver"));
    // A failed search leaves the cursor on the row found before.
    EXPECT_EQ(list->FieldByName("wrkr_id").AsInteger(), 1);
    EXPECT_FALSE(TmgrWorker::Instance().LocateNumber(*list, 99));

    TFilter_Worker none;
    // No worker belongs to department 77. On the empty listing even an empty prefix, which any
    // name would match, finds nothing.
    none.DepartmentId = 77;
    auto empty = TmgrWorker::Instance().List(none, 0);
    EXPECT_FALSE(TmgrWorker::Instance().LocateLastName(*empty, ""));
}

TEST_F(Workers, WorkerWithVouchersCannotBeDeleted) {
    EXPECT_EQ(Error([] { TmgrWorker::Instance().Delete(*TmgrWorker::Instance().GetById(2)); }),
              "Nelze zrušit pracovníka, ke kterému jsou vystaveny výpůjčky/výdejky!");
    TModel_Worker missing;
    missing.Id = 99;
    EXPECT_EQ(Error([&] { TmgrWorker::Instance().Delete(missing); }), "Chyba integrity dat!");
    // Worker 3 has no vouchers, so this delete is carried out and four workers remain.
    TmgrWorker::Instance().Delete(*TmgrWorker::Instance().GetById(3));
    ReloadDatabase();
    EXPECT_FALSE(TmgrWorker::Instance().GetById(3));
    EXPECT_TRUE(TmgrWorker::Instance().GetById(2));
    EXPECT_EQ(Database().mdWorker().RecordCount(), 4);
}

TEST_F(Workers, ChangesThatCannotBeStoredLeaveTheCommittedState) {
    const std::string before = ReadTableFile("Worker.xml");
    FailCommits();
    TModel_Worker added;
    EXPECT_THROW(TmgrWorker::Instance().Insert(added), std::exception);
    auto changed = TmgrWorker::Instance().GetById(1);
    changed->LastName = "Jiný";
    EXPECT_THROW(TmgrWorker::Instance().Update(*changed), std::exception);
    // Worker 4 has no vouchers, so nothing but the failing commit can stop this delete.
    EXPECT_THROW(TmgrWorker::Instance().Delete(*TmgrWorker::Instance().GetById(4)), std::exception);
    Database().SetCommitFaultHook({});

    EXPECT_EQ(ReadTableFile("Worker.xml"), before);
    // These reads come without a reload and so show that the rows in memory were restored as well.
    EXPECT_EQ(Database().mdWorker().RecordCount(), 5);
    EXPECT_EQ(TmgrWorker::Instance().GetById(1)->LastName, "Novák");
    EXPECT_TRUE(TmgrWorker::Instance().GetById(4));
}
