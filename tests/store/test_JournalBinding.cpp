/*
 * Checks that a change journal is replayed only onto the tables it continues, and that a mismatch
 * stops the load instead of altering data. The tests commit numbered renames of one worker, drop
 * the store so that the journal stays behind, swap files by hand and load again. Checkpoint and
 * Close are the points where journal records move into the table files, so their place among the
 * commits decides which change numbers the tables hold and which the journal starts with. The
 * refusals rest on those numbers and on the owner identity shared by the journal and the state
 * file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "store/u_ChangeJournal.h"
#include "store/u_DataSetState.h"
#include "support/u_TestDatabase.h"

using namespace tulma;
using namespace tulma::testsupport;

namespace {

namespace fs = std::filesystem;

// Worker 1 on disk; commit n renames it to "Jméno n", so a load shows which commit it holds. A "crash"
// drops the store without writing anything, leaving the journal as the killed program would.
class JournalBinding : public TTestDatabase {
protected:
    // The table file must be there before the load reads the folder. Its number 0 is what State()
    // gives until a commit is made.
    void SetUp() override {
        WriteTable(TTableId::Worker, {{{"id", "1"}, {"lastname", "Jméno 0"}}});
        Reload();
    }

    // The limits lie far above what these tests commit, so a commit does not set off a checkpoint
    // by itself; otherwise the records a test wants to copy or reread could already be folded into
    // the tables.
    void Reload(TOpenMode mode = TOpenMode::ReadWrite) {
        ReloadDatabase(mode);
        GetDatabase().SetCheckpointPolicy({uint64_t{1} << 30, 1000000, 60});
    }

    // n is only the text written; the journal counts on its own. CommitNumber(6) after a single
    // older record, for instance, becomes change 2.
    static void CommitNumber(int n) {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        workers.Edit();
        workers.FieldByName("wrkr_last_nm").SetAsString("Jméno " + std::to_string(n));
        workers.Post();
        GetDatabase().Commit();
    }

    static int State() {
        TMemTable& workers = GetDatabase().mdWorker();
        workers.First();
        const std::string name = workers.FieldByName("wrkr_last_nm").AsString();
        // Takes what follows the last space, so "Jméno 12" gives 12. A name without a number makes
        // stoi throw.
        return std::stoi(name.substr(name.rfind(' ') + 1));
    }

    static void Crash() { ResetDatabase(); }

    // Every file lying directly in from, copied over the files of to.
    static void CopyFiles(const fs::path& from, const fs::path& to) {
        // Also creates missing parents, as backup/latest needs. Files of the target that the
        // source lacks stay where they are.
        fs::create_directories(to);
        for (const auto& entry : fs::directory_iterator(from))
            if (entry.is_regular_file())
                fs::copy_file(entry.path(), to / entry.path().filename(), fs::copy_options::overwrite_existing);
    }

    fs::path Journal() const { return DataDir() / TChangeJournal::FileName; }

    // The load error of both kinds of load, which must be one and the same refusal naming the journal.
    void ExpectRefused(const std::string& why) {
        // The read-only load goes first, because a writing load may change the folder and the
        // second pass would then meet different files.
        for (TOpenMode mode : {TOpenMode::ReadOnly, TOpenMode::ReadWrite}) {
            SCOPED_TRACE(mode == TOpenMode::ReadOnly ? "read-only" : "read-write");
            try {
                Reload(mode);
                ADD_FAILURE() << "the journal was applied: state " << State();
            } catch (const Exception& error) {
                const std::string message = error.Message();
                // Searching backwards from position 0 can match only at the very start, so a
                // result of 0 means the message begins with this text.
                EXPECT_EQ(message.rfind("Deník změn " + Journal().string() + " nepatří k tabulkám", 0), 0u) << message;
                EXPECT_NE(message.find(why), std::string::npos) << message;
                EXPECT_NE(message.find("tulma-admin restore"), std::string::npos) << message;
                EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
            }
            EXPECT_FALSE(GetDatabase().IsLoaded());
        }
        EXPECT_TRUE(fs::exists(Journal())) << "a refused journal is never removed";
    }
};

TEST_F(JournalBinding, TheTablesOfABackupPutBackBesideANewerJournalAreRefused) {
    CommitNumber(1);
    GetDatabase().Checkpoint();
    const fs::path backup = TempDir() / "backup" / "latest";
    CopyFiles(DataDir(), backup);  // as the start-up backup copies the directory
    CommitNumber(2);
    GetDatabase().Checkpoint();
    CommitNumber(3);
    // Close would fold commit 3 into the tables and leave no journal to refuse.
    Crash();
    // The clerk puts the backup's tables and state back; the journal of commit 3 stays.
    for (const char* file : {"Worker.xml", TDataSetState::FileName})
        fs::copy_file(backup / file, DataDir() / file, fs::copy_options::overwrite_existing);
    // Change 2 is only in the table files that were just overwritten. Applying change 3 to tables
    // that end at 1 would lose it silently.
    ExpectRefused("tabulky obsahují změny do č. 1, deník začíná změnou č. 3");
}

// Both directories start from tables at change 1, so commit 2 here and commit 7 there each become
// change 2. The numbers alone would fit; only the journal's identity shows that it grew from
// another copy.
TEST_F(JournalBinding, ASiblingCopysJournalIsRefused) {
    CommitNumber(1);
    GetDatabase().Close();
    const fs::path sibling = TempDir() / "jinde";
    CopyFiles(DataDir(), sibling);  // another desk starts from a copy of this directory
    Reload();
    CommitNumber(2);
    Crash();
    ResetDatabase();
    GetDatabase().ReloadAll(sibling, TOpenMode::ReadWrite);
    CommitNumber(7);
    Crash();
    fs::copy_file(sibling / TChangeJournal::FileName, Journal(), fs::copy_options::overwrite_existing);
    ExpectRefused("deník patří k jiné kopii těchto dat");
}

TEST_F(JournalBinding, AJournalPutBackAfterACheckpointIsRefusedNotAppliedTwice) {
    CommitNumber(1);
    CommitNumber(2);
    Crash();
    const fs::path saved = TempDir() / "deník";
    fs::copy_file(Journal(), saved);
    Reload();
    GetDatabase().Checkpoint();
    CommitNumber(3);
    GetDatabase().Close();  // the journal is folded in and deleted
    fs::copy_file(saved, Journal());
    // The saved journal holds changes 1 and 2, which the tables already contain. Replaying it
    // would turn "Jméno 3" back into "Jméno 2".
    ExpectRefused("tabulky obsahují změny do č. 3, deník začíná změnou č. 1");
}

TEST_F(JournalBinding, SequencesGoOnAfterACleanEndAndTheDataSetKeepsItsIdentity) {
    CommitNumber(1);
    CommitNumber(2);
    const TDataSetId dataSet = GetDatabase().DataSetState().DataSet;
    GetDatabase().Close();
    const auto state = TDataSetState::Read(DataDir() / TDataSetState::FileName);
    ASSERT_TRUE(state.has_value());
    // Close folded both commits in, so the state file names 2 as the last change the tables
    // contain.
    EXPECT_EQ(state->Sequence, 2u);
    EXPECT_EQ(state->DataSet, dataSet);
    Reload();
    EXPECT_EQ(State(), 2);
    CommitNumber(3);
    const TJournalContents journal = TChangeJournal::Read(DataDir());
    ASSERT_EQ(journal.Records.size(), 1u);
    EXPECT_EQ(journal.Records[0].Sequence, 3u) << "never 1 again";
    EXPECT_EQ(journal.Owner.DataSet, dataSet);
    // The state was read before the second load, so this compares the new journal with the
    // identity the first run left.
    EXPECT_NE(journal.Owner.Journal, state->Journal) << "each run writes a journal of its own";
    Crash();
    Reload(TOpenMode::ReadOnly);
    EXPECT_EQ(State(), 3);
}

TEST_F(JournalBinding, AnOlderDirectorysJournalIsAppliedAndItsFirstCheckpointWritesTheState) {
    // An older program left a version 1 journal (no owner) and no state file.
    Crash();
    fs::remove(DataDir() / TDataSetState::FileName);
    fs::remove(Journal());
    {
        // The inner scope destroys this writer before the store opens the same file.
        TChangeJournal older(DataDir());
        older.Open(TChangeJournal::Read(DataDir()), 1);
        older.Append("<commit>\n<table name=\"Worker.xml\">\n<update row=\"0\" key=\"1\">\t<worker><id>1</id>"
                     "<lastname>Jméno 5</lastname></worker></update>\n</table>\n</commit>\n");
    }
    ASSERT_EQ(TChangeJournal::Read(DataDir()).Version, 1u);
    Reload(TOpenMode::ReadOnly);
    EXPECT_EQ(State(), 5);
    Reload();
    EXPECT_EQ(State(), 5);
    CommitNumber(6);
    Crash();
    Reload();
    EXPECT_EQ(State(), 6) << "the run went on in the older journal";
    EXPECT_FALSE(fs::exists(DataDir() / TDataSetState::FileName));
    GetDatabase().Checkpoint();
    const auto state = TDataSetState::Read(DataDir() / TDataSetState::FileName);
    ASSERT_TRUE(state.has_value());
    // The older record counts as change 1 and commit 6 as change 2, so the journal that replaces
    // the old one starts at 3.
    EXPECT_EQ(state->Sequence, 2u);
    const TJournalContents journal = TChangeJournal::Read(DataDir());
    EXPECT_EQ(journal.Version, 2u);
    EXPECT_EQ(journal.Owner, state->Owner());
    EXPECT_EQ(journal.BaseSequence, 3u);
    CommitNumber(7);
    Crash();
    Reload();
    EXPECT_EQ(State(), 7);
}

TEST_F(JournalBinding, AJournalOfTheNewFormatBesideTablesWithoutStateIsRefused) {
    CommitNumber(1);
    Crash();
    fs::remove(DataDir() / TDataSetState::FileName);  // tables of a backup made by an older program
    // Unlike the version 1 journal, this one names an owner, and without the state file there is
    // nothing to compare it with.
    ExpectRefused("k tabulkám chybí soubor stavu tulma-state.xml");
}

TEST_F(JournalBinding, AStaleJournalReplacementIsRemovedByTheNextWritingLoad) {
    const fs::path stale = DataDir() / (std::string(TChangeJournal::FileName) + ".tmp");
    // The unnamed stream closes at the end of the statement, so the file is complete before the
    // load.
    std::ofstream(stale) << std::string(4096, 'x');
    Reload(TOpenMode::ReadOnly);
    EXPECT_TRUE(fs::exists(stale)) << "a reader changes nothing";
    Reload();
    EXPECT_FALSE(fs::exists(stale));
}

TEST(DataSetState, ADamagedStateFileIsALoadErrorNamingIt) {
    // Covers empty text, a root without content and an identity that cannot be read. The path is
    // passed only to be named in the message.
    for (const char* text : {"", "<tulma-state/>", "<tulma-state><data-set>xyz</data-set></tulma-state>"}) {
        try {
            TDataSetState::Parse(text, "/d/tulma-state.xml");
            ADD_FAILURE() << text;
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message().rfind("Soubor stavu dat /d/tulma-state.xml je poškozen", 0), 0u) << error.Message();
        }
    }
    const TDataSetState state = TDataSetState::New();
    EXPECT_EQ(TDataSetState::Parse(state.ToXml(), "x"), state);
}

}  // namespace
