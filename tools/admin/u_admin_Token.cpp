/*
 * Reports on the running token of a data directory and removes one left behind. Run picks the
 * action, checks the directory and then goes one of two ways: status inspects the token and prints
 * RunningTokenReport, while remove lets RemoveStaleRunningToken decide and turns its verdict into
 * a message or, through Refusal, into an exception. Both texts show the token's path and, in some
 * cases, the command to type, built by the same helpers.
 */
#include "u_admin_Token.h"

#include <set>

#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "store/postgresql/u_PgConnection.h"
#include "u_admin_Options.h"

namespace tulma::admin {
namespace {

namespace fs = std::filesystem;

std::string TokenPath(const fs::path& dir) { return (dir / RunningTokenFileName).string(); }

// Gives the whole command in Czech quotes; for /data with force it reads „tulma-admin token remove
// --force /data“.
std::string RemoveCommand(const fs::path& dir, bool force) {
    return "„tulma-admin token remove " + std::string(force ? "--force " : "") + dir.string() + "“";
}

// Why a token that is left in place stays, as one sentence for the refusal.
std::string Refusal(const fs::path& dir, const TStaleTokenRemoval& removal) {
    const TRunningTokenState& state = removal.State;
    const std::string creator = state.CreatorText();
    const std::string head = "Příznak běhu programu " + TokenPath(dir) + " nelze odstranit: ";
    switch (removal.Verdict) {
        // No --force is suggested here, unlike in the three cases below: a held token is not
        // removed even with it.
        case TStaleTokenVerdict::Held:
            return head + "drží ho běžící program" + (creator.empty() ? "" : " (" + creator + ")") +
                   ". Nejdříve ho ukončete.";
        case TStaleTokenVerdict::OtherHost:
            return head + "vytvořil ho " + creator +
                   " a zda tam program ještě běží, odsud zjistit nelze. Pokud jste si jisti, že neběží, "
                   "použijte " + RemoveCommand(dir, true) + ".";
        case TStaleTokenVerdict::NoCreator:
            return head + "neuvádí, který program ho vytvořil (starší verze programu), takže nelze zjistit, "
                   "zda ještě běží. Pokud jste si jisti, že program TULMA nad těmito daty neběží, použijte " +
                   RemoveCommand(dir, true) + ".";
        case TStaleTokenVerdict::LockUnknown:
            return head + "souborový systém nedovoluje zjistit, zda ho drží běžící program (" + state.LockError +
                   "). Pokud jste si jisti, že program TULMA nad těmito daty neběží, použijte " +
                   RemoveCommand(dir, true) + ".";
        // Run answers these two itself and does not call Refusal for them; if one came here, the
        // text would end after the head with no reason given.
        case TStaleTokenVerdict::NoToken:
        case TStaleTokenVerdict::Removed:
            break;
    }
    return head;
}

void RequireDirectory(const fs::path& dir) {
    std::error_code error;
    if (!fs::is_directory(dir, error)) throw Exception("Adresář s daty nebyl nalezen: " + dir.string());
}

}  // namespace

// LockKnown plays no part: a token whose lock cannot be tested, and which is therefore not marked
// Held, counts as stale, as does an unheld one from another host.
bool IsStaleRunningToken(const TRunningTokenState& state) { return state.Exists && !state.Held; }

std::string RunningTokenReport(const fs::path& dir, const TRunningTokenState& state) {
    const std::string creator = state.CreatorText();
    std::string line = "Adresář používá jiný program, nebo zůstal po pádu: " + TokenPath(dir) + " (";
    // The order matters: a held lock settles the question, an untestable one leaves it open, and
    // only when the lock is known to be free does it count which host made the token.
    if (state.Held) {
        line += "drží ho běžící program" + (creator.empty() ? "" : ", " + creator);
    } else if (!state.LockKnown) {
        line += "zda ho drží běžící program, nelze zjistit: " + state.LockError;
    } else if (!creator.empty() && state.Host != ThisHostName()) {
        // A lock that looks free here does not prove that the program has ended on its own host,
        // so no removal command is offered.
        line += "vytvořil ho " + creator + "; na tomto počítači ho žádný program nedrží";
    } else {
        line += "žádný běžící program ho nedrží";
        if (!creator.empty()) line += ", vytvořil ho " + creator;
        // A token that names no creator is refused as NoCreator unless forced, so the command
        // shown carries --force exactly when creator is empty.
        line += "; odstraní ho " + RemoveCommand(dir, creator.empty());
    }
    return line + ")";
}

std::string TAdminToken::Summary() const {
    return "ukáže příznak běhu programu v adresáři s daty a odstraní příznak, který zůstal po pádu";
}

std::string TAdminToken::Usage() const {
    return "Použití: tulma-admin token status ADRESÁŘ\n"
           "        tulma-admin token remove ADRESÁŘ [--force]\n"
           "\n"
           "Příznak běhu programu (soubor tulma-running.tok v adresáři s daty) vytváří program TULMA\n"
           "i příkazy tulma-admin, které data mění, a po dobu běhu ho drží zamčený. Když program\n"
           "skončí nečekaně (pád, násilné ukončení, výpadek proudu), příznak zůstane a další spuštění\n"
           "odmítne: „Aplikace TULMA je již spuštěna.“\n"
           "\n"
           "  status  vypíše, zda příznak existuje, kdo ho vytvořil a zda ho drží běžící program\n"
           "  remove  odstraní příznak, který žádný běžící program nedrží; dokud ho nějaký drží,\n"
           "          odmítne a příznak ponechá\n"
           "\n"
           "  --force  odstraní příznak i tehdy, když nelze zjistit, zda jeho program ještě běží:\n"
           "           příznak vytvořil jiný počítač, starší verze programu, nebo souborový systém\n"
           "           neumí zámky. Příznak, který drží běžící program, neodstraní ani tato volba.\n"
           "\n"
           "Návratový kód je 0, když příznak není nebo byl odstraněn, a 1, když odstraněn nebyl.\n";
}

int TAdminToken::Run(const std::vector<std::string>& args, std::ostream& out) {
    if (args.empty()) throw EAdminUsageError("Není uvedena akce (status nebo remove).");
    const std::string& action = args.front();
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    if (action != "status" && action != "remove") throw EAdminUsageError("Neznámá akce „" + action + "“.");
    // --force is declared only for remove; status has nothing to force.
    TAdminOptions options(rest, {}, action == "remove" ? std::set<std::string>{"force"} : std::set<std::string>{});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const fs::path dir = options.Positional().front();
    // A desk on a database holds no token: its row among the working desks is what check lists, and the
    // next desk to connect removes the row a crashed desk left.
    if (IsDatabaseAddress(dir.string()))
        throw EAdminUsageError("Databáze nemá příznak běhu programu; pracující pracoviště vypíše „tulma-admin check“ "
                               "a řádek pracoviště, které skončilo havárií, odstraní příští připojené pracoviště.");
    // Without this a mistyped path could pass for a directory that has no token.
    RequireDirectory(dir);

    if (action == "status") {
        const TRunningTokenState state = InspectRunningToken(dir);
        if (!state.Exists) {
            out << "Příznak běhu programu v adresáři " << dir.string() << " není.\n";
        } else {
            out << RunningTokenReport(dir, state) << "\n";
        }
        // Status only reports, so it returns 0 for a left-over token too.
        return 0;
    }
    // No inspection comes first: the removal returns its verdict together with the state, and
    // Refusal words its reason from that same result.
    const TStaleTokenRemoval removal = RemoveStaleRunningToken(dir, options.Has("force"));
    switch (removal.Verdict) {
        case TStaleTokenVerdict::NoToken:
            out << "Příznak běhu programu v adresáři " << dir.string() << " není, není co odstranit.\n";
            return 0;
        case TStaleTokenVerdict::Removed:
            out << "Příznak běhu programu " << TokenPath(dir) << " byl odstraněn.\n";
            return 0;
        // Held, OtherHost, NoCreator and LockUnknown end here, with the token left in place.
        default:
            throw Exception(Refusal(dir, removal));
    }
}

}  // namespace tulma::admin
