/*
 * Checks how changes made at other desks reach this desk's windows. Poll takes the changed tables
 * from its source, turns them into window categories, touches those in the synchroniser and hands
 * the same list to the active window. Categories touched in one second are touched again by the
 * first poll in a later one. Poll also watches the source's failure text and reports its changes
 * through OnConnectionChanged and the log. The tests set the clock by hand, because the repeat
 * depends on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "foundation/u_CodePage.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Logger.h"
#include "screens/presenters/main/u_OtherDesksWatcher.h"
#include "support/u_TestEnvironment.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

using C = TSyncCategory;
using T = TTableId;

// A store whose next poll answers what the test prepared, and a synchroniser that records the touches.
class OtherDesksWatcher : public TTestEnvironment {
protected:
    std::vector<TTableId> nextChanges;
    std::string failure;
    std::vector<C> touched;
    std::vector<std::vector<C>> delivered;
    std::vector<std::string> connection;
    // std::exchange empties nextChanges as it answers, so a prepared change is seen by one poll.
    // The failure text, in contrast, stays until the test changes it.
    TOtherDesksWatcher watcher{TOtherDesksSource{
        [this] { return std::exchange(nextChanges, {}); },
        [this] { return failure; },
        [this](C category) { touched.push_back(category); },
    }};

    OtherDesksWatcher() {
        watcher.OnActiveWindowChanges = [this](const std::vector<C>& categories) { delivered.push_back(categories); };
        watcher.OnConnectionChanged = [this](const std::string& text) { connection.push_back(text); };
        GetLogger().SetLogLevel(TLogLevel::Info);
    }
    TDateTime At(int second) const { return TDateTime::EncodeDateTime(2024, 3, 15, 10, 0, second); }
    // The log file is in code page 1250 while the expected texts are UTF-8, so it is converted
    // before searching.
    std::string Log() const { return Cp1250ToUtf8(ReadFile(LogFile())); }
};

TEST(OtherDesksCategories, EachChangedTableMarksTheWindowsThatShowIt) {
    // Several tables can feed one category, as Worker and Department both give Workers. The two
    // user tables give none, so a change there touches no window.
    const std::vector<std::pair<TTableId, std::vector<C>>> cases = {
        {T::Article, {C::Articles}},          {T::Uom, {C::Articles}},
        {T::ArticleRecord, {C::ArticleRecords}}, {T::ArticleMinimum, {C::ArticleRecords}},
        {T::CartItem, {C::ArticleRecords}},   {T::Piece, {C::Pieces}},
        {T::Storage, {C::Storage}},           {T::StorageMove, {C::Storage}},
        {T::StoragePlace, {C::StoragePlaces}}, {T::Voucher, {C::Vouchers}},
        {T::VoucherNote, {C::Vouchers}},      {T::VouchersRltd, {C::Vouchers}},
        {T::VouchersBatch, {C::Vouchers}},    {T::Worker, {C::Workers}},
        {T::Department, {C::Workers}},        {T::UserHist, {}},
        {T::UserPerm, {}},
    };
    for (const auto& [table, categories] : cases)
        EXPECT_EQ(CategoriesOf(table), categories) << static_cast<int>(table);
}

TEST(OtherDesksCategories, APostingsTablesGiveEachCategoryOnceInOrder) {
    // Voucher comes first in the input but Vouchers last in the result: the order is that of the
    // categories, not of the changes, and the six tables shrink to three entries.
    EXPECT_EQ(CategoriesOf({T::Voucher, T::ArticleRecord, T::Storage, T::Voucher, T::VouchersRltd, T::ArticleRecord}),
              (std::vector<C>{C::ArticleRecords, C::Storage, C::Vouchers}));
}

TEST_F(OtherDesksWatcher, NothingChangedTouchesNothingAndTellsNoWindow) {
    for (int i = 0; i < 3; ++i) watcher.Poll();
    EXPECT_TRUE(touched.empty());
    EXPECT_TRUE(delivered.empty());
    EXPECT_TRUE(connection.empty());
}

TEST_F(OtherDesksWatcher, ChangedTablesAreTouchedAndHandedToTheActiveWindow) {
    SetNow(At(1));
    nextChanges = {T::Voucher, T::ArticleRecord, T::Storage};
    watcher.Poll();
    const std::vector<C> expected{C::ArticleRecords, C::Storage, C::Vouchers};
    EXPECT_EQ(touched, expected);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0], expected);
    // The same second: nothing more.
    touched.clear();
    watcher.Poll();
    EXPECT_TRUE(touched.empty());
}

// A window that looked at 10:00:01 would miss a touch stamped 10:00:01; the touch is repeated once the
// clock has moved on, and only once.
TEST_F(OtherDesksWatcher, ATouchIsRepeatedOnceInTheNextSecond) {
    // A real synchroniser replaces the recorder, since the miss lies in how its stamps compare
    // with the time a window last looked.
    TTULMAWindowsSyncer syncer;
    TOtherDesksWatcher real{TOtherDesksSource{[this] { return std::exchange(nextChanges, {}); }, [] { return std::string(); },
                                              [&syncer](C category) { syncer.Touch(category); }}};
    SetNow(At(1));
    TDateTime lastSeen = At(1);  // the window looked in this second
    nextChanges = {T::Piece};
    real.Poll();
    // A touch stamped 10:00:01 is not later than a look at 10:00:01.
    EXPECT_FALSE(syncer.HasChanged(C::Pieces, lastSeen));  // the synchroniser alone misses it
    lastSeen = At(1);
    SetNow(At(2));
    real.Poll();
    EXPECT_TRUE(syncer.HasChanged(C::Pieces, lastSeen));
    SetNow(At(3));
    real.Poll();
    // A third touch, stamped 10:00:03, would make this true. The check above must also have moved
    // lastSeen on, as the stamp of 10:00:02 is still later than 10:00:01.
    EXPECT_FALSE(syncer.HasChanged(C::Pieces, lastSeen));
}

TEST_F(OtherDesksWatcher, TheRepeatedTouchJoinsTheNextChanges) {
    SetNow(At(1));
    nextChanges = {T::Worker};
    watcher.Poll();
    SetNow(At(2));
    nextChanges = {T::Article};
    watcher.Poll();
    ASSERT_EQ(delivered.size(), 2u);
    // Articles are new in this poll, Workers are the repeat from 10:00:01; the window gets both in
    // one call.
    EXPECT_EQ(delivered[1], (std::vector<C>{C::Articles, C::Workers}));
    SetNow(At(3));
    watcher.Poll();  // the articles of 10:00:02 once more, not the workers again
    ASSERT_EQ(delivered.size(), 3u);
    EXPECT_EQ(delivered[2], (std::vector<C>{C::Articles}));
}

TEST_F(OtherDesksWatcher, AnOutageIsShownLoggedOnceAndClearedWhenTheServerIsBack) {
    const std::string down = "Nelze se připojit k databázi „tulma“ na serveru /run/postgresql:5432";
    failure = down;
    for (int i = 0; i < 3; ++i) watcher.Poll();
    EXPECT_EQ(watcher.ConnectionFailure(), down);
    failure.clear();
    watcher.Poll();
    watcher.Poll();
    // Three failing polls give one call with the reason, two good ones give one call with an empty
    // text, which stands for a restored connection.
    EXPECT_EQ(connection, (std::vector<std::string>{down, ""}));
    EXPECT_TRUE(watcher.ConnectionFailure().empty());
    const std::string log = Log();
    // Equal first and last positions mean at most one warning; they are also equal when there is
    // none, which the next check rules out.
    EXPECT_EQ(log.find("WARNING - " + down), log.rfind("WARNING - " + down));
    EXPECT_NE(log.find("WARNING - " + down), std::string::npos) << log;
    EXPECT_NE(log.find(std::string("INFO - ") + TOtherDesksWatcher::ConnectionBack), std::string::npos) << log;
}

TEST_F(OtherDesksWatcher, ANewReasonDuringAnOutageIsShownWithoutAnotherWarning) {
    failure = "Nelze se připojit k databázi „tulma“";
    watcher.Poll();
    failure = "Spojení s databází „tulma“ bylo přerušeno";
    watcher.Poll();
    // Each new text goes to the window, but the warning belongs to the start of the outage, so the
    // second reason stays out of the log.
    EXPECT_EQ(connection.size(), 2u);
    EXPECT_EQ(watcher.ConnectionFailure(), failure);
    EXPECT_EQ(Log().find("WARNING - Spojení"), std::string::npos);
}

TEST_F(OtherDesksWatcher, APollFromWithinAPollDoesNothing) {
    int nested = 0;
    watcher.OnActiveWindowChanges = [this, &nested](const std::vector<C>&) {
        ++nested;
        // Had the inner poll gone on, it would have taken this change, touched Articles and called
        // the handler a second time.
        nextChanges = {T::Article};
        watcher.Poll();  // a nested event loop running the timer again
    };
    nextChanges = {T::Voucher};
    watcher.Poll();
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(touched, (std::vector<C>{C::Vouchers}));
}

TEST_F(OtherDesksWatcher, AFailingStoreIsLoggedAndThePollGoesOn) {
    TOtherDesksWatcher failing{TOtherDesksSource{[]() -> std::vector<TTableId> { throw Exception("spadlo"); },
                                                 [] { return std::string(); }, [this](C c) { touched.push_back(c); }}};
    // The exception is caught inside Poll and its text logged, so it does not reach whoever runs
    // the timer.
    EXPECT_NO_THROW(failing.Poll());
    EXPECT_TRUE(touched.empty());
    EXPECT_NE(Log().find("spadlo"), std::string::npos);
}

}  // namespace
