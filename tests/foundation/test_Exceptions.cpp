/*
 * Checks the exception that gathers several errors, each with an optional key, and shows them
 * together. EnsureComposite creates it on first need, AddError appends to it, and the indexed
 * readers answer a bad index with null or an empty text instead of failing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "foundation/u_Exceptions.h"

namespace tulma {
namespace {

TEST(CompositeException, CollectsPairsInOrderAndAnswersOutsideTheListWithNothing) {
    std::unique_ptr<ECompositeException> composite;
    EnsureComposite(composite);
    ASSERT_TRUE(composite);
    // The address is kept to prove that the second call leaves the object alone; a new one would
    // lose errors already collected.
    ECompositeException* first = composite.get();
    EnsureComposite(composite);
    EXPECT_EQ(composite.get(), first) << "an existing composite is kept";

    composite->AddError(std::make_shared<EVELDException>("Existuje karta materiálu (č.0000000001) s touto jednotkou!"), "");
    composite->AddError(std::make_shared<EVELDException>("a další..."), "klíč");
    EXPECT_EQ(composite->ErrorCount(), 2);
    EXPECT_EQ(composite->ErrorAt(1)->Message(), "a další...");
    EXPECT_EQ(composite->KeyAt(1), "klíč");
    EXPECT_EQ(composite->ErrorAt(2), nullptr);
    EXPECT_EQ(composite->ErrorAt(-1), nullptr);
    EXPECT_EQ(composite->KeyAt(2), "");
    // A line without a key shows the message alone.
    EXPECT_EQ(composite->LineAt(0), "Existuje karta materiálu (č.0000000001) s touto jednotkou!");
    // A key is put before the message with a colon; what() joins such lines with CR LF.
    EXPECT_EQ(composite->LineAt(1), "klíč: a další...");
    EXPECT_EQ(composite->LineAt(2), "");
    EXPECT_EQ(composite->LineAt(-1), "");
    // Callers without the composite dialog still show every problem.
    EXPECT_STREQ(composite->what(), "Existuje karta materiálu (č.0000000001) s touto jednotkou!\r\nklíč: a další...");
}

TEST(CompositeException, IsAnEVELDExceptionAndSurvivesBeingThrown) {
    // Throwing copies the local object, so the collected errors must survive the copy, and
    // catching by reference to the base keeps the full type for the cast.
    try {
        ECompositeException composite;
        composite.AddError(std::make_shared<Exception>("první"), "");
        throw composite;
    } catch (const EVELDException& error) {
        auto* composite = dynamic_cast<const ECompositeException*>(&error);
        ASSERT_NE(composite, nullptr);
        EXPECT_EQ(composite->ErrorAt(0)->Message(), "první");
    }
}

}  // namespace
}  // namespace tulma
