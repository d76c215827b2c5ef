// The worker list: retry after a refused change, delete question, orders, activation.
#include <gtest/gtest.h>

#include "managers/u_mgr_Worker.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/workers/u_prs_WorkerList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

class WorkerList : public testsupport::TCatalogFixture {
protected:
    WorkerList() { GetWindowsSyncer().Reset(); }
};

TEST_F(WorkerList, StartsInSurnameOrder) {
    EXPECT_EQ(TprsWorkerList::OrderNames().front(), "Příjmení a jméno");
    TprsWorkerList list;
    list.Show();
    EXPECT_EQ(list.Current()->LastName, "Novák");
    list.ChooseOrder(1);  // "Číslo pracovníka" keeps the selection
    EXPECT_EQ(list.Current()->LastName, "Novák");
    list.List().Table()->First();
    list.List().AfterScroll();
    EXPECT_EQ(list.Current()->Number, 3);
}

TEST_F(WorkerList, ARefusedChangeReopensTheCardWithTheValuesEnteredAndTheListShowsTheStoredWorker) {
    TprsWorkerList list;
    list.Show();  // Novák Jan, 7
    std::vector<std::string> opened;
    int attempt = 0;
    const bool stored = list.Change([&](TModel_Worker& worker) {
        opened.push_back(std::to_string(worker.Number) + " " + worker.FirstName);
        if (++attempt == 1) {
            worker.Number = 8;  // Nováková's number
            worker.FirstName = "Honza";
            return true;
        }
        return false;  // cancelled on the second opening
    });
    EXPECT_FALSE(stored);
    EXPECT_EQ(opened, (std::vector<std::string>{"7 Jan", "8 Honza"}));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Pracovník se zadaným číslem již existuje !"}));
    EXPECT_EQ(list.Current()->Number, 7);
    EXPECT_EQ(list.Current()->FirstName, "Jan");
    EXPECT_EQ(GetWindowsSyncer().Stamp(TSyncCategory::Workers), TDateTime());
}

TEST_F(WorkerList, AChangeTouchesTheWorkersAndAnAddSelectsTheNewWorker) {
    TprsWorkerList list;
    list.Show();
    EXPECT_TRUE(list.Change([](TModel_Worker& worker) {
        worker.FirstName = "Jenda";
        return true;
    }));
    EXPECT_NE(GetWindowsSyncer().Stamp(TSyncCategory::Workers), TDateTime());
    EXPECT_EQ(list.Current()->FirstName, "Jenda");

    EXPECT_TRUE(list.Add([](TModel_Worker& worker) {
        worker.LastName = "Adam";
        return true;
    }));
    EXPECT_EQ(list.Current()->LastName, "Adam");
    EXPECT_EQ(list.Current()->Number, 9);
}

TEST_F(WorkerList, DeleteAsksWithNoAsDefaultAndKeepsTheWorkerOnNo) {
    TprsWorkerList list;
    list.Show();
    EXPECT_EQ(list.DeleteQuestion(), "Opravdu chcete zrušit pracovníka č.: 0007 - \"Novák Jan\" ?");
    Interaction().QueueAnswer(false);
    EXPECT_FALSE(list.Delete());
    ASSERT_EQ(Interaction().Messages().size(), 1u);
    EXPECT_TRUE(Interaction().Messages()[0].Flag);  // No is the default
    EXPECT_EQ(list.List().Table()->RecordCount(), 3);
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(list.Delete());
    EXPECT_EQ(list.List().Table()->RecordCount(), 2);
}

TEST_F(WorkerList, ActivationReloadsOnlyWhenTheWorkersWereTouched) {
    TprsWorkerList list;
    list.Show();
    TModel_Worker other;
    other.LastName = "Zelený";
    TmgrWorker::Instance().Insert(other);
    list.Activate();
    EXPECT_EQ(list.List().Table()->RecordCount(), 3);

    SetNow(TDateTime(Now().Value() + 1.0 / 24));
    GetWindowsSyncer().Touch(TSyncCategory::Workers);
    list.Activate();
    EXPECT_EQ(list.List().Table()->RecordCount(), 4);
    EXPECT_EQ(list.Current()->LastName, "Novák");  // the selection is kept
}

}  // namespace
}  // namespace tulma
