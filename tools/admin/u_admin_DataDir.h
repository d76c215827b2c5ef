// Opening a data directory for the commands that only look at it, and finding a table by the names a
// user types for it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/u_Settings.h"
#include <string_view>

#include "store/u_TableSchema.h"

namespace tulma {
class TdmDatabase;
}

namespace tulma::admin {

// Raises Exception "Adresář s daty nebyl nalezen: <dir>" when dir is not a directory,
// DataDirAccessDenied when the user may not enter or list it, and, when requireTables is set, "Adresář
// <dir> neobsahuje data výdejny; ..." when it holds no data (HoldsTableFiles).
void CheckDataDirectory(const std::filesystem::path& dir, bool requireTables);
// "Do adresáře dat <dir> nemáte přístup (<reason>). ...": the folder exists, the user lacks the right.
std::string DataDirAccessDenied(const std::filesystem::path& dir, int error);
// 0 when the user may list and enter dir, else the errno of the refusal.
int DataDirAccessError(const std::filesystem::path& dir);

// Loads every table of dir into the data store read-only: no running token, no backup, no settings file
// read or written, no recovery of an unfinished commit (its committed state is read as recovery would
// leave it), and nothing can be stored. Raises as CheckDataDirectory(dir, true) for a directory that is no
// data directory, and the store's load error for a file it cannot read. settings (none: the defaults, from
// no file) are the settings the store runs with, their data directory set to dir; never written back.
TdmDatabase& OpenDataDirReadOnly(const std::filesystem::path& dir, std::unique_ptr<TTULMASettings> settings = nullptr);

// The table whose file name without ".xml" ("Article", "UOM") or table name ("mdArticle") equals name
// without regard to letter case; nullptr when there is none.
const TTableSchema* FindTableSchema(std::string_view name);

}  // namespace tulma::admin
