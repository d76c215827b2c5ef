#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <future>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_CommitJournal.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

// Stands for the process dying at a step: not a std::exception, so the commit cleans nothing up.
struct TSimulatedCrash {};

// Two tables that every commit changes together: the same counter in the first article and the first
// voucher, so a reload shows at once whether both files come from the same commit. Every commit is
// followed by a checkpoint, so a commit's steps are the journal append and then the multi-file commit.
class CommitOfTwoTables : public TTestDatabase {
protected:
    static void CheckpointEveryCommit() { GetDatabase().SetCheckpointPolicy({64 * 1024, 1, 60}); }

    // The first row of each table carries the counter and each further row its own id, so 3000
    // extra records give 3001 rows. The articles and vouchers start with equal counters, which the
    // later comparisons rely on.
    void WriteInitialState(int counter, int extraRecords = 0) {
        std::vector<TRecordXml> articles;
        std::vector<TRecordXml> vouchers;
        for (int id = 1; id <= 1 + extraRecords; ++id) {
            std::string text = std::to_string(id == 1 ? counter : id);
            articles.push_back({{"id", std::to_string(id)}, {"name", "Výrobek " + text}, {"lifespan", text}});
            // The angle brackets in the note have to be escaped in the file and restored by a
            // load.
            vouchers.push_back({{"id", std::to_string(id)}, {"number", text}, {"note", "Poznámka <" + text + ">"}});
        }
        WriteTable(TTableId::Article, articles);
        WriteTable(TTableId::Voucher, vouchers);
        // No commit here touches the workers, so their single row shows whether an unrelated table
        // survives.
        WriteTable(TTableId::Worker, {{{"id", "1"}}});
    }

    // Posts the counter to both tables but does not commit; that is left to the caller, so hooks
    // can be set in between. Both tables need at least one row.
    static void ChangeBoth(int counter) {
        TMemTable& articles = GetDatabase().mdArticle();
        articles.First();
        articles.Edit();
        articles.FieldByName("artc_lifespan").SetAsInteger(counter);
        articles.Post();
        TMemTable& vouchers = GetDatabase().mdVoucher();
        vouchers.First();
        vouchers.Edit();
        vouchers.FieldByName("vouc_no").SetAsInteger(counter);
        vouchers.Post();
    }

    // The counters of the loaded store: (article, voucher).
    static std::pair<int, int> Counters() {
        GetDatabase().mdArticle().First();
        GetDatabase().mdVoucher().First();
        return {GetDatabase().mdArticle().FieldByName("artc_lifespan").AsInteger(),
                GetDatabase().mdVoucher().FieldByName("vouc_no").AsInteger()};
    }

    std::pair<int, int> CountersAfterReload(TOpenMode mode) {
        ReloadDatabase(mode);
        return Counters();
    }

    // Files of the commit mechanism still in the data folder.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) {
            std::string name = entry.path().filename().string();
            if (name.ends_with(".new") || name.find(TCommitJournal::RecordFileName) != std::string::npos)
                names.push_back(name);
        }
        return names;
    }

    // The database is reset before its files are deleted, and the policy is set only after the
    // load. The change to 2 comes last and stays uncommitted, so the next Commit is the one under
    // test.
    void StartFromScratch() {
        ResetDatabase();
        for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry);
        WriteInitialState(1);
        ReloadDatabase();
        CheckpointEveryCommit();
        ChangeBoth(2);
    }

    // Where a commit's steps count: from the journal record written on the commit stands.
    static size_t IndexOf(const std::vector<TCommitStep>& steps, TCommitStepKind kind) {
        for (size_t i = 0; i < steps.size(); ++i)
            if (steps[i].Kind == kind) return i;
        // A kind that is missing gives an index past the end, so no step would count as having
        // reached it.
        return steps.size();
    }

    // A checkpoint after every commit, run in the background.
    static void BackgroundCheckpointEveryCommit() {
        TCheckpointPolicy policy{64 * 1024, 1, 60};
        policy.InBackground = true;
        GetDatabase().SetCheckpointPolicy(policy);
    }

    // Commit 2 starts a background checkpoint; its thread waits at its first step until commit 3 has gone
    // into the journal, then the test waits for the checkpoint. onStep sees the checkpoint's own steps in
    // order (on the thread, then in the finish), numbered from 0; it may throw.
    static void CheckpointWithACommitArriving(const std::function<void(size_t, const TCommitStep&)>& onStep) {
        const std::thread::id main = std::this_thread::get_id();
        std::promise<void> arrived;
        std::shared_future<void> gate = arrived.get_future().share();
        bool finishing = false;
        bool waited = false;
        size_t step = 0;
        GetDatabase().SetCommitFaultHook([&, gate](const TCommitStep& commitStep) {
            if (std::this_thread::get_id() == main) {
                if (!finishing) return;
            } else if (!waited) {
                gate.wait();
                waited = true;
            }
            onStep(step++, commitStep);
        });
        ChangeBoth(2);
        GetDatabase().Commit();
        EXPECT_TRUE(GetDatabase().CheckpointRunning());
        ChangeBoth(3);
        GetDatabase().Commit();
        arrived.set_value();
        finishing = true;
        struct TUnhook {
            ~TUnhook() { GetDatabase().SetCommitFaultHook({}); }
        } unhook;
        GetDatabase().WaitForCheckpoint();
    }

    void KillCommitsAtRandom(const TCheckpointPolicy& policy);

    // The steps one commit of the two tables goes through.
    std::vector<TCommitStep> StepsOfOneCommit() {
        // A step's position in this list is the number at which the crash and failure tests throw,
        // so each start from scratch has to lead to the same sequence.
        StartFromScratch();
        std::vector<TCommitStep> steps;
        GetDatabase().SetCommitFaultHook([&](const TCommitStep& step) { steps.push_back(step); });
        GetDatabase().Commit();
        return steps;
    }
};

}  // namespace

TEST_F(CommitOfTwoTables, ACommitStagesRecordsRenamesAndClearsItsRecord) {
    std::vector<std::pair<TCommitStepKind, std::string>> kinds;
    for (const auto& step : StepsOfOneCommit()) kinds.emplace_back(step.Kind, step.FileName);
    EXPECT_EQ(kinds, (std::vector<std::pair<TCommitStepKind, std::string>>{
                         {TCommitStepKind::FileStaged, "Article.xml"},
                         {TCommitStepKind::FileStaged, "Voucher.xml"},
                         {TCommitStepKind::JournalRecordWritten, ""},
                         {TCommitStepKind::JournalRecordSynced, ""},
                         {TCommitStepKind::FileStaged, "Article.xml"},
                         {TCommitStepKind::FileStaged, "Voucher.xml"},
                         {TCommitStepKind::FileStaged, "tulma-state.xml"},
                         {TCommitStepKind::StagedFilesSynced, ""},
                         {TCommitStepKind::RecordWritten, ""},
                         {TCommitStepKind::FileRenamed, "Article.xml"},
                         {TCommitStepKind::FileRenamed, "Voucher.xml"},
                         {TCommitStepKind::FileRenamed, "tulma-state.xml"},
                         {TCommitStepKind::RenamesSynced, ""},
                         {TCommitStepKind::JournalReplaced, ""},
                         {TCommitStepKind::JournalEmptied, ""},
                         {TCommitStepKind::RecordDeleted, ""},
                     }));
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(2, 2));
}

// Repeats the commit once per step and stops it there. By the list in the first test, steps 0 to 2
// leave counter 1 in both tables, and steps 3 to 14 leave counter 2.
TEST_F(CommitOfTwoTables, ACrashAtAnyStepLeavesEveryTableOldOrEveryTableNew) {
    std::vector<TCommitStep> steps = StepsOfOneCommit();
    for (size_t crashAt = 0; crashAt < steps.size(); ++crashAt) {
        SCOPED_TRACE("crash after step " + std::to_string(crashAt));
        StartFromScratch();
        size_t step = 0;
        GetDatabase().SetCommitFaultHook([&](const TCommitStep&) {
            // The hook runs after its step is done, so the step numbered crashAt has still taken
            // place.
            if (step++ == crashAt) throw TSimulatedCrash{};
        });
        EXPECT_THROW(GetDatabase().Commit(), TSimulatedCrash);

        // The record counts as soon as it is written, even before the sync, because data handed to
        // the system survives the death of the process.
        bool committed = crashAt >= IndexOf(steps, TCommitStepKind::JournalRecordWritten);
        auto expected = committed ? std::make_pair(2, 2) : std::make_pair(1, 1);
        // A read-only load sees what recovery will make of the directory, and changes nothing.
        std::vector<std::string> before = Leftovers();
        // The read-only load comes before the writing one, which repairs the folder and removes
        // the leftovers this check needs.
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), expected);
        EXPECT_EQ(Leftovers(), before);
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), expected);
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(GetDatabase().mdWorker().RecordCount(), 1);
    }
}

// Unlike a crash, a failure leaves the process able to tidy up, so no leftovers may remain at any
// step, even before a reload.
TEST_F(CommitOfTwoTables, AFailureAtAnyStepEitherRaisesWithNothingWrittenOrFinishesTheCommit) {
    std::vector<TCommitStep> steps = StepsOfOneCommit();
    for (size_t failAt = 0; failAt < steps.size(); ++failAt) {
        SCOPED_TRACE("failure after step " + std::to_string(failAt));
        StartFromScratch();
        size_t step = 0;
        GetDatabase().SetCommitFaultHook([&](const TCommitStep&) {
            if (step++ == failAt) throw std::runtime_error("simulated failure");
        });
        // A failure of the append undoes the commit; one of the checkpoint after it leaves the commit standing
        // in the journal.
        bool beforeRecord = failAt <= IndexOf(steps, TCommitStepKind::JournalRecordSynced);
        if (beforeRecord) {
            EXPECT_THROW(GetDatabase().Commit(), std::runtime_error);
            // The tables stay marked as changed, since their edits are not saved anywhere; the
            // rollback then discards them.
            EXPECT_TRUE(GetDatabase().mdArticle().Changed);
            EXPECT_TRUE(GetDatabase().mdVoucher().Changed);
            EXPECT_TRUE(Leftovers().empty());
            GetDatabase().Rollback();
            EXPECT_EQ(Counters(), std::make_pair(1, 1));
        } else {
            // The caller hears nothing of a failed checkpoint, because its data is already held by
            // the journal.
            EXPECT_NO_THROW(GetDatabase().Commit());
            EXPECT_FALSE(GetDatabase().mdArticle().Changed);
            EXPECT_TRUE(Leftovers().empty());
        }
        // The disk has to agree with what the caller was told: 1 after an exception, 2 after a
        // normal return.
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), beforeRecord ? std::make_pair(1, 1) : std::make_pair(2, 2));
    }
}

TEST_F(CommitOfTwoTables, CommitsDuringABackgroundCheckpointStayInTheJournalAfterIt) {
    WriteInitialState(1);
    ReloadDatabase();
    BackgroundCheckpointEveryCommit();
    std::vector<TCommitStepKind> kinds;
    CheckpointWithACommitArriving([&](size_t, const TCommitStep& step) { kinds.push_back(step.Kind); });
    EXPECT_EQ(kinds.front(), TCommitStepKind::FileStaged);
    EXPECT_EQ(kinds.back(), TCommitStepKind::RecordDeleted);
    EXPECT_FALSE(GetDatabase().CheckpointRunning());
    EXPECT_EQ(GetDatabase().CheckpointFailure(), "");
    // The files hold commit 2; the journal goes on with commit 3 alone.
    EXPECT_EQ(GetDatabase().DataSetState().Sequence, 1u);
    EXPECT_EQ(GetDatabase().JournalRecordCount(), 1u);
    EXPECT_TRUE(Leftovers().empty());
    ChangeBoth(4);
    GetDatabase().Commit();
    GetDatabase().WaitForCheckpoint();
    EXPECT_EQ(GetDatabase().DataSetState().Sequence, 3u);
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), std::make_pair(4, 4));
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(4, 4));
}

TEST_F(CommitOfTwoTables, ACrashOrFailureAtAnyStepOfABackgroundCheckpointKeepsEveryAcknowledgedCommit) {
    WriteInitialState(1);
    ReloadDatabase();
    BackgroundCheckpointEveryCommit();
    size_t steps = 0;
    CheckpointWithACommitArriving([&](size_t, const TCommitStep&) { ++steps; });
    ASSERT_GT(steps, 5u);
    for (bool crash : {true, false}) {
        for (size_t at = 0; at < steps; ++at) {
            SCOPED_TRACE((crash ? "crash after step " : "failure after step ") + std::to_string(at));
            ResetDatabase();
            for (const auto& entry : std::filesystem::directory_iterator(DataDir())) std::filesystem::remove_all(entry);
            WriteInitialState(1);
            ReloadDatabase();
            BackgroundCheckpointEveryCommit();
            auto fault = [&](size_t step, const TCommitStep&) {
                if (step != at) return;
                if (crash) throw TSimulatedCrash{};
                throw std::runtime_error("simulated failure");
            };
            if (crash) {
                EXPECT_THROW(CheckpointWithACommitArriving(fault), TSimulatedCrash);
            } else {
                EXPECT_NO_THROW(CheckpointWithACommitArriving(fault));
                EXPECT_FALSE(GetDatabase().CheckpointRunning());
                EXPECT_EQ(Counters(), std::make_pair(3, 3));
                EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(3, 3));
                continue;
            }
            // Commit 3 was acknowledged while the checkpoint ran: every load shows it.
            ResetDatabase();
            std::vector<std::string> before = Leftovers();
            EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), std::make_pair(3, 3));
            EXPECT_EQ(Leftovers(), before);
            EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(3, 3));
            EXPECT_TRUE(Leftovers().empty());
            // The journal a recovered directory goes on with still binds to its tables.
            BackgroundCheckpointEveryCommit();
            ChangeBoth(4);
            GetDatabase().Commit();
            GetDatabase().WaitForCheckpoint();
            EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(4, 4));
        }
    }
}

TEST_F(CommitOfTwoTables, AnUnreadableCommitRecordStopsTheLoad) {
    struct Case { const char* name; std::string record; std::string staged; };
    // The first record breaks off in the middle of its XML, the second names a file in the parent
    // folder, and the third promises 999999 bytes where the staged file has 11.
    const Case cases[] = {
        {"damaged record", "<commit><file><name>Article.xml</name>", ""},
        {"path outside the folder", "<commit><file><name>../x.xml</name><size>1</size></file></commit>", ""},
        {"staged file of another size",
         "<commit><file><name>Article.xml</name><size>999999</size></file></commit>", "<articles/>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabase();
        WriteInitialState(1);
        WriteTableFile(TCommitJournal::RecordFileName, c.record);
        if (!c.staged.empty()) WriteTableFile("Article.xml.new", c.staged);
        // The writing load goes first, as it is the one that would remove or rename files if it
        // accepted the record.
        for (TOpenMode mode : {TOpenMode::ReadWrite, TOpenMode::ReadOnly}) {
            try {
                ReloadDatabase(mode);
                ADD_FAILURE() << "the load must refuse";
            } catch (const Exception& error) {
                EXPECT_NE(error.Message().find("Nedokončený zápis dat"), std::string::npos) << error.Message();
            }
            EXPECT_FALSE(GetDatabase().IsLoaded());
        }
        EXPECT_TRUE(TableFileExists(TCommitJournal::RecordFileName)) << "nothing is guessed or removed";
        // Clears the folder for the next case. Removing the staged file is no error in the cases
        // that never wrote one.
        std::filesystem::remove(DataDir() / TCommitJournal::RecordFileName);
        std::filesystem::remove(DataDir() / "Article.xml.new");
    }
}

// Without a commit record a staged file means nothing. Its value 9 must not appear in either mode,
// but only the writing load may delete it.
TEST_F(CommitOfTwoTables, StrayStagedFilesOfACommitThatNeverCountedAreRemoved) {
    WriteInitialState(1);
    WriteTableFile("Article.xml.new", "<articles><article><id>1</id><lifespan>9</lifespan></article></articles>");
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), std::make_pair(1, 1));
    EXPECT_TRUE(TableFileExists("Article.xml.new"));
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(1, 1));
    EXPECT_TRUE(Leftovers().empty());
}

// Kills a child process committing to both tables 30 times at random moments: every load after a kill
// shows both tables from the same commit, and every commit the child acknowledged.
void CommitOfTwoTables::KillCommitsAtRandom(const TCheckpointPolicy& policy) {
    // Large enough tables that a commit takes a while, so kills land inside commits.
    WriteInitialState(0, 3000);
    ReloadDatabase();
    GetDatabase().SetCheckpointPolicy(policy);
    std::mt19937 random(20240315);
    std::uniform_int_distribution<int> pause(0, 15000);
    int last = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        // A thread of the store would be missing in the child.
        GetDatabase().WaitForBackgroundWork();
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            try {
                for (int counter = last + 1;; ++counter) {
                    ChangeBoth(counter);
                    GetDatabase().Commit();
                    if (::write(pipeEnds[1], "c", 1) != 1) break;
                }
            } catch (...) {
            }
            ::_exit(1);
        }
        ::close(pipeEnds[1]);
        char done = 0;
        // Wait for one finished commit, so the child is committing when the kill comes.
        ASSERT_EQ(::read(pipeEnds[0], &done, 1), 1);
        ::usleep(static_cast<useconds_t>(pause(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        int acknowledged = 1;
        char more[4096];
        for (ssize_t got; (got = ::read(pipeEnds[0], more, sizeof more)) > 0;) acknowledged += static_cast<int>(got);
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        ASSERT_NO_THROW(ReloadDatabase());
        GetDatabase().SetCheckpointPolicy(policy);
        auto [article, voucher] = Counters();
        ASSERT_EQ(article, voucher) << "after kill " << kill;
        // The commit after the last acknowledged one may have become durable just before the kill.
        ASSERT_GE(article, last + acknowledged) << "every acknowledged commit survives";
        ASSERT_LE(article, last + acknowledged + 1);
        ASSERT_TRUE(Leftovers().empty());
        ASSERT_EQ(GetDatabase().mdArticle().RecordCount(), 3001);
        ASSERT_EQ(GetDatabase().mdVoucher().RecordCount(), 3001);
        last = article;
    }
}

TEST_F(CommitOfTwoTables, CommitsKilledAtRandomMomentsNeverLeaveTheTablesDisagreeing) {
    // A checkpoint after every third commit: kills land in appends, in checkpoints and between them.
    KillCommitsAtRandom({64 * 1024, 3, 60});
}

TEST_F(CommitOfTwoTables, CommitsKilledDuringBackgroundCheckpointsKeepEveryAcknowledgedCommit) {
    // Commits go on while the checkpoint's thread writes the files: kills land in both.
    TCheckpointPolicy policy{64 * 1024, 3, 60};
    policy.InBackground = true;
    KillCommitsAtRandom(policy);
}
