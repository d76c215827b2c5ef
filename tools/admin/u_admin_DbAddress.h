// How tulma-admin tells a database from a data directory on its command line: an argument beginning with
// "postgresql:", "postgres:" or "service=" is a database (a libpq connection string or URI).
#pragma once

#include <string>

namespace tulma::admin {

// Raises EAdminUsageError unless argument names a database.
void RequireDatabaseArgument(const std::string& argument);
// Raises EAdminUsageError when argument names a database where a data directory is expected.
void RequireDirectoryArgument(const std::string& argument);
// Raises EAdminUsageError "Tento příkaz pracuje jen s adresářem s daty; ..." when argument names a database
// for a command that works on the files of a data directory (restore).
void RequireWritableDirectoryArgument(const std::string& argument);

}  // namespace tulma::admin
