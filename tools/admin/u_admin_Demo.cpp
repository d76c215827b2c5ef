/*
 * Creates the demonstration data through one lambda that fills a given folder. For a directory it
 * runs on the target itself; for a database it is handed to TNewDatabase::Write, so both kinds
 * share the same builder. Options, account and target are dealt with before a password is read, so
 * a wrong command line fails without waiting for standard input. The closing message uses the
 * counts that the lambda stored.
 */
#include "u_admin_Demo.h"

#include <filesystem>
#include <memory>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "store/postgresql/u_PgConnection.h"
#include "u_admin_NewDatabase.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Session.h"

namespace tulma::admin {

namespace fs = std::filesystem;

std::string TAdminDemo::Summary() const { return "založí ukázková data výdejny (adresář nebo databázi)"; }

std::string TAdminDemo::Usage() const {
    return "Použití: tulma-admin demo ADRESÁŘ|DATABÁZE [--size S|M] [--login JMÉNO] [--password-stdin]\n"
           "\n"
           "Založí v ADRESÁŘI (neexistujícím nebo prázdném) data výdejny jako příkaz init a naplní\n"
           "je ukázkovou výdejnou: materiál hromadně i kusově evidovaný (nářadí s revizemi, ochranné\n"
           "pomůcky s expirací), pracovníky v organizačních jednotkách, skladová místa a historii\n"
           "příjmů, výdejů, výpůjček, vrácení a likvidací za minulé roky; část výpůjček zůstává\n"
           "venku a některé jsou po termínu.\n"
           "\n"
           "  --size S|M        velikost: S (výchozí) dva roky a menší katalog, M tři roky a celý katalog\n"
           "  --login JMÉNO     přihlašovací jméno ukázkového účtu (výchozí demo)\n"
           "  --password-stdin  heslo ukázkového účtu se čte ze standardního vstupu (výchozí demo)\n"
           "\n"
           "Místo ADRESÁŘE lze uvést prázdnou DATABÁZI PostgreSQL (popis připojení začínající\n"
           "postgresql:, postgres: nebo service=): ukázková data se sestaví stejně jako pro adresář\n"
           "a do databáze se zapíšou v jedné transakci. Databázi, která už něco obsahuje, odmítne.\n";
}

int TAdminDemo::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {"size", "login"}, {"password-stdin"});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const std::string sizeText = options.ValueOr("size", "S");
    // The comparison is exact, so a lower-case "s" is refused. Past this line the size is S or M,
    // which lets the lambda treat anything but M as small.
    if (sizeText != "S" && sizeText != "M") throw EAdminUsageError("Velikost musí být S nebo M.");
    const std::string& target = options.Positional().front();
    TAccountFields account{options.ValueOr("login", kDemoLogin), "Ukázkový uživatel", ""};
    CheckAccountFields(account);
    // Stays null for a directory; the later tests of this pointer choose both the way of writing
    // and the wording of the message.
    std::unique_ptr<TNewDatabase> database;
    if (IsDatabaseAddress(target)) database = std::make_unique<TNewDatabase>(target);
    else CheckNewDataDirectory(target);
    const std::unique_ptr<TTULMASettings> settings = ProgramSettings();
    const bool ownPassword = options.Has("password-stdin");
    const std::string password = ownPassword ? ReadNewPassword(TPasswordSource::StandardInput) : kDemoPassword;

    // Declared outside the lambda, which fills it by reference; its counts mean something only
    // once the lambda has run.
    TDemoResult result;
    const auto create = [&](const fs::path& dir) {
        result = CreateDemoDirectory(dir, sizeText == "M" ? TDemoSize::Medium : TDemoSize::Small, account.Login,
                                     password, *settings);
    };
    // Either branch throws on failure, so the success message below is not reached with data half
    // made.
    if (database) database->Write(create);
    else create(target);
    out << "Ukázková data výdejny byla založena "
        << (database ? "v databázi " + database->Name() : "v adresáři " + target) << " (dokladů: " << result.Vouchers
        << ", výpůjček venku: " << result.OpenLoans << ").\n";
    out << "Přihlášení: uživatel „" << account.Login << "“";
    // Only the well-known demonstration password is ever printed.
    if (!ownPassword) out << ", heslo „" << kDemoPassword << "“";
    out << ".\n";
    return 0;
}

}  // namespace tulma::admin
