// Departments, units of measure and tool cribs: questions, enabling, the composite refusal, the cards.
#include <gtest/gtest.h>

#include "managers/u_mgr_UnitOfMeasure.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "screens/presenters/workers/u_prs_DepartmentForm.h"
#include "screens/presenters/workers/u_prs_DepartmentList.h"
#include "screens/presenters/catalog/u_prs_ToolCribForm.h"
#include "screens/presenters/catalog/u_prs_ToolCribList.h"
#include "screens/presenters/catalog/u_prs_UnitOfMeasureForm.h"
#include "screens/presenters/catalog/u_prs_UnitOfMeasureList.h"
#include "support/u_CatalogFixture.h"

namespace tulma {
namespace {

using testsupport::TMessageKind;

class SmallCatalogs : public testsupport::TCatalogFixture {
protected:
    // The display is installed for the whole process, and the lambda of one test refers to a local
    // vector. Removing it here keeps later errors from reaching a vector that no longer exists.
    ~SmallCatalogs() override { SetCompositeErrorDisplay({}); }
};

TEST_F(SmallCatalogs, SetDefaultIsOfferedOnEveryUnitButTheDefaultOne) {
    TprsUnitOfMeasureList list;
    list.Show();  // ks (default), m
    EXPECT_EQ(list.List().Current()->Abbreviation, "ks");
    EXPECT_FALSE(list.SetDefaultEnabled());
    // Reload() with an id makes that row current. Unit 2 is "metr", which is not the default.
    list.List().Reload(2);
    EXPECT_TRUE(list.SetDefaultEnabled());
    EXPECT_EQ(list.SetDefaultQuestion(),
              "Opravdu chcete nastavit \"metr\" jako implictní měrnou j. pro nové materiálové karty ?");
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(list.SetDefault());
    EXPECT_EQ(TmgrUnitOfMeasure::Instance().GetDefaultId(), 2);
    // The current row has not moved. The offer disappears because unit 2 has become the default.
    EXPECT_FALSE(list.SetDefaultEnabled());
}

TEST_F(SmallCatalogs, DeletingAUnitUsedByTwelveArticlesListsTenAndMore) {
    // These ten articles, together with those of the fixture on unit 2, exceed the ten that a
    // refusal names.
    for (int i = 0; i < 10; ++i) AddArticle("Drát " + std::to_string(i), 500 + i, 2);
    std::vector<std::string> lines;
    SetCompositeErrorDisplay([&lines](const ECompositeException& error) {
        for (int i = 0; i < error.ErrorCount(); ++i) lines.push_back(error.ErrorAt(i)->Message());
    });
    TprsUnitOfMeasureList list;
    list.Show();
    list.List().Reload(2);
    EXPECT_EQ(list.DeleteQuestion(), "Chcete opravdu smazat měrnou jednotku \"metr\" ?");
    Interaction().QueueAnswer(true);
    EXPECT_FALSE(list.Delete());
    // Ten named articles and the closing "a další..." line make 11.
    ASSERT_EQ(lines.size(), 11u);
    EXPECT_EQ(lines.back(), "a další...");
    EXPECT_EQ(list.List().Current()->Abbreviation, "m");
}

TEST_F(SmallCatalogs, ARefusedUnitChangeReopensTheCardOnTheStoredUnit) {
    // An article registered by pieces uses unit 1, so that unit cannot stop counting pieces and
    // the change below is refused.
    AddArticle("Šroubek", 400, 1, arPieces);
    TprsUnitOfMeasureList list;
    list.Show();
    std::vector<bool> counts;
    list.Change([&counts](TModel_UnitOfMeasure& unit) {
        counts.push_back(unit.CountsPieces);
        // The second opening is cancelled. Without this the lambda would confirm the same refused
        // change again and again.
        if (counts.size() > 1) return false;
        unit.CountsPieces = false;
        return true;
    });
    // The second true shows that the false entered first was dropped and the stored unit read
    // again. Adding an article differs: there the reopened card keeps what was entered.
    EXPECT_EQ(counts, (std::vector<bool>{true, true}));
}

TEST_F(SmallCatalogs, UnitAndDepartmentCardsNeedTheirTexts) {
    TModel_UnitOfMeasure unit;
    TprsUnitOfMeasureForm card(unit);
    EXPECT_FALSE(card.ConfirmEnabled());
    card.Name = "litr";
    // A name without an abbreviation is not enough, both texts are required.
    EXPECT_FALSE(card.ConfirmEnabled());
    card.Abbreviation = "l";
    EXPECT_TRUE(card.ConfirmEnabled());

    TModel_Department department;
    TprsDepartmentForm departmentCard(department);
    EXPECT_FALSE(departmentCard.ConfirmEnabled());
    // Store() trims the outer spaces, so " ÚDR " reaches the model as "ÚDR".
    departmentCard.Abbreviation = " ÚDR ";
    departmentCard.Store(department);
    EXPECT_EQ(department.Abbreviation, "ÚDR");
}

TEST_F(SmallCatalogs, DepartmentDeleteAsksAndARefusalKeepsIt) {
    TprsDepartmentList list;
    list.Show();
    EXPECT_EQ(list.DeleteQuestion(), "Opravdu chcete zrušit org. jednotku [DIL: Dílna] ?");
    // The user agrees, so the refusal that follows comes from the workers assigned to the
    // department, not from the answer.
    Interaction().QueueAnswer(true);
    EXPECT_FALSE(list.Delete());
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              (std::vector<std::string>{"Nelze zrušit org. jednotku, která je přiřazena pracovníkům!"}));
    EXPECT_EQ(list.List().Table()->RecordCount(), 2);
    EXPECT_TRUE(list.Add([](TModel_Department& department) {
        department.Abbreviation = "ADM";
        return true;
    }));
    // A successful add leaves the new department as the current row.
    EXPECT_EQ(list.List().Current()->Abbreviation, "ADM");
}

TEST_F(SmallCatalogs, TheToolCribCardNeedsANumberOrTheSystem) {
    TprsToolCribList list;
    list.Show();
    EXPECT_TRUE(list.Change([](TModel_ToolCrib& crib) {
        TprsToolCribForm card(crib);
        EXPECT_EQ(card.NumberText, "10");
        // An existing crib cannot hand its number over to the system, so the card depends on the
        // number typed, and 0 blocks the confirmation.
        EXPECT_FALSE(card.GenerateEnabled());
        card.NumberText = "0";
        EXPECT_FALSE(card.ConfirmEnabled());
        card.NumberText = "11";
        card.Description = "Nová";
        // The card works on its own fields. Store() must copy them into the crib before true is
        // returned, or the change would be saved without them.
        card.Store(crib);
        return true;
    }));
    EXPECT_EQ(list.List().Current()->Number, 11);
}

}  // namespace
}  // namespace tulma
