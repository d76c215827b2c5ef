#include "u_admin_DataDir.h"

#include <memory>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "store/u_dmDatabase.h"

namespace tulma::admin {
namespace {

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view FileStem(std::string_view fileName) {
    size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? fileName : fileName.substr(0, dot);
}

}  // namespace

bool HoldsTableFiles(const std::filesystem::path& dir) {
    std::error_code error;
    for (const auto& schema : TableSchemas())
        if (std::filesystem::exists(dir / schema.FileName, error)) return true;
    return false;
}

void CheckDataDirectory(const std::filesystem::path& dir, bool requireTables) {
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
    ResetSettings(std::move(settings));
    ResetDatabase();
    TdmDatabase& database = GetDatabase();
    database.ReloadAll(TOpenMode::ReadOnly);
    return database;
}

const TTableSchema* FindTableSchema(std::string_view name) {
    for (const auto& schema : TableSchemas())
        if (EqualsIgnoringAsciiCase(name, FileStem(schema.FileName)) || EqualsIgnoringAsciiCase(name, schema.TableName))
            return &schema;
    return nullptr;
}

}  // namespace tulma::admin
