// The worker card's enabling rule and confirm, and the worker selection.
#include <gtest/gtest.h>

#include "managers/u_mgr_Worker.h"
#include "screens/presenters/workers/u_prs_WorkerForm.h"
#include "screens/presenters/workers/u_prs_WorkerSelection.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

class WorkerCard : public testsupport::TCatalogFixture {};

TEST_F(WorkerCard, ANewWorkerOpensWithTheSystemNumberAndNeedsNameAndDepartment) {
    TModel_Worker worker;
    TprsWorkerForm card(worker);
    EXPECT_EQ(card.NumberText, "0000");
    EXPECT_TRUE(card.GenerateNumber);
    EXPECT_TRUE(card.GenerateEnabled());
    EXPECT_FALSE(card.NumberEnabled());
    EXPECT_EQ(card.Departments()[0].Text, "--- neuvedeno ---");
    EXPECT_EQ(card.DepartmentIndex, 0);
    EXPECT_FALSE(card.ConfirmEnabled());
}

TEST_F(WorkerCard, ConfirmFollowsTheEnablingRule) {
    struct Case {
        const char* lastName;
        int department;
        bool generate;
        const char* number;
        bool enabled;
    };
    const Case cases[] = {
        {"Dvořák", 1, true, "0000", true},
        {"   ", 1, true, "0000", false},     // blank last name
        {"Dvořák", 0, true, "0000", false},  // "--- neuvedeno ---"
        {"Dvořák", 2, false, "0000", false}, // no number and no system number
        {"Dvořák", 2, false, "0012", true},
        {"Dvořák", 2, false, "  ", false},
    };
    TModel_Worker worker;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastName) + "/" + c.number);
        TprsWorkerForm card(worker);
        card.LastName = c.lastName;
        card.DepartmentIndex = c.department;
        card.GenerateNumber = c.generate;
        card.NumberText = c.number;
        EXPECT_EQ(card.ConfirmEnabled(), c.enabled);
    }
}

TEST_F(WorkerCard, AnExistingNumberCannotBeHandedBackAndConfirmWritesTrimmedFields) {
    auto stored = TmgrWorker::Instance().GetByNumber(7);
    ASSERT_TRUE(stored);
    TprsWorkerForm card(*stored);
    EXPECT_EQ(card.NumberText, "0007");
    EXPECT_FALSE(card.GenerateNumber);
    EXPECT_FALSE(card.GenerateEnabled());
    EXPECT_EQ(card.Departments()[static_cast<size_t>(card.DepartmentIndex)].Text, "DIL: Dílna");

    card.NumberText = "0017";
    card.LastName = "  Novotný ";
    card.FirstName = " Karel";
    card.DepartmentIndex = 2;
    card.Foreman = true;
    card.Store(*stored);
    EXPECT_EQ(stored->Number, 17);
    EXPECT_EQ(stored->LastName, "Novotný");
    EXPECT_EQ(stored->FirstName, "Karel");
    EXPECT_TRUE(stored->Foreman);
    ASSERT_NE(stored->Department(), nullptr);
    EXPECT_EQ(stored->Department()->Abbreviation, "SKL");
}

class WorkerSelection : public testsupport::TCatalogFixture {};

TEST_F(WorkerSelection, ListsBySurnameNarrowsByDepartmentAndHandsBackACopy) {
    TprsWorkerSelection selection;
    selection.Show();
    ASSERT_EQ(selection.List().Table()->RecordCount(), 3);
    EXPECT_EQ(selection.Current()->LastName, "Novák");
    EXPECT_TRUE(selection.OkEnabled());

    EXPECT_TRUE(selection.FindLastName("svo"));
    EXPECT_EQ(selection.Current()->LastName, "Svoboda");
    EXPECT_FALSE(selection.FindNumber(99));
    EXPECT_EQ(selection.Current()->LastName, "Svoboda");
    // A scanned label of material is refused, not searched for as worker 8.
    EXPECT_FALSE(selection.FindNumberText("A:8"));
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Warning),
              std::vector<std::string>{"Načtený kód \"A:8\" označuje materiál, zde se zadává číslo pracovníka."});
    EXPECT_EQ(selection.Current()->LastName, "Svoboda");
    EXPECT_TRUE(selection.FindNumberText(" 8 "));
    EXPECT_EQ(selection.DetailProperties().TextOf("WorkerCombinedName"), "Nováková Eva");

    selection.ChooseDepartment(1);  // DIL
    EXPECT_EQ(selection.List().Table()->RecordCount(), 2);
    auto chosen = selection.Chosen();
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->LastName, "Novák");
    EXPECT_NE(chosen.get(), selection.Current());
}

TEST_F(WorkerSelection, AnEmptyListOffersNothingToChoose) {
    for (int id : {1, 2, 3}) {
        auto worker = TmgrWorker::Instance().GetById(id);
        TmgrWorker::Instance().Delete(*worker);
    }
    TprsWorkerSelection selection;
    selection.Show();
    EXPECT_FALSE(selection.OkEnabled());
    EXPECT_EQ(selection.Chosen(), nullptr);
    EXPECT_EQ(selection.DetailProperties().Count(), 0);
}

}  // namespace
}  // namespace tulma
