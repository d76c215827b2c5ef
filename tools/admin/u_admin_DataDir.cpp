/*
 * Checks a data directory, loads it into the shared data store for reading, and looks up table
 * schemas by name.
 */
#include "u_admin_DataDir.h"

#include <memory>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_DataDirSetup.h"
#include "store/u_dmDatabase.h"

namespace tulma::admin {
namespace {

std::string_view FileStem(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

void CheckDataDirectory(const std::filesystem::path& dir, bool requireTables) {
    // With an error code, is_directory does not throw on a failed lookup; such a path is reported
    // as not found.
    std::error_code error;
    if (dir.empty() || !std::filesystem::is_directory(dir, error))
        throw Exception("Adresář s daty nebyl nalezen: " + dir.string());
    if (requireTables && !HoldsTableFiles(dir))
        throw Exception("Adresář " + dir.string() +
                        " neobsahuje data výdejny; nová data založí příkaz „tulma-admin init“.");
}

TdmDatabase& OpenDataDirReadOnly(const std::filesystem::path& dir) {
    CheckDataDirectory(dir, true);
    // Settings built from no file keep their defaults and are never written back.
    auto settings = std::make_unique<TTULMASettings>(std::filesystem::path());
    settings->SetDataDir(dir.string());
    // The settings naming the new directory are installed before the old database is dropped and a
    // new one requested. A reference obtained from an earlier call should not be used after this.
    ResetSettings(std::move(settings));
    ResetDatabase();
    TdmDatabase& database = GetDatabase();
    database.ReloadAll(TOpenMode::ReadOnly);
    return database;
}

const TTableSchema* FindTableSchema(std::string_view name) {
    // The first schema that matches wins. The stem is cut at the last dot, so "article" matches a
    // file called "Article.xml".
    for (const auto& schema : TableSchemas())
        if (SameTextIgnoringAsciiCase(name, FileStem(schema.FileName)) || SameTextIgnoringAsciiCase(name, schema.TableName))
            return &schema;
    return nullptr;
}

}  // namespace tulma::admin
