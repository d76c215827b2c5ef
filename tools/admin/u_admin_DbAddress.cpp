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

void RequireWritableDirectoryArgument(const std::string& argument) {
    if (IsDatabaseAddress(argument))
        throw EAdminUsageError("Do databáze zatím zapisuje jen „tulma-admin db-import“; tento příkaz pracuje s "
                               "adresářem s daty (data z databáze do adresáře zapíše „tulma-admin db-export“).");
}

}  // namespace tulma::admin
