// A data directory opened for changes by tulma-admin: the program's settings pointed at it, the running
// token held for as long as the session lives, every table loaded for writing.
#pragma once

#include <filesystem>
#include <memory>

namespace tulma {
class TdmDatabase;
class TTULMASettings;
}

namespace tulma::admin {

// The settings file of the working directory read as the desktop program reads it, without its data-dir
// key (SettingsWithoutDataDir): the parameters of the password digest. Raises Exception "Nelze načíst
// nastavení settings/tulma.xml: ..." when they cannot be read.
std::unique_ptr<TTULMASettings> ProgramSettings();

// Reads the settings file of the working directory as the desktop program reads it (so the password digest
// uses the same parameters) and points DataDir at dir for this run only; the file is never written back.
// Its data-dir key is left out: the tool is given its directory, so a settings file naming a directory that
// does not exist here must not stop it (the other keys are read from a copy of the parsed file without it).
// Raises Exception with the settings' own message when they cannot be read.
void UseProgramSettingsFor(const std::filesystem::path& dir);

// What a command that changes data checks before it asks for a password: a database is connected to once
// (raising the connection's Czech error), a directory checked as CheckDataDirectory(dir, true).
void CheckWritableData(const std::string& target);

class TAdminWriteSession {
public:
    // Raises as CheckDataDirectory(dir, requireTables). Then UseProgramSettingsFor(dir), takes the running
    // token (raising the program's message when another program holds it) and loads every table, finishing
    // an interrupted commit first. A database (IsDatabaseAddress) is opened instead as a desk opens it: the
    // program's settings naming it, every table loaded from one snapshot, a row among the working desks for
    // as long as the session lives, and every commit a transaction of the database; no token.
    TAdminWriteSession(const std::filesystem::path& dir, bool requireTables);
    // Unless an error is leaving the command, folds the committed changes into the table files and deletes
    // the journal (a database: closes the desk); then drops the loaded tables without writing them and
    // removes the token.
    ~TAdminWriteSession();
    TAdminWriteSession(const TAdminWriteSession&) = delete;
    TAdminWriteSession& operator=(const TAdminWriteSession&) = delete;

    TdmDatabase& Database();
    const std::filesystem::path& Dir() const { return dir_; }

private:
    void OpenDatabase(const std::string& address);

    std::filesystem::path dir_;
    bool database_ = false;
};

}  // namespace tulma::admin
