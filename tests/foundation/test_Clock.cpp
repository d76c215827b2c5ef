/*
 * Checks the two ways the clock can tell the time: counting ticks from a stored base, or asking
 * its time source at each call. Tests replace the source with a lambda that reads a local
 * variable, so moving that variable moves the source without waiting. The last test keeps the
 * default source and brackets it between two system readings, since an exact value cannot be
 * expected.
 */
#include <gtest/gtest.h>

#include "foundation/u_Clock.h"

namespace tulma {
namespace {

// A clock on a settable source, ticking as the desktop program's timers drive it.
struct TickingClock {
    // The member now is initialised before this body runs, so the base is 10:00:00. The lambda
    // captures this, so a copied struct would still read the original's now.
    TickingClock() {
        clock.SetTimeSource([this] { return now; });
        clock.SetFollowsTimeSource(false);
    }
    TDateTime now = TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, 0);
    TdmCommon clock;
};

TEST(Clock, TicksCountSecondsOnTheBase) {
    TickingClock c;
    c.now = TDateTime::EncodeDateTime(2024, 3, 15, 12, 0, 0);  // the source moves on; the ticking clock does not
    // 125 ticks are 2 minutes 5 seconds, added to the base of 10:00:00 and not to the source's
    // 12:00.
    for (int i = 0; i < 125; ++i) c.clock.Tick();
    EXPECT_EQ(c.clock.CurrentDateTime().DateTimeText(), "15.03.2024 10:02:05");
}

TEST(Clock, TicksCarryOverMidnight) {
    TickingClock c;
    c.now = TDateTime::EncodeDateTime(2024, 12, 31, 23, 59, 30);
    // Without the rebase the ticks would still count from 10:00:00 on 15 March.
    c.clock.Rebase();
    for (int i = 0; i < 45; ++i) c.clock.Tick();
    EXPECT_EQ(c.clock.CurrentDateTime().DateTimeText(), "01.01.2025 00:00:15");
}

TEST(Clock, RebaseTakesTheSourcesNowAndRestartsTheCount) {
    TickingClock c;
    for (int i = 0; i < 30; ++i) c.clock.Tick();
    c.now = TDateTime::EncodeDateTime(2024, 3, 15, 10, 10, 0, 250);
    c.clock.Rebase();
    EXPECT_EQ(c.clock.SecondsCount(), 0);
    EXPECT_EQ(c.clock.CurrentDateTime(), c.now);
    // The base keeps its 250 ms, so one tick gives 10:10:01.250, shown without the fraction.
    c.clock.Tick();
    EXPECT_EQ(c.clock.CurrentDateTime().LongTimeText(), "10:10:01");
}

TEST(Clock, AFollowingClockReadsTheSourceAtEveryCall) {
    TDateTime now = TDateTime::EncodeDateTime(2024, 3, 15, 8, 0, 0);
    TdmCommon clock;
    clock.SetTimeSource([&now] { return now; });
    EXPECT_TRUE(clock.FollowsTimeSource());
    EXPECT_EQ(clock.CurrentDateTime(), now);
    now = TDateTime::EncodeDateTime(2024, 3, 16, 9, 30, 0);
    EXPECT_EQ(clock.CurrentDateTime(), now);
}

TEST(Clock, TheDefaultSourceIsTheSystemClock) {
    TdmCommon clock;
    TDateTime before = TDateTime::SystemNow();
    TDateTime read = clock.CurrentDateTime();
    TDateTime after = TDateTime::SystemNow();
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
}

}  // namespace
}  // namespace tulma
