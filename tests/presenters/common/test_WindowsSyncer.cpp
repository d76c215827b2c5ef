/*
 * Checks how windows learn that data changed elsewhere. Touch() stamps a category with the current
 * time, and HasChanged() compares that stamp with the caller's last look and then moves the look
 * to now. The tests set the clock by hand, since the order of the times decides each result.
 */
#include <gtest/gtest.h>

#include "screens/presenters/common/u_WindowsSyncer.h"
#include "support/u_TestEnvironment.h"

using namespace tulma;

namespace {

class WindowsSyncer : public testsupport::TTestEnvironment {
protected:
    // A separate instance is used here, so no test sees stamps left by another.
    TTULMAWindowsSyncer syncer;
    TDateTime At(int second) const { return TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, second); }
};

TEST_F(WindowsSyncer, HasChangedAnswersTrueOnceAfterATouch) {
    TDateTime lastSeen = At(0);
    SetNow(At(1));
    syncer.Touch(TSyncCategory::Workers);
    SetNow(At(2));
    EXPECT_TRUE(syncer.HasChanged(TSyncCategory::Workers, lastSeen));
    EXPECT_EQ(lastSeen, At(2));
    EXPECT_FALSE(syncer.HasChanged(TSyncCategory::Workers, lastSeen));
}

TEST_F(WindowsSyncer, CategoriesAreIndependent) {
    TDateTime lastSeen = At(0);
    SetNow(At(1));
    syncer.Touch(TSyncCategory::Vouchers);
    SetNow(At(2));
    EXPECT_FALSE(syncer.HasChanged(TSyncCategory::Workers, lastSeen));
    // The look above moved lastSeen to 10:00:02, past the stamp of 10:00:01, although it found no
    // change. It has to be set back for the touch to be seen.
    lastSeen = At(0);
    EXPECT_TRUE(syncer.HasChanged(TSyncCategory::Vouchers, lastSeen));
}

TEST_F(WindowsSyncer, ATouchInTheSameSecondAsTheLastLookIsNotSeen) {
    // The clock counts whole seconds: a window that looked at 10:00:05 misses a change stamped 10:00:05.
    SetNow(At(5));
    TDateTime lastSeen = At(5);
    syncer.Touch(TSyncCategory::Articles);
    EXPECT_FALSE(syncer.HasChanged(TSyncCategory::Articles, lastSeen));
}

TEST_F(WindowsSyncer, AWindowCreatedBeforeAnyTouchSeesNoChange) {
    TDateTime lastSeen;  // zero, as a newly created window starts
    EXPECT_FALSE(syncer.HasChanged(TSyncCategory::Storage, lastSeen));
    EXPECT_EQ(lastSeen, Now());
}

}  // namespace
