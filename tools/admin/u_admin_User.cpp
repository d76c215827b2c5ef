/*
 * Manages the accounts of a data directory or database: Run hands the arguments after the action
 * to one method. The methods that change data share a pattern: parse the options, read a password
 * first if one is needed, open a TAdminWriteSession, look the account up, then edit and commit
 * inside ChangeAndCommit. They work on the shared database the session has loaded, and an existing
 * account is edited through the current row of mdUserHist, so it must be located before the edit.
 * List opens its source read-only and prints aligned columns.
 */
#include "u_admin_User.h"

#include <algorithm>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TerminationSignals.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Parent.h"
#include "store/u_dmDatabase.h"
#include "managers/u_AccountRows.h"
#include "u_admin_DataDir.h"
#include "u_admin_DataSource.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Session.h"

namespace tulma::admin {
namespace {

const char* const kMissingDirAndLogin = "Není uveden adresář s daty a přihlašovací jméno.";

TPasswordSource PasswordSourceOf(const TAdminOptions& options) {
    return options.Has("password-stdin") ? TPasswordSource::StandardInput : TPasswordSource::Terminal;
}

std::string Quoted(const std::string& login) { return "„" + login + "“"; }

}  // namespace

std::string TAdminUser::Summary() const { return "přidá uživatele, změní heslo, zablokuje a odblokuje účet, vypíše účty"; }

std::string TAdminUser::Usage() const {
    return "Použití: tulma-admin user add ADRESÁŘ|DATABÁZE LOGIN --name JMÉNO [--desc POPIS] [--password-stdin]\n"
           "        tulma-admin user passwd ADRESÁŘ|DATABÁZE LOGIN [--password-stdin]\n"
           "        tulma-admin user lock ADRESÁŘ|DATABÁZE LOGIN\n"
           "        tulma-admin user unlock ADRESÁŘ|DATABÁZE LOGIN\n"
           "        tulma-admin user list ADRESÁŘ|DATABÁZE\n"
           "\n"
           "DATABÁZE je popis připojení knihovny libpq začínající postgresql:, postgres: nebo service=.\n"
           "\n"
           "  add     založí platný účet; přihlašovací jméno (nejvýše 10 znaků) nesmí mít jiný účet,\n"
           "          velikost písmen se rozlišuje\n"
           "  passwd  nastaví účtu nové heslo (i zablokovanému)\n"
           "  lock    zablokuje účet: přihlášení pak skončí hlášením „Uživatelský účet je zablokován!“\n"
           "  unlock  účet opět povolí\n"
           "  list    vypíše účty (přihlašovací jméno, stav, jméno, popis); otisky hesel nevypisuje\n"
           "\n"
           "Heslo (1 až 10 znaků) se zadává dvakrát na terminálu, nebo s volbou --password-stdin jako\n"
           "první řádek standardního vstupu; na příkazové řádce ho zadat nelze. Změny adresáře\n"
           "s daty se zapisují s převzatým příznakem běhu programu, takže za běhu programu TULMA nad\n"
           "stejnými daty skončí chybou. Změny databáze se uloží jednou transakcí jako změny\n"
           "pracoviště a pracoviště, která na databázi pracují, je převezmou samy.\n";
}

int TAdminUser::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) throw EAdminUsageError("Není uvedena akce (add, passwd, lock, unlock nebo list).");
    const std::string& action = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (action == "add") return Add(rest, out);
    if (action == "passwd") return Passwd(rest, out);
    // Locking and unlocking differ only in the value of user_valid they set.
    if (action == "lock") return SetValid(rest, false, out);
    if (action == "unlock") return SetValid(rest, true, out);
    if (action == "list") return List(rest, out);
    throw EAdminUsageError("Neznámá akce „" + action + "“.");
}

int TAdminUser::Add(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {"name", "desc"}, {"password-stdin"});
    options.RequirePositional(2, 2, kMissingDirAndLogin);
    if (!options.Value("name")) throw EAdminUsageError("Není uvedeno jméno uživatele (--name).");
    // Filled by position: login, name, description, the last one empty without --desc. The check
    // follows at once, so unacceptable fields are refused before anyone types a password.
    TAccountFields account{options.Positional()[1], *options.Value("name"), options.ValueOr("desc", "")};
    CheckAccountFields(account);
    // The password is read before the running token is taken: an interrupt at the prompt then leaves no
    // token behind.
    CheckWritableData(options.Positional()[0]);
    const std::string password = ReadNewPassword(PasswordSourceOf(options));

    TAdminWriteSession session(options.Positional()[0], true);
    // Looked up only now, since the session loads the tables and the login could have been added
    // elsewhere while the password was typed. Throwing here comes before any change.
    if (!AccountRows(account.Login).empty())
        throw Exception("Uživatel s přihlašovacím jménem " + Quoted(account.Login) + " již existuje.");
    // Ctrl-C or kill during the change ends the program only once the change is committed.
    const TTerminationDeferral commitFirst;
    ChangeAndCommit([&] { AppendAccount(account, password); });
    out << "Uživatel " << Quoted(account.Login) << " byl přidán.\n";
    return 0;
}

int TAdminUser::Passwd(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {}, {"password-stdin"});
    options.RequirePositional(2, 2, kMissingDirAndLogin);
    const std::string& login = options.Positional()[1];
    // As in Add: no token is held while the password is typed.
    CheckWritableData(options.Positional()[0]);
    const std::string password = ReadNewPassword(PasswordSourceOf(options));

    TAdminWriteSession session(options.Positional()[0], true);
    // The session loads the tables, so an unknown login shows up only here, after the password was
    // typed but still before any change.
    LocateSingleAccount(login);
    const TTerminationDeferral commitFirst;
    ChangeAndCommit([&] {
        // The stored form depends on the password settings, which opening the session has put in
        // place, so the session must come first. It is computed before the edit: if it throws, the
        // row is untouched.
        const std::string stored = CheckedStoredPassword(password);
        // EditCurrentRow writes to whichever row is current, so the account is located again right
        // before it instead of relying on the position found above.
        LocateSingleAccount(login);
        EditCurrentRow(GetDatabase().mdUserHist(),
                       [&](TMemTable& row) { row.FieldByName("user_pwd").SetAsString(stored); });
    });
    out << "Heslo uživatele " << Quoted(login) << " bylo změněno.\n";
    return 0;
}

int TAdminUser::SetValid(const std::vector<std::string>& args, bool valid, std::ostream& out) {
    TAdminOptions options(args, {}, {});
    options.RequirePositional(2, 2, kMissingDirAndLogin);
    const std::string& login = options.Positional()[1];

    TAdminWriteSession session(options.Positional()[0], true);
    // Makes the account's row current; the state test and the edit below both act on that row.
    LocateSingleAccount(login);
    TMemTable& accounts = GetDatabase().mdUserHist();
    // Nothing is edited when the account already has the wanted state, and repeating a lock or
    // unlock still returns 0.
    if (accounts.FieldByName("user_valid").AsBoolean() == valid) {
        out << "Účet " << Quoted(login) << (valid ? " již je povolen.\n" : " již je zablokován.\n");
        return 0;
    }
    const TTerminationDeferral commitFirst;
    ChangeAndCommit([&] {
        // user_valid is set as text: unlock writes T, lock writes F.
        EditCurrentRow(accounts, [&](TMemTable& row) { row.FieldByName("user_valid").SetAsString(valid ? "T" : "F"); });
    });
    out << "Účet " << Quoted(login) << (valid ? " byl povolen.\n" : " byl zablokován.\n");
    return 0;
}

int TAdminUser::List(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {}, {});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    TReadOnlySource source(options.Positional()[0]);
    TMemTable& accounts = source.Database().mdUserHist();

    struct TLine {
        std::string Login, State, Name, Description;
    };
    // The headings are the first line, so they take part in the widths: if the only login is
    // "jan", the column is still 8 wide, as "Uživatel" has 8 letters.
    std::vector<TLine> lines{{"Uživatel", "Stav", "Jméno", "Popis"}};
    // The stored passwords in user_pwd are not read here, so they cannot reach the output.
    for (accounts.First(); !accounts.Eof(); accounts.Next())
        lines.push_back({accounts.FieldByName("user_uid").AsString(),
                         accounts.FieldByName("user_valid").AsBoolean() ? "platný" : "zablokovaný",
                         accounts.FieldByName("user_nm").AsString(), accounts.FieldByName("user_desc").AsString()});
    int loginWidth = 0, stateWidth = 0, nameWidth = 0;
    // Widths count characters, not bytes: "Jméno" has 5 characters but 6 bytes in UTF-8, and byte
    // counts would push the columns out of line.
    for (const auto& line : lines) {
        loginWidth = std::max(loginWidth, Utf8Length(line.Login));
        stateWidth = std::max(stateWidth, Utf8Length(line.State));
        nameWidth = std::max(nameWidth, Utf8Length(line.Name));
    }
    for (const auto& line : lines) {
        // The description comes last and is not padded. When it is empty, the name's padding and
        // the gap would trail: "Jan" in a column of 5 leaves 4 blanks, which the loop below
        // strips.
        std::string text = PadRight(line.Login, loginWidth) + "  " + PadRight(line.State, stateWidth) + "  " +
                           PadRight(line.Name, nameWidth) + "  " + line.Description;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        out << text << '\n';
    }
    return 0;
}

}  // namespace tulma::admin
