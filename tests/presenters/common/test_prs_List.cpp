/*
 * Drives TListPresenter over the department listing. A reload runs the listing function, announces
 * the new table through OnTableReplaced, selects the row of the wanted id and builds the current
 * object with the row reader. Moves made on the table itself reach the presenter through
 * AfterScroll.
 */
#include <gtest/gtest.h>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Department.h"
#include "screens/presenters/common/u_prs_List.h"
#include "presenters/u_DemoData.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

class ListPresenter : public TDemoDatabase {
protected:
    TListPresenter<TModel_Department> list{
        "dept_id", [] { return TmgrDepartment::Instance().List(); },
        [](const TMemTable& table) { return TmgrDepartment::Instance().ReadRow(table); }};
    int changes = 0;
    TMemTable* shown = nullptr;
    void SetUp() override {
        list.OnCurrentChanged = [this] { ++changes; };
        list.OnTableReplaced = [this](TMemTable* table) { shown = table; };
    }
};

TEST_F(ListPresenter, ReloadSelectsTheRowOfTheIdAndBuildsTheCurrentObject) {
    list.Reload(-1);
    ASSERT_FALSE(list.IsEmpty());
    ASSERT_GE(list.Table()->RecordCount(), 2);
    EXPECT_EQ(shown, list.Table());
    list.Table()->Last();
    // Last() moves the table's cursor; the presenter has to be told by this call before
    // CurrentId() is read.
    list.AfterScroll();
    const int32_t lastId = list.CurrentId();
    list.Reload(-1);
    EXPECT_NE(list.CurrentId(), lastId);  // the first row
    list.Reload(lastId);
    EXPECT_EQ(list.CurrentId(), lastId);
    list.ReloadKeepingSelection();
    EXPECT_EQ(list.CurrentId(), lastId);
    // One for the first Reload, one for AfterScroll and three for the later reloads, even where
    // the same id stays selected.
    EXPECT_EQ(changes, 5);
}

TEST_F(ListPresenter, AnIdNoLongerListedFallsBackToTheFirstRow) {
    list.Reload(-1);
    const int32_t firstId = list.CurrentId();
    list.Reload(987654);
    EXPECT_EQ(list.CurrentId(), firstId);
}

TEST_F(ListPresenter, AFailingListingKeepsWhatWasShown) {
    bool fail = false;
    TListPresenter<TModel_Department> failing{
        "dept_id",
        [&fail]() -> std::unique_ptr<TMemTable> {
            if (fail) throw Exception("chyba");
            return TmgrDepartment::Instance().List();
        },
        [](const TMemTable& table) { return TmgrDepartment::Instance().ReadRow(table); }};
    failing.Reload(-1);
    TMemTable* before = failing.Table();
    fail = true;
    EXPECT_THROW(failing.Reload(-1), Exception);
    // The listing must succeed before the old table is let go, or this pointer would be gone.
    EXPECT_EQ(failing.Table(), before);
    EXPECT_NE(failing.Current(), nullptr);
}

}  // namespace
