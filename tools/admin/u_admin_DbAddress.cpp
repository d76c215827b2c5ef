/*
 * Turns the address test into usage errors, so that a command can refuse swapped or unsuitable
 * arguments before it opens a connection or a directory.
 */
#include "u_admin_DbAddress.h"

#include "store/postgresql/u_PgConnection.h"
#include "u_admin_Command.h"

namespace tulma::admin {

void RequireDatabaseArgument(const std::string& argument) {
    if (!IsDatabaseAddress(argument))
        throw EAdminUsageError("„" + argument +
                               "“ není databáze; popis připojení začíná postgresql:, postgres: nebo service=.");
}

void RequireDirectoryArgument(const std::string& argument) {
    if (IsDatabaseAddress(argument)) throw EAdminUsageError("Místo adresáře s daty je uvedena databáze.");
}

// Makes the same test as RequireDirectoryArgument; only the message differs, pointing to the
// commands that do work with a database.
void RequireWritableDirectoryArgument(const std::string& argument) {
    if (IsDatabaseAddress(argument))
        throw EAdminUsageError("Tento příkaz pracuje jen s adresářem s daty; databázi zálohuje pg_dump nebo "
                               "„tulma-admin db-export“ a do prázdné databáze data zapíše „tulma-admin db-import“.");
}

}  // namespace tulma::admin
