// The data a command only reads, named on its command line: a data directory, or a database (an argument
// beginning with postgresql:, postgres: or service=), loaded into the data store read-only either way.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/u_Settings.h"

namespace tulma {
class TdmDatabase;
class TPgConnection;
}  // namespace tulma

namespace tulma::admin {

class TReadOnlySource {
public:
    // A directory is loaded as OpenDataDirReadOnly loads it. A database is connected to, one snapshot of it
    // is written as table files (WriteDataSetFiles) into a private temporary folder and that folder is
    // loaded read-only, so the commands check and show exactly what a data directory of the same rows
    // would give; the database is only read. settings (none: the defaults) are the settings the store
    // runs with. Raises the directory's, the connection's or the load's Czech error.
    explicit TReadOnlySource(const std::string& argument, std::unique_ptr<TTULMASettings> settings = nullptr);
    // A database's snapshot folder is removed with the loaded tables; a directory stays loaded.
    ~TReadOnlySource();
    TReadOnlySource(const TReadOnlySource&) = delete;
    TReadOnlySource& operator=(const TReadOnlySource&) = delete;

    TdmDatabase& Database();
    // The connection of a database, open for as long as the object lives; nullptr for a directory.
    TPgConnection* Connection() const { return connection_.get(); }
    // The data directory named; empty for a database.
    const std::filesystem::path& Dir() const { return dir_; }

private:
    std::unique_ptr<TPgConnection> connection_;
    std::filesystem::path dir_;
    std::filesystem::path snapshot_;
};

}  // namespace tulma::admin
