/*
 * Checks a data directory before anything is loaded from it, then points the process-wide settings
 * and data store at it. OpenDataDirReadOnly runs the check first, so a refused directory leaves
 * the current settings and store untouched. After that the order matters: settings naming the
 * directory, a fresh store, then the load. The reference it returns is the shared store of
 * GetDatabase(), which the caller does not own.
 */
#include "u_admin_DataDir.h"

#include <dirent.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_DataDirSetup.h"
#include "store/u_dmDatabase.h"

namespace tulma::admin {
namespace {

// Cuts at the last dot: "Article.xml" gives "Article", and a name without a dot comes back whole.
// The result is a view into the argument's characters and must not outlive them.
std::string_view FileStem(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

std::string DataDirAccessDenied(const std::filesystem::path& dir, int error) {
    return "Do adresáře dat " + dir.string() + " nemáte přístup (" + SystemErrorText(error) +
           "). Adresář existuje: požádejte správce o oprávnění ke čtení a zápisu, nebo příkaz spusťte pod "
           "uživatelem, kterému data patří.";
}

int DataDirAccessError(const std::filesystem::path& dir) {
    DIR* listing = ::opendir(dir.c_str());
    if (listing == nullptr) return errno;
    ::closedir(listing);
    // Listing needs only the read right, while opening a file inside needs the right to enter, so
    // a folder that opendir accepts can still be refused here.
    return ::access(dir.c_str(), R_OK | X_OK) == 0 ? 0 : errno;
}

void CheckDataDirectory(const std::filesystem::path& dir, bool requireTables) {
    std::error_code error;
    if (dir.empty()) throw Exception("Adresář s daty nebyl nalezen: " + dir.string());
    // A folder the user may not enter (or one behind such a folder) exists all the same: "not found" or
    // "holds no data" would send the user to make new data over it.
    const bool isDirectory = std::filesystem::is_directory(dir, error);
    // Only a permission error is reported as denied access; a path that is missing or is a plain
    // file falls through to the "nebyl nalezen" message.
    if (error && (error.value() == EACCES || error.value() == EPERM)) throw Exception(DataDirAccessDenied(dir, error.value()));
    if (!isDirectory) throw Exception("Adresář s daty nebyl nalezen: " + dir.string());
    const int access = DataDirAccessError(dir);
    if (access == EACCES || access == EPERM) throw Exception(DataDirAccessDenied(dir, access));
    if (requireTables && !HoldsTableFiles(dir))
        throw Exception("Adresář " + dir.string() +
                        " neobsahuje data výdejny; nová data založí příkaz „tulma-admin init“.");
}

TdmDatabase& OpenDataDirReadOnly(const std::filesystem::path& dir, std::unique_ptr<TTULMASettings> settings) {
    CheckDataDirectory(dir, true);
    // Settings built from no file keep their defaults and are never written back.
    if (!settings) settings = std::make_unique<TTULMASettings>(std::filesystem::path());
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
    ResetDatabase();
    TdmDatabase& database = GetDatabase();
    database.ReloadAll(TOpenMode::ReadOnly);
    return database;
}

const TTableSchema* FindTableSchema(std::string_view name) {
    for (const auto& schema : TableSchemas())
        if (SameTextIgnoringAsciiCase(name, FileStem(schema.FileName)) || SameTextIgnoringAsciiCase(name, schema.TableName))
            return &schema;
    return nullptr;
}

}  // namespace tulma::admin
