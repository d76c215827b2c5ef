#include "u_admin_DataSource.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_Settings.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_DbExport.h"

namespace tulma::admin {
namespace {

namespace fs = std::filesystem;

// A new empty folder of this process only, in the system's temporary folder.
fs::path MakeSnapshotFolder() {
    std::error_code error;
    fs::path base = fs::temp_directory_path(error);
    if (error) base = "/tmp";
    std::string pattern = (base / "tulma-snapshot-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw Exception("Dočasný adresář pro data z databáze nelze vytvořit v " + base.string() + " (" +
                        SystemErrorText(errno) + ")");
    return pattern;
}

}  // namespace

TReadOnlySource::TReadOnlySource(const std::string& argument, std::unique_ptr<TTULMASettings> settings) {
    if (!IsDatabaseAddress(argument)) {
        dir_ = argument;
        OpenDataDirReadOnly(dir_, std::move(settings));
        return;
    }
    connection_ = std::make_unique<TPgConnection>(argument);
    snapshot_ = MakeSnapshotFolder();
    try {
        WriteDataSetFiles(*connection_, snapshot_);
        OpenDataDirReadOnly(snapshot_, std::move(settings));
    } catch (...) {
        ResetDatabase();
        std::error_code ignored;
        fs::remove_all(snapshot_, ignored);
        throw;
    }
}

TReadOnlySource::~TReadOnlySource() {
    if (snapshot_.empty()) return;
    ResetDatabase();
    std::error_code ignored;
    fs::remove_all(snapshot_, ignored);
}

TdmDatabase& TReadOnlySource::Database() { return GetDatabase(); }

}  // namespace tulma::admin
