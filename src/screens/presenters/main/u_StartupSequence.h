// TStartupSequence: what the main window's creation runs before it shows: the running token, loading the
// data, the login, the report preview and the backup, each failure shown as the program's start-up shows
// it. The program's token is removed at the end of every run that created it. A desk on a shared database
// has neither token nor start-up backup: its presence is the store's row among the working desks, and the
// database is backed up by its server's tools.
#pragma once

#include <exception>
#include <filesystem>
#include <functional>

namespace tulma {

struct TStartupSteps {
    // Whether the settings name a database instead of a data directory (empty: SettingsNameADatabase).
    std::function<bool()> UsesDatabase;
    // Offers to make the data directory dir when it does not exist or holds no table file (empty: the
    // start goes on as without it); true when dir now holds a tool crib, false ends the start quietly.
    std::function<bool(const std::filesystem::path& dir)> FirstStart;
    // Runs task under the "Načítání dat" progress dialog (empty: runs it directly). The task never raises.
    std::function<void(const std::function<void()>& task)> RunLoad;
    // Shows the login dialog; true after a successful login.
    std::function<bool()> Login;
    // Registers the report preview (empty: nothing).
    std::function<void()> RegisterPreview;
    // Runs task under the "Zálohování dat" progress dialog (empty: directly). The task never raises.
    std::function<void(const std::function<void()>& task)> RunBackup;
    // The application-wide display of an error a task raised (empty: ShowErrorMessage of its text).
    std::function<void(const std::exception* error)> ShowUnhandled;
};

// Whether the settings of the working directory name a database (the first use of the settings reads
// them); false also when they cannot be read, which the start reports as for a data directory.
bool SettingsNameADatabase();

class TStartupSequence {
public:
    explicit TStartupSequence(TStartupSteps steps);
    // Removes the token when this run created it (Finish).
    ~TStartupSequence();
    TStartupSequence(const TStartupSequence&) = delete;
    TStartupSequence& operator=(const TStartupSequence&) = delete;

    // 0. FirstStart when the data directory has to be made first (TprsFirstStart::DirectoryToCreate);
    // 1. the running token in the settings' data directory (the first use of the settings reads them; the
    // start is logged at INFO right after);
    // 2. the data store created, then loaded under RunLoad; not loaded (its error already shown) ends;
    // 3. Login: no successful login ends (a successful one names the clerk among the working desks);
    // 4. RegisterPreview; 5. the backup under RunBackup, whose failure is shown and does not end the start.
    // True when the main window may show. A failure of 1 (and any other error) shows "Nelze spustit systém
    // TULMA !" with the error (not centred); a failure to create the data store shows "Chyba při
    // inicializaci datové základny!" (centred).
    // With a database (UsesDatabase) steps 0, 1 and 5 do not apply and the start is logged after the load,
    // naming the database as its messages do (never the connection string, which may hold a secret).
    bool Run();

    // Whether this run created the running token.
    bool TokenCreated() const { return tokenCreated_; }
    // The clean end of a run that got as far as its token (or, with a database, its data store): the store
    // closed, the token removed, the end logged at INFO; never raises; later calls do nothing.
    void Finish();

private:
    void RunTask(const std::function<void(const std::function<void()>&)>& runner, const std::function<void()>& task);
    bool CreateDataStore();
    // Steps 2 to 4, the same for both kinds of data; false ends the start.
    bool LoadAndLogIn(bool database);

    TStartupSteps steps_;
    std::filesystem::path dataDir_;
    bool tokenCreated_ = false;
    bool started_ = false;  // Finish has a store to close and an end to log
    bool database_ = false;
};

}  // namespace tulma
