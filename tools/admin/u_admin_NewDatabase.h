// A new data set written into an empty database by init and demo: built exactly as for a data directory, in
// a private temporary folder, then copied into the database in one transaction (all or nothing).
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "store/u_TableSchema.h"

namespace tulma {
class TPgConnection;
}

namespace tulma::admin {

// Raises Exception "Databáze ... není prázdná; ..." unless the database holds nothing yet.
void RequireEmptyDatabase(TPgConnection& connection);

// A new folder of this process only (mode 0700) in the system's temporary folder, named prefix-XXXXXX.
// Raises Exception naming the temporary folder when it cannot be made.
std::filesystem::path MakePrivateTempFolder(const std::string& prefix);

class TNewDatabase {
public:
    // Connects and refuses a database that is not empty (RequireEmptyDatabase), before anything is asked
    // for or built. Raises the connection's Czech error.
    explicit TNewDatabase(const std::string& address);
    ~TNewDatabase();
    TNewDatabase(const TNewDatabase&) = delete;
    TNewDatabase& operator=(const TNewDatabase&) = delete;

    // "„tulma“ na serveru ...": the database as messages name it.
    const std::string& Name() const;

    // Calls build with a path that does not exist inside a private temporary folder (build makes the data
    // directory there), loads that directory read-only and writes every table into the database in one
    // transaction; the folder is removed however it ends, and the data store is left fresh and unloaded.
    // Returns the rows written per table. A database filled meanwhile by someone else is refused as
    // RequireEmptyDatabase refuses it, and nothing is written.
    std::array<int, kTableCount> Write(const std::function<void(const std::filesystem::path& dir)>& build);

private:
    std::unique_ptr<TPgConnection> connection_;
};

}  // namespace tulma::admin
