/*
 * Drives the global database through commits, checkpoints and reloads, and checks that what comes
 * back is one whole committed state. Most tests write a numbered commit to two tables, alter the
 * journal or make a step fail, then reload and read the number back. A commit first lands as a
 * journal record; a checkpoint or clean close folds the records into the table files. Because the
 * database is global, tests reset it before replacing files underneath it. One test forks a writer
 * to race a reader, and another caps file sizes to imitate a full disk.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_ChangeJournal.h"
#include "store/u_CommitJournal.h"
#include "store/u_DataSetState.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

namespace fs = std::filesystem;

// Workers 1..3 and department 1 on disk; commit n renames worker 1 to "Jméno n" and department 1 to
// "Oddělení n", so a load shows at once whether both tables come from one commit.
class ChangeJournal : public TTestDatabase {
protected:
    // The files have to exist before the load. The policy is set after it, on the loaded database,
    // so that later commits stay in the journal.
    void SetUp() override {
        WriteInitialFiles();
        ReloadDatabase();
        NoAutomaticCheckpoint();
    }

    void WriteInitialFiles() const {
        WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Jméno 0"}}, {{"id", "2"}}, {{"id", "3"}}});
        WriteTable(TTableId::Department, {{{"id", "1"}, {"name", "Oddělení 0"}}});
    }

    // The first two limits, 2^30 and 1,000,000, are far beyond what a test commits, so a
    // checkpoint comes when the test asks for one or closes the database.
    static void NoAutomaticCheckpoint() { GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 1000000, 60}); }

    // Both tables are posted before the single Commit, so they belong to one journal record. A
    // load that applied half a record would give the tables different numbers.
    static void CommitNumber(int n) {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        workers.Edit();
        workers.FieldByName("wrkr_last_nm").SetAsString("Jméno " + std::to_string(n));
        workers.Post();
        TMemTable& departments = GetDatabase().mdDepartment();
        departments.First();
        departments.Edit();
        departments.FieldByName("dept_nm").SetAsString("Oddělení " + std::to_string(n));
        departments.Post();
        GetDatabase().Commit();
    }

    // The committed state the store holds: the number of the last commit, checked against both tables.
    static int State() {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        const std::string name = workers.FieldByName("wrkr_last_nm").AsString();
        // The number is what follows the last space, so "Jméno 12" gives 12 and the initial files
        // give 0. A name without a number makes stoi throw, which also fails the test.
        const int n = std::stoi(name.substr(name.rfind(' ') + 1));
        TMemTable& departments = GetDatabase().mdDepartment();
        departments.First();
        EXPECT_EQ(departments.RecordCount(), 1);
        EXPECT_EQ(departments.FieldByName("dept_nm").AsString(), "Oddělení " + std::to_string(n))
            << "both tables come from one commit";
        return n;
    }

    int StateAfterReload(TOpenMode mode) {
        // The policy is set again after the reload, so later commits in the test do not rest on
        // what a reload does with it.
        ReloadDatabase(mode);
        NoAutomaticCheckpoint();
        return State();
    }

    fs::path JournalPath() const { return DataDir() / TChangeJournal::FileName; }
    std::string JournalBytes() const { return ReadTableFile(TChangeJournal::FileName); }
    void WriteJournal(const std::string& bytes) const {
        // Binary mode and truncation make the file exactly these bytes, so a shortened journal
        // leaves nothing of the longer one behind.
        std::ofstream out(JournalPath(), std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    // This is the offset where the complete records end, and the next one would begin there. The
    // file itself can be longer, so its size would not serve.
    uint64_t ValidEnd() const { return TChangeJournal::Read(DataDir()).ValidEnd; }
};

TEST_F(ChangeJournal, ACommitAppendsOneRecordAndLeavesTheTableFilesAlone) {
    const std::string workers = ReadTableFile("Worker.xml");
    CommitNumber(1);
    CommitNumber(2);
    EXPECT_EQ(ReadTableFile("Worker.xml"), workers);
    TJournalContents journal = TChangeJournal::Read(DataDir());
    ASSERT_EQ(journal.Records.size(), 2u);
    EXPECT_EQ(journal.Records[0].Sequence, 1u);
    EXPECT_EQ(journal.Records[1].Sequence, 2u);
    EXPECT_NE(journal.Records[1].Payload.find("<lastname>Jméno 2</lastname>"), std::string::npos)
        << "rows in the table files' own element form";
    // The read-only load comes first, so it meets the journal just as the commits left it, before
    // a writing load has had the chance to change anything.
    for (TOpenMode mode : {TOpenMode::ReadOnly, TOpenMode::ReadWrite}) EXPECT_EQ(StateAfterReload(mode), 2);
}

TEST_F(ChangeJournal, ATornOrDamagedTailLoadsTheStateBeforeItAndIsCutOffByAWritingLoad) {
    CommitNumber(1);
    // The end of the first record is also the start of the second, which makes it the base for the
    // offsets used to damage the second one.
    const uint64_t oneRecord = ValidEnd();
    CommitNumber(2);
    const uint64_t twoRecords = ValidEnd();
    const std::string complete = JournalBytes();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const size_t payload = oneRecord + TChangeJournal::RecordHeaderSize;  // of the last record
    // Guards the offsets below: with more than 40 payload bytes, the flip at 20 and the cut at 30
    // surely fall inside the last record.
    ASSERT_GT(twoRecords, payload + 40);
    std::string flipped = complete;
    // XOR with a single bit always changes the byte, whatever it held. Overwriting it with a fixed
    // value might leave it the same.
    flipped[payload + 20] ^= 0x20;
    std::string flippedHeader = complete;
    flippedHeader[oneRecord + 9] ^= 0x01;  // its sequence
    const Case cases[] = {
        {"cut inside the last record", complete.substr(0, payload + 30)},
        {"cut inside its header", complete.substr(0, oneRecord + 10)},
        {"a flipped byte in the last record", flipped},
        {"a flipped byte in its header", flippedHeader},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The database is reset before its journal is replaced, so the damaged bytes are not
        // written under a loaded one.
        ResetDatabase();
        WriteJournal(c.bytes);
        // The order of modes matters: the read-only load has to ignore the tail and leave it in
        // place, and the writing load then finds the same damage and removes it.
        EXPECT_EQ(StateAfterReload(TOpenMode::ReadOnly), 1);
        EXPECT_EQ(JournalBytes(), c.bytes) << "a read-only load changes nothing";
        EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 1);
        EXPECT_FALSE(TChangeJournal::Read(DataDir()).TornTail) << "the tail is cut off";
        // The number 7 occurs nowhere else in this test, so reading it back proves that the new
        // record was appended after the cut and survived a restart.
        CommitNumber(7);
        EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 7) << "the next start goes on from there";
        ResetDatabase();
        // The next case's journal again starts at the first commit, so the tables go back to the
        // state it builds on.
        WriteInitialFiles();
    }
}

TEST_F(ChangeJournal, ADamagedRecordBeforeCompleteOnesStopsTheLoadInsteadOfDroppingCommits) {
    CommitNumber(1);
    const uint64_t oneRecord = ValidEnd();
    CommitNumber(2);
    std::string bytes = JournalBytes();
    ASSERT_GT(oneRecord, TChangeJournal::HeaderSize + TChangeJournal::RecordHeaderSize + 20);
    // A complete second record follows the damaged one, so this cannot be a write that was
    // interrupted at the end. Dropping everything from the damage onwards would silently lose
    // commit 2.
    bytes[TChangeJournal::HeaderSize + TChangeJournal::RecordHeaderSize + 10] ^= 0x40;  // the first record's payload
    ResetDatabase();
    WriteJournal(bytes);
    for (TOpenMode mode : {TOpenMode::ReadOnly, TOpenMode::ReadWrite}) {
        try {
            ReloadDatabase(mode);
            ADD_FAILURE() << "the load must refuse";
        } catch (const Exception& error) {
            EXPECT_NE(error.Message().find("Deník změn " + JournalPath().string() + " je poškozen"), std::string::npos)
                << error.Message();
        }
    }
    // The refused loads, including the writing one, may not trim the file, because it still holds
    // the intact second record.
    EXPECT_EQ(JournalBytes(), bytes);
}

TEST_F(ChangeJournal, RecordsTheFilesAlreadyHoldAreNotAppliedAgain) {
    CommitNumber(1);
    CommitNumber(2);
    // The journal is saved before the checkpoint empties it. Putting it back beside the new table
    // files imitates a stop between the two steps.
    const std::string journal = JournalBytes();
    GetDatabase().Checkpoint();
    EXPECT_EQ(TChangeJournal::Read(DataDir()).Records.size(), 0u);
    // A checkpoint stopped after its renames: the record names sequence 2, the journal still holds 1 and 2.
    ResetDatabase();
    WriteJournal(journal);
    // The commit record says that the table files already contain everything up to sequence 2, so
    // both restored records have to be skipped. The writing load then removes this file and
    // empties the journal.
    WriteTableFile(TCommitJournal::RecordFileName,
                   "<commit><journal-sequence>2</journal-sequence></commit>");
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadOnly), 2);
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 2);
    EXPECT_FALSE(TableFileExists(TCommitJournal::RecordFileName));
    EXPECT_EQ(TChangeJournal::Read(DataDir()).Records.size(), 0u);
    CommitNumber(3);
    // Numbering continues after the highest sequence the files hold. Starting again at 1 would
    // give a new commit a number already counted as folded in.
    EXPECT_EQ(TChangeJournal::Read(DataDir()).Records.front().Sequence, 3u) << "sequences go on";
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 3);
}

TEST_F(ChangeJournal, ARecordNamingWhatTheFilesDoNotHaveIsALoadErrorNamingJournalAndRecord) {
    struct Case {
        const char* name;
        std::string payload;
        const char* message;
    };
    // A row is addressed by position and identity together, and both must match. Three workers
    // exist, so row 7 is absent; row 0 exists, but asking for it with identity 2 is refused
    // instead of deleting another worker.
    const Case cases[] = {
        {"unknown table", "<commit><table name=\"Nic.xml\"><append/></table></commit>", "neznámá tabulka „Nic.xml“"},
        {"missing row", "<commit><table name=\"Worker.xml\"><delete row=\"7\" key=\"8\"/></table></commit>",
         "soubor nemá řádek 7 s identitou „8“"},
        {"row of another identity", "<commit><table name=\"Worker.xml\"><delete row=\"0\" key=\"2\"/></table></commit>",
         "soubor nemá řádek 0 s identitou „2“"},
        {"unknown field",
         "<commit><table name=\"Worker.xml\"><append><worker><id>9</id><shoe>42</shoe></worker></append></table>"
         "</commit>",
         "tabulka nemá element „shoe“"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetDatabase();
        fs::remove(JournalPath());
        // An older directory's journal (no owner, no state file), applied as it stands.
        fs::remove(DataDir() / TDataSetState::FileName);
        TChangeJournal journal(DataDir());
        // Opened with 5 as the next sequence, so the record appended below is number 5, and the
        // error has to name that number and not its position in the file.
        journal.Open(TChangeJournal::Read(DataDir()), 5);
        journal.Append(c.payload);
        try {
            ReloadDatabase();
            ADD_FAILURE() << "the load must refuse";
        } catch (const Exception& error) {
            EXPECT_NE(error.Message().find("Deník změn " + JournalPath().string() + ", záznam 5: "), std::string::npos)
                << error.Message();
            EXPECT_NE(error.Message().find(c.message), std::string::npos) << error.Message();
        }
        // A refused load may not leave a partly applied database that looks usable.
        EXPECT_FALSE(GetDatabase().IsLoaded());
    }
}

TEST_F(ChangeJournal, AFailedAppendLeavesNoTraceAndRollbackRestoresTheCommittedState) {
    CommitNumber(1);
    const uint64_t end = ValidEnd();
    // The failure strikes once the record has reached the file, which is the hardest moment: the
    // commit has to be reported as failed although its bytes are already there.
    GetDatabase().SetCommitFaultHook([](const TCommitStep& step) {
        if (step.Kind == TCommitStepKind::JournalRecordSynced) throw std::runtime_error("disk full");
    });
    EXPECT_THROW(CommitNumber(2), std::runtime_error);
    GetDatabase().SetCommitFaultHook({});
    // The rows in memory still carry number 2 after the failed commit. Rollback takes them back to
    // 1, in line with the journal.
    GetDatabase().Rollback();
    EXPECT_EQ(State(), 1);
    TJournalContents journal = TChangeJournal::Read(DataDir());
    EXPECT_EQ(journal.Records.size(), 1u);
    // With the end unchanged, the next commit goes exactly where the failed one stood, so a later
    // load cannot bring the failed commit back.
    EXPECT_EQ(journal.ValidEnd, end);
    EXPECT_FALSE(journal.TornTail) << "the partial record is zeroed again";
    CommitNumber(3);
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 3);
}

TEST_F(ChangeJournal, ACleanCloseLeavesExactlyTheFilesTheWriterMakesForTheState) {
    CommitNumber(1);
    TMemTable& workers = GetDatabase().mdWorker();
    // Deleting a middle row between two renames puts a row removal among the journaled changes,
    // where later changes have to find their rows again.
    workers.SetRecNo(2);
    workers.Delete();
    GetDatabase().Commit();
    CommitNumber(2);
    GetDatabase().Close();
    EXPECT_FALSE(fs::exists(JournalPath()));
    std::vector<std::string> journaled;
    for (const char* file : {"Worker.xml", "Department.xml"}) journaled.push_back(ReadTableFile(file));

    // The same state stored whole by the table writer, from the files alone.
    ReloadDatabase();
    // No row differs here, so the flag is what makes Commit store both tables. Their bytes then
    // serve as the reference for the files folded from the journal.
    for (TMemTable* table : {&GetDatabase().mdWorker(), &GetDatabase().mdDepartment()}) table->Changed = true;
    GetDatabase().Commit();
    GetDatabase().Close();
    EXPECT_EQ(ReadTableFile("Worker.xml"), journaled[0]);
    EXPECT_EQ(ReadTableFile("Department.xml"), journaled[1]);
    EXPECT_EQ(GetDatabase().IsLoaded(), false);
    ReloadDatabase();
    EXPECT_EQ(State(), 2);
    EXPECT_EQ(GetDatabase().mdWorker().RecordCount(), 2) << "worker 2 stays deleted";
}

TEST_F(ChangeJournal, IdleTimeCheckpointsOnlyAfterTheIdleTimeWithNothingPending) {
    // An idle time of 30 is paired with moments given as fractions of a day: 10.0 / 86400 is ten
    // seconds and too early, 60.0 / 86400 is a minute and late enough. The time is passed in, so
    // the test never waits.
    GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 1000000, 30});
    EXPECT_FALSE(GetDatabase().CheckpointIfIdle(Now().AddDays(1))) << "nothing to fold";
    CommitNumber(1);
    EXPECT_FALSE(GetDatabase().CheckpointIfIdle(Now().AddDays(10.0 / 86400)));
    GetDatabase().mdWorker().First();
    // An open edit blocks the checkpoint even after the idle time. Cancelling it makes the same
    // moment acceptable.
    GetDatabase().mdWorker().Edit();
    EXPECT_FALSE(GetDatabase().CheckpointIfIdle(Now().AddDays(60.0 / 86400))) << "an edit is pending";
    GetDatabase().mdWorker().Cancel();
    EXPECT_TRUE(GetDatabase().CheckpointIfIdle(Now().AddDays(60.0 / 86400)));
    EXPECT_EQ(GetDatabase().JournalRecordCount(), 0u);
    EXPECT_NE(ReadTableFile("Worker.xml").find("Jméno 1"), std::string::npos);
}

TEST_F(ChangeJournal, AReaderRacingACommittingWriterAlwaysSeesOneCommittedState) {
    // The writer commits as fast as it can and checkpoints every fourth commit; the reader loads read-only
    // again and again. Every load must show one commit's state whole: never an empty or a mixed table.
    ResetDatabase();
    int pipeEnds[2];
    ASSERT_EQ(::pipe(pipeEnds), 0);
    pid_t writer = ::fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        ::close(pipeEnds[0]);
        try {
            GetDatabase().ReloadAll(DataDir(), TOpenMode::ReadWrite);
            GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 4, 60});
            for (int n = 1;; ++n) {
                CommitNumber(n);
                // One byte after the third commit tells the parent that there is something to
                // read. The loop then runs on until the process is killed.
                if (n == 3 && ::write(pipeEnds[1], "c", 1) != 1) break;
            }
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipeEnds[1]);
    // The destructor also runs when an ASSERT returns early. Waiting after the kill ensures that
    // the writer is gone before the fixture is torn down, and leaves no zombie process.
    struct TStopWriter {
        pid_t pid;
        ~TStopWriter() {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    } stop{writer};
    char ready = 0;
    // The parent has closed its own writing end, so if the child dies early the read returns 0 and
    // the test fails instead of hanging.
    ASSERT_EQ(::read(pipeEnds[0], &ready, 1), 1);
    ::close(pipeEnds[0]);
    int last = 0;
    // State reports mixed tables through EXPECT, which does not stop the test, so HasFailure ends
    // the loop at the first bad load.
    for (int read = 0; read < 1500 && !HasFailure(); ++read) {
        ResetDatabase();
        ASSERT_NO_THROW(GetDatabase().ReloadAll(DataDir(), TOpenMode::ReadOnly)) << "read " << read;
        const int state = State();
        // Equal numbers are fine, since the reader may load twice between commits. A smaller one
        // would mean that an already visible commit had vanished, for instance during a
        // checkpoint.
        ASSERT_GE(state, last) << "read " << read << " went back in time";
        last = state;
    }
    // The writer had already reached 3 before reading began, so a higher number proves that the
    // two really overlapped.
    EXPECT_GT(last, 3);
}

}  // namespace

namespace {

TEST_F(ChangeJournal, AFailingCheckpointIsToldOnceCommitsGoOnAndALaterOneSucceeds) {
    GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 10, 60});
    std::vector<std::string> told;
    GetDatabase().SetCheckpointFailureHandler([&](const std::string& message) { told.push_back(message); });
    bool diskFull = true;
    int attempts = 0;
    // The hook counts and fails the checkpoint at its staged files, not the journal append, so the
    // commits themselves succeed. Capturing diskFull by reference lets the test decide when the
    // disk recovers.
    GetDatabase().SetCommitFaultHook([&](const TCommitStep& step) {
        if (step.Kind != TCommitStepKind::StagedFilesSynced) return;
        ++attempts;
        if (diskFull) throw Exception("Nelze uložit soubor Worker.xml.new: plné místo na disku");
    });
    for (int n = 1; n <= 12; ++n) CommitNumber(n);
    ASSERT_EQ(told.size(), 1u) << "told once, not at every commit";
    EXPECT_NE(told[0].find("plné místo na disku"), std::string::npos) << told[0];
    EXPECT_EQ(GetDatabase().CheckpointFailure(), told[0]);
    // A tenth of the policy's 10 is one commit, so attempts fall at commits 10, 11 and 12. The
    // handler is still called just once.
    EXPECT_EQ(attempts, 3) << "at the 10th commit, then after every further tenth of the policy";
    EXPECT_EQ(GetDatabase().JournalRecordCount(), 12u) << "every commit stays in the journal";
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadOnly), 12);

    ReloadDatabase();
    GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 10, 60});
    GetDatabase().SetCheckpointFailureHandler([&](const std::string& message) { told.push_back(message); });
    GetDatabase().SetCommitFaultHook([&](const TCommitStep& step) {
        if (step.Kind == TCommitStepKind::StagedFilesSynced && diskFull) throw Exception("plné místo na disku");
    });
    // After the reload the failure counts as new, so this commit's failed checkpoint is told a
    // second time.
    CommitNumber(13);
    EXPECT_EQ(told.size(), 2u);
    diskFull = false;
    // One second is below the idle time of 60, so recovered disk space alone does not trigger a
    // retry. A day later it goes through.
    EXPECT_FALSE(GetDatabase().CheckpointIfIdle(Now().AddDays(1.0 / 86400))) << "the retry waits the idle time";
    EXPECT_TRUE(GetDatabase().CheckpointIfIdle(Now().AddDays(1)));
    ASSERT_EQ(told.size(), 3u);
    // An empty message is the handler's signal that the earlier failure is over, so a receiver has
    // to treat it as clearing the warning.
    EXPECT_EQ(told[2], "") << "the warning is withdrawn";
    EXPECT_EQ(GetDatabase().CheckpointFailure(), "");
    EXPECT_EQ(GetDatabase().JournalRecordCount(), 0u);
    EXPECT_NE(ReadTableFile("Worker.xml").find("Jméno 13"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ChangeJournal, AWritingStartOnADiskThatTakesNothingStillLoadsAndTheCommitSaysWhy) {
    CommitNumber(1);
    // The clean close removes the journal file, so the start below has to create it anew under the
    // size limit.
    GetDatabase().Close();
    struct rlimit previous {};
    ::getrlimit(RLIMIT_FSIZE, &previous);
    // Ignored before the limit is lowered, because the signal's default action would end the test
    // process at the first oversized write.
    auto previousSignal = ::signal(SIGXFSZ, SIG_IGN);
    const struct rlimit limited = {4096, previous.rlim_max};  // no file may grow past 4 KiB: the journal's space
    ::setrlimit(RLIMIT_FSIZE, &limited);
    std::string error;
    bool loaded = false;
    try {
        ReloadDatabase();
        // Recorded before the commit, so the checks can tell a load that failed from the expected
        // failure of the commit.
        loaded = GetDatabase().IsLoaded();
        CommitNumber(2);
    } catch (const Exception& failure) {
        error = failure.Message();
    }
    ::setrlimit(RLIMIT_FSIZE, &previous);
    ::signal(SIGXFSZ, previousSignal);
    EXPECT_TRUE(loaded) << error;
    EXPECT_NE(error.find("Nelze uložit soubor " + JournalPath().string() + ": soubor je příliš velký"), std::string::npos)
        << error;
    // With the limit lifted, the state is still that of commit 1: the refused commit left nothing
    // that a later start would apply.
    EXPECT_EQ(StateAfterReload(TOpenMode::ReadWrite), 1);
}

}  // namespace
