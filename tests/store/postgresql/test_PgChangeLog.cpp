// The shared database's change log and desk list on a real server: change sets numbered in commit order and
// announced to listening desks only when committed; desks joining, leaving and left behind by a crash.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "store/postgresql/u_PgChangeLog.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgDesk.h"
#include "support/u_PostgresTest.h"

namespace tulma::testsupport {
namespace {

struct TLooseTablesForLoad {
    std::vector<std::unique_ptr<TMemTable>> Tables;
    TLooseTablesForLoad() {
        for (const auto& schema : TableSchemas()) {
            Tables.push_back(std::make_unique<TMemTable>(schema.TableName));
            DefineTable(schema, *Tables.back());
        }
    }
    TTableAccess Access() {
        return [this](TTableId id) -> TMemTable& { return *Tables[static_cast<size_t>(id)]; };
    }
};

class PgChangeLog : public TPostgresTest {
protected:
    void SetUp() override {
        TPostgresTest::SetUp();
        if (IsSkipped() || HasFailure()) return;
        ReloadDatabase(TOpenMode::ReadOnly);
        TPgConnection connection(Conninfo());
        WriteDataSet(connection, [this](TTableId id) -> TMemTable& { return Database().Table(id); });
    }
};

TEST_F(PgChangeLog, AChangeSetReachesTheOtherDeskExactlyAndOnlyOnceCommitted) {
    TPgConnection writer(Conninfo());
    TPgConnection reader(Conninfo());
    TPgDesk desk(writer);
    TPgChangeLog readerLog(reader);
    readerLog.Listen();
    const int64_t start = readerLog.LastSequence();
    const std::string changeSet("append\0\xff\x01 řádek\\x", 20);

    TPgChangeLog writerLog(writer);
    int64_t sequence = 0;
    {
        TPgConnection::TTransaction transaction(writer);
        sequence = writerLog.Append(desk.Id(), "desk-a-1", changeSet);
        EXPECT_EQ(readerLog.WaitForChange(0), std::nullopt);
        EXPECT_TRUE(readerLog.ChangesAfter(start).empty());
        transaction.Commit();
    }
    EXPECT_EQ(readerLog.WaitForChange(30000), sequence);
    const auto changes = readerLog.ChangesAfter(start);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].Sequence, sequence);
    EXPECT_EQ(changes[0].Desk, desk.Id());
    EXPECT_EQ(changes[0].ChangeSet, changeSet);
    EXPECT_EQ(readerLog.LastSequence(), sequence);
    EXPECT_EQ(readerLog.SequenceOfCommit("desk-a-1"), sequence);
    // A desk loading now holds that change and starts after it.
    TLooseTablesForLoad loaded;
    EXPECT_EQ(LoadDataSet(reader, loaded.Access()), sequence);
}

TEST_F(PgChangeLog, ARolledBackCommitLeavesNoChangeAndNoNotification) {
    TPgConnection writer(Conninfo());
    TPgConnection reader(Conninfo());
    TPgChangeLog readerLog(reader);
    readerLog.Listen();
    TPgDesk desk(writer);
    {
        TPgConnection::TTransaction transaction(writer);
        TPgChangeLog(writer).Append(desk.Id(), "desk-b-1", "lost");
    }
    EXPECT_EQ(readerLog.WaitForChange(0), std::nullopt);
    EXPECT_EQ(readerLog.LastSequence(), 0);
    // A desk that lost its connection while committing learns that this commit did not happen.
    EXPECT_EQ(readerLog.SequenceOfCommit("desk-b-1"), std::nullopt);
}

TEST_F(PgChangeLog, DesksAreListedWhileConnectedAndARowACrashLeftIsRemoved) {
    TPgConnection first(Conninfo());
    auto second = std::make_unique<TPgConnection>(Conninfo());
    TPgDesk kept(first);
    kept.SetLogin("novakova");
    auto crashed = std::make_unique<TPgDesk>(*second);
    const std::string pid(second->Execute("SELECT pg_backend_pid()").Text(0, 0));
    auto desks = TPgDesk::WorkingDesks(first);
    ASSERT_EQ(desks.size(), 2u);
    EXPECT_EQ(desks[0].Login, "novakova");
    EXPECT_TRUE(desks[0].Connected);
    EXPECT_TRUE(desks[1].Connected);
    EXPECT_EQ(desks[1].ProcessId, desks[0].ProcessId);

    // The second desk's connection ends without its row being removed, as when its process is killed.
    ASSERT_EQ(first.Execute("SELECT pg_terminate_backend(" + pid + ", 30000)").Text(0, 0), "t");
    crashed.reset();
    desks = TPgDesk::WorkingDesks(first);
    ASSERT_EQ(desks.size(), 2u);
    EXPECT_FALSE(desks[1].Connected);
    EXPECT_EQ(TPgDesk::RemoveLeftDesks(first), 1);
    desks = TPgDesk::WorkingDesks(first);
    ASSERT_EQ(desks.size(), 1u);
    EXPECT_EQ(desks[0].Id, kept.Id());
}

}  // namespace
}  // namespace tulma::testsupport
