/*
 * Collects the first account and crib descriptions from the options, runs the checks that need no
 * password, then asks for the password and creates the data. One creating function serves both
 * kinds of target: it is called directly for a directory, or handed to TNewDatabase::Write, which
 * runs it on a temporary folder and copies the result into the database.
 */
#include "u_admin_Init.h"

#include <filesystem>
#include <memory>

#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "store/postgresql/u_PgConnection.h"
#include "u_admin_NewDatabase.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Session.h"

namespace tulma::admin {

namespace fs = std::filesystem;

std::string TAdminInit::Summary() const { return "založí nová data výdejny (adresář nebo databázi) a prvního uživatele"; }

// The defaults quoted in this text are fixed words, while Run takes the real ones from
// TInitialData, so a change there has to be repeated here.
std::string TAdminInit::Usage() const {
    return "Použití: tulma-admin init ADRESÁŘ|DATABÁZE [--login JMÉNO] [--name JMÉNO] [--desc POPIS]\n"
           "                                 [--crib-desc POPIS] [--password-stdin]\n"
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
           "z nastavení settings/tulma.xml v pracovním adresáři, které čte i program TULMA.\n"
           "\n"
           "Místo ADRESÁŘE lze uvést prázdnou DATABÁZI PostgreSQL (popis připojení knihovny libpq\n"
           "začínající postgresql:, postgres: nebo service=; heslo do něj nepatří, libpq ho čte ze\n"
           "souboru ~/.pgpass nebo ze souboru služeb). Data se sestaví stejně jako pro adresář a do\n"
           "databáze se zapíšou v jedné transakci; databázi, která už něco obsahuje, příkaz odmítne\n"
           "dřív, než se zeptá na heslo.\n";
}

int TAdminInit::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {"login", "name", "desc", "crib-desc"}, {"password-stdin"});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const std::string& target = options.Positional().front();
    TInitialData data;
    // Each field is its own fallback, so an option that was not given leaves the default set by
    // TInitialData.
    data.Account.Login = options.ValueOr("login", data.Account.Login);
    data.Account.Name = options.ValueOr("name", data.Account.Name);
    data.Account.Description = options.ValueOr("desc", data.Account.Description);
    data.ToolCribDescription = options.ValueOr("crib-desc", data.ToolCribDescription);
    // Everything that can be refused is refused before the password is asked for.
    std::unique_ptr<TNewDatabase> database;
    // Constructing TNewDatabase connects and refuses a database that is not empty. The connection
    // stays open while the password is typed, and the pointer later tells which kind of target is
    // being written; it stays null for a directory.
    if (IsDatabaseAddress(target)) database = std::make_unique<TNewDatabase>(target);
    else CheckNewDataDirectory(target);
    CheckAccountFields(data.Account);
    // Loaded before the password prompt, so a failure to load the settings does not cost the user
    // a typed password.
    const std::unique_ptr<TTULMASettings> settings = ProgramSettings();
    const std::string password = ReadNewPassword(options.Has("password-stdin") ? TPasswordSource::StandardInput
                                                                                : TPasswordSource::Terminal);
    // Captures by reference, which holds because both uses below finish before Run returns. The
    // directory is a parameter because for a database it is a temporary path chosen by Write, not
    // the target.
    const auto create = [&](const fs::path& dir) { CreateDataDirectory(dir, data, password, *settings); };
    if (database) {
        database->Write(create);
        out << "Data výdejny byla založena v databázi " << database->Name() << ".\n";
    } else {
        create(target);
        out << "Data výdejny byla založena v adresáři " << target << ".\n";
    }
    // Reached only when creation did not throw; the login is read from data, so the default name
    // is shown when --login was not given.
    out << "Uživatel „" << data.Account.Login << "“ se může přihlásit zadaným heslem.\n";
    return 0;
}

}  // namespace tulma::admin
