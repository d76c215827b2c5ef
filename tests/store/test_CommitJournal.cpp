#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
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

    void WriteInitialState(int counter, int extraRecords = 0) {
        std::vector<TRecordXml> articles;
        std::vector<TRecordXml> vouchers;
        for (int id = 1; id <= 1 + extraRecords; ++id) {
            std::string text = std::to_string(id == 1 ? counter : id);
            articles.push_back({{"id", std::to_string(id)}, {"name", "Výrobek " + text}, {"lifespan", text}});
            vouchers.push_back({{"id", std::to_string(id)}, {"number", text}, {"note", "Poznámka <" + text + ">"}});
        }
        WriteTable(TTableId::Article, articles);
        WriteTable(TTableId::Voucher, vouchers);
        WriteTable(TTableId::Worker, {{{"id", "1"}}});
    }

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
        return steps.size();
    }

    // The steps one commit of the two tables goes through.
    std::vector<TCommitStep> StepsOfOneCommit() {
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

TEST_F(CommitOfTwoTables, ACrashAtAnyStepLeavesEveryTableOldOrEveryTableNew) {
    std::vector<TCommitStep> steps = StepsOfOneCommit();
    for (size_t crashAt = 0; crashAt < steps.size(); ++crashAt) {
        SCOPED_TRACE("crash after step " + std::to_string(crashAt));
        StartFromScratch();
        size_t step = 0;
        GetDatabase().SetCommitFaultHook([&](const TCommitStep&) {
            if (step++ == crashAt) throw TSimulatedCrash{};
        });
        EXPECT_THROW(GetDatabase().Commit(), TSimulatedCrash);

        bool committed = crashAt >= IndexOf(steps, TCommitStepKind::JournalRecordWritten);
        auto expected = committed ? std::make_pair(2, 2) : std::make_pair(1, 1);
        // A read-only load sees what recovery will make of the directory, and changes nothing.
        std::vector<std::string> before = Leftovers();
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), expected);
        EXPECT_EQ(Leftovers(), before);
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), expected);
        EXPECT_TRUE(Leftovers().empty());
        EXPECT_EQ(GetDatabase().mdWorker().RecordCount(), 1);
    }
}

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
            EXPECT_TRUE(GetDatabase().mdArticle().Changed);
            EXPECT_TRUE(GetDatabase().mdVoucher().Changed);
            EXPECT_TRUE(Leftovers().empty());
            GetDatabase().Rollback();
            EXPECT_EQ(Counters(), std::make_pair(1, 1));
        } else {
            EXPECT_NO_THROW(GetDatabase().Commit());
            EXPECT_FALSE(GetDatabase().mdArticle().Changed);
            EXPECT_TRUE(Leftovers().empty());
        }
        EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), beforeRecord ? std::make_pair(1, 1) : std::make_pair(2, 2));
    }
}

TEST_F(CommitOfTwoTables, AnUnreadableCommitRecordStopsTheLoad) {
    struct Case { const char* name; std::string record; std::string staged; };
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
        std::filesystem::remove(DataDir() / TCommitJournal::RecordFileName);
        std::filesystem::remove(DataDir() / "Article.xml.new");
    }
}

TEST_F(CommitOfTwoTables, StrayStagedFilesOfACommitThatNeverCountedAreRemoved) {
    WriteInitialState(1);
    WriteTableFile("Article.xml.new", "<articles><article><id>1</id><lifespan>9</lifespan></article></articles>");
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadOnly), std::make_pair(1, 1));
    EXPECT_TRUE(TableFileExists("Article.xml.new"));
    EXPECT_EQ(CountersAfterReload(TOpenMode::ReadWrite), std::make_pair(1, 1));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(CommitOfTwoTables, CommitsKilledAtRandomMomentsNeverLeaveTheTablesDisagreeing) {
    // Large enough tables that a commit takes a while, so kills land inside commits.
    WriteInitialState(0, 3000);
    ReloadDatabase();
    // A checkpoint after every third commit: kills land in appends, in checkpoints and between them.
    GetDatabase().SetCheckpointPolicy({64 * 1024, 3, 60});
    std::mt19937 random(20240315);
    std::uniform_int_distribution<int> pause(0, 15000);
    int last = 0;
    for (int kill = 0; kill < 30; ++kill) {
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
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
        ::close(pipeEnds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped on its own";

        ASSERT_NO_THROW(ReloadDatabase());
        GetDatabase().SetCheckpointPolicy({64 * 1024, 3, 60});
        auto [article, voucher] = Counters();
        ASSERT_EQ(article, voucher) << "after kill " << kill;
        ASSERT_GT(article, last) << "the finished commit survives";
        ASSERT_TRUE(Leftovers().empty());
        ASSERT_EQ(GetDatabase().mdArticle().RecordCount(), 3001);
        ASSERT_EQ(GetDatabase().mdVoucher().RecordCount(), 3001);
        last = article;
    }
}
