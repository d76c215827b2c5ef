/*
 * Loads the data named by one argument into the shared store; a database first becomes a temporary
 * folder of table files, so both kinds end in OpenDataDirReadOnly. A non-empty snapshot_ marks
 * that folder as this object's to remove.
 */
#include "u_admin_DataSource.h"

#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "store/postgresql/u_PgConnection.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_DbExport.h"
#include "u_admin_NewDatabase.h"

namespace tulma::admin {
namespace fs = std::filesystem;

TReadOnlySource::TReadOnlySource(const std::string& argument, std::unique_ptr<TTULMASettings> settings) {
    if (!IsDatabaseAddress(argument)) {
        dir_ = argument;
        OpenDataDirReadOnly(dir_, std::move(settings));
        return;
    }
    connection_ = std::make_unique<TPgConnection>(argument);
    snapshot_ = MakePrivateTempFolder("tulma-snapshot");
    try {
        WriteDataSetFiles(*connection_, snapshot_);
        OpenDataDirReadOnly(snapshot_, std::move(settings));
    } catch (...) {
        // A constructor that throws gets no destructor call, so the folder is removed here, after
        // the store that may have loaded from it is reset.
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
