/*
 * Checks how cards and deletes are run around a manager that may fail: repeated attempts, a single
 * attempt, the question before a delete, and the way errors are shown. The fixture supplies
 * scripted steps that count their calls, so a test sets the answers and the number of failures and
 * then compares the counters. Errors end up either as recorded messages or, for composite ones, in
 * an installed display.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "support/u_TestEnvironment.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// A scripted card: the answers the user gives in turn, and how often the manager fails before it succeeds.
class CardConventions : public TTestEnvironment {
protected:
    std::vector<bool> answers;
    int failuresLeft = 0;
    int opened = 0, stored = 0, succeeded = 0, reloaded = 0;

    // The steps capture the fixture, so they all work on the same script and counters. They must
    // not be used after the test object is gone.
    TCardSteps Steps() {
        TCardSteps steps;
        // The bounds check comes first. Once the answers run out the card counts as cancelled,
        // which ends a retry loop that would otherwise never stop, and opened is not increased.
        steps.OpenCard = [this] { return opened < static_cast<int>(answers.size()) && answers[static_cast<size_t>(opened++)]; };
        steps.Store = [this] {
            ++stored;
            if (failuresLeft > 0) {
                --failuresLeft;
                // This is a plain Exception, so the message shown gets the line "Nelze provést
                // změny!" in front. A validation error would not.
                throw Exception("Číslo již existuje");
            }
        };
        steps.OnSuccess = [this] { ++succeeded; };
        steps.Reload = [this] {
            ++reloaded;
            throw Exception("reload failed");  // must be ignored
        };
        return steps;
    }
};

TEST_F(CardConventions, RetryReopensTheCardAfterAnErrorUntilStored) {
    answers = {true, true};
    failuresLeft = 1;
    EXPECT_TRUE(AddOrChangeWithRetry(Steps()));
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(reloaded, 2);  // after every confirmed attempt
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Nelze provést změny!\r\nČíslo již existuje"});
    EXPECT_TRUE(Interaction().Messages().front().Flag);  // centred
}

TEST_F(CardConventions, RetryStopsWhenTheUserCancelsAfterAnError) {
    answers = {true, false};
    // Five failures are more than the two answers can use up, so it is the cancelled card that
    // ends the loop.
    failuresLeft = 5;
    EXPECT_FALSE(AddOrChangeWithRetry(Steps()));
    EXPECT_EQ(stored, 1);
    EXPECT_EQ(reloaded, 1);
    EXPECT_EQ(succeeded, 0);
}

TEST_F(CardConventions, ASingleAttemptShowsTheErrorAndDoesNotRetry) {
    answers = {true, true};
    failuresLeft = 1;
    EXPECT_FALSE(ChangeOnce(Steps()));
    // The second answer is left unused, because ChangeOnce() does not come back to the card after
    // a failure, nor does it call Reload here.
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(reloaded, 0);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error).size(), 1u);
}

TEST_F(CardConventions, AValidationErrorIsShownWithoutTheContextLine) {
    EXPECT_FALSE(RunShowingChangeError([] { throw EVELDException("Nelze vrátit více, než bylo půjčeno!"); }));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Nelze vrátit více, než bylo půjčeno!"});
}

TEST_F(CardConventions, DeleteAsksWithNoAsDefaultAndReloadsEitherWay) {
    int removed = 0;
    Interaction().QueueAnswer(false);
    EXPECT_FALSE(DeleteAfterQuestion("Opravdu?", [&] { ++removed; }, [&] { ++reloaded; }));
    EXPECT_EQ(removed, 0);
    // After a No neither callback runs. The reload belongs to the confirmed delete.
    EXPECT_EQ(reloaded, 0);
    Interaction().QueueAnswer(true);
    EXPECT_TRUE(DeleteAfterQuestion("Opravdu?", [&] { ++removed; }, [&] { ++reloaded; }));
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(reloaded, 1);
    EXPECT_TRUE(Interaction().Messages().front().Flag);  // default answer no
}

TEST_F(CardConventions, CompositeErrorsGoToTheCompositeDisplayWhenInstalled) {
    int listed = 0;
    // The lambda refers to a local variable, so the display has to be removed again before the
    // test ends.
    SetCompositeErrorDisplay([&](const ECompositeException& errors) { listed = errors.ErrorCount(); });
    EXPECT_FALSE(RunShowingChangeError([] {
        ECompositeException errors;
        errors.AddError(std::make_shared<EVELDException>("použito"), "0000000001");
        errors.AddError(std::make_shared<EVELDException>("použito"), "0000000002");
        throw errors;
    }));
    SetCompositeErrorDisplay({});
    EXPECT_EQ(listed, 2);
    // The installed display takes the place of the message box, so nothing is recorded here.
    EXPECT_TRUE(Interaction().Messages().empty());
}

}  // namespace
