#include "u_admin_Init.h"

#include <filesystem>

#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "u_admin_DbAddress.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Session.h"

namespace tulma::admin {

namespace fs = std::filesystem;

std::string TAdminInit::Summary() const { return "založí nový adresář s daty výdejny a prvního uživatele"; }

std::string TAdminInit::Usage() const {
    return "Použití: tulma-admin init ADRESÁŘ [--login JMÉNO] [--name JMÉNO] [--desc POPIS]\n"
           "                        [--crib-desc POPIS] [--password-stdin]\n"
           "\n"
           "Založí v ADRESÁŘI (neexistujícím nebo prázdném) nová data výdejny: všech 23 souborů\n"
           "tabulek s výdejnou číslo 1, jejím systémovým místem „Neumístěno“, měrnými jednotkami\n"
           "(ks, m, kg, l, pár, bal; výchozí je ks), podtypem dokladu ke každému typu dokladu\n"
           "(předčíslí 1 až 6) a prvním uživatelským účtem.\n"
           "\n"
           "  --login JMÉNO      přihlašovací jméno prvního uživatele (nejvýše 10 znaků; výchozí admin)\n"
           "  --name JMÉNO       jméno uživatele (výchozí „Správce systému“)\n"
           "  --desc POPIS       popis uživatele\n"
           "  --crib-desc POPIS  popis výdejny (výchozí „Hlavní výdejna“)\n"
           "  --password-stdin   heslo se čte jako první řádek standardního vstupu\n"
           "\n"
           "Bez --password-stdin se heslo zadává dvakrát na terminálu (nezobrazuje se). Na příkazové\n"
           "řádce heslo zadat nelze. Heslo má 1 až 10 znaků. Hesla se ověřují parametry otisku\n"
           "z nastavení settings/tulma.xml v pracovním adresáři, které čte i program TULMA.\n";
}

int TAdminInit::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {"login", "name", "desc", "crib-desc"}, {"password-stdin"});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const fs::path dir = options.Positional().front();
    RequireWritableDirectoryArgument(dir.string());
    TInitialData data;
    data.Account.Login = options.ValueOr("login", data.Account.Login);
    data.Account.Name = options.ValueOr("name", data.Account.Name);
    data.Account.Description = options.ValueOr("desc", data.Account.Description);
    data.ToolCribDescription = options.ValueOr("crib-desc", data.ToolCribDescription);
    // Everything that can be refused is refused before the password is asked for.
    CheckNewDataDirectory(dir);
    CheckAccountFields(data.Account);
    ProgramSettings();
    const std::string password = ReadNewPassword(options.Has("password-stdin") ? TPasswordSource::StandardInput
                                                                                : TPasswordSource::Terminal);
    CreateDataDirectory(dir, data, password, *ProgramSettings());
    out << "Data výdejny byla založena v adresáři " << dir.string() << ".\n"
        << "Uživatel „" << data.Account.Login << "“ se může přihlásit zadaným heslem.\n";
    return 0;
}

}  // namespace tulma::admin
