/*
 * Fills an empty PostgreSQL database by way of a data directory: the caller's function builds the
 * directory in a temporary folder, the global data store loads it, and its tables are copied over
 * the connection opened by the constructor. Because that store is shared by the process, Write
 * resets it on success and on failure.
 */
#include "u_admin_NewDatabase.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/postgresql/u_PgDataSet.h"
#include "store/postgresql/u_PgSchema.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"

namespace tulma::admin {

namespace fs = std::filesystem;

void RequireEmptyDatabase(TPgConnection& connection) {
    if (!DatabaseIsEmpty(connection))
        throw Exception("Databáze " + connection.Name() +
                        " není prázdná; data výdejny lze zapsat jen do prázdné databáze (vytvoří ji createdb).");
}

fs::path MakePrivateTempFolder(const std::string& prefix) {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    // mkdtemp overwrites the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name, which is returned.
    std::string pattern = (base / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw Exception("Dočasný adresář nelze vytvořit v " + base.string() + " (" + SystemErrorText(errno) + ")");
    return pattern;
}

TNewDatabase::TNewDatabase(const std::string& address) : connection_(std::make_unique<TPgConnection>(address)) {
    RequireEmptyDatabase(*connection_);
}

TNewDatabase::~TNewDatabase() = default;

const std::string& TNewDatabase::Name() const { return connection_->Name(); }

std::array<int, kTableCount> TNewDatabase::Write(const std::function<void(const fs::path& dir)>& build) {
    const fs::path folder = MakePrivateTempFolder("tulma-new");
    const auto cleanUp = [&] {
        // The store is reset before the folder it was loaded from is deleted.
        ResetDatabase();
        // Deletion errors are swallowed so that they cannot replace the exception being rethrown,
        // or turn a finished write into a failure.
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    };
    try {
        // Only the parent folder exists at this point; build has to create "data" itself.
        const fs::path dir = folder / "data";
        build(dir);
        TdmDatabase& database = OpenDataDirReadOnly(dir);
        // WriteDataSet checks emptiness again inside its transaction: a database filled since the
        // constructor's check is refused there with the same message.
        const auto written =
            WriteDataSet(*connection_, [&](TTableId id) -> TMemTable& { return database.Table(id); });
        cleanUp();
        return written;
    } catch (...) {
        cleanUp();
        throw;
    }
}

}  // namespace tulma::admin
