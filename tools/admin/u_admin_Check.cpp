#include "u_admin_Check.h"

#include <filesystem>

#include "foundation/u_RunningToken.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_StockInvariant.h"
#include "store/u_ChangeJournal.h"
#include "store/u_dmDatabase.h"
#include "store/postgresql/u_PgDesk.h"
#include "u_admin_DataDir.h"
#include "u_admin_DataSource.h"
#include "u_admin_Duplicates.h"
#include "u_admin_IndexCheck.h"
#include "u_admin_Options.h"
#include "u_admin_References.h"
#include "u_admin_Token.h"

namespace tulma::admin {

// The finders in the loop share one signature and run in the order listed, so the groups of lines
// keep a fixed order. A new finder of the same form needs only an entry in that list.
std::vector<std::string> CheckDataStore(TdmDatabase& database) {
    std::vector<std::string> findings = FindBrokenReferences(database);
    for (auto* find : {&FindDuplicateKeys, &FindUnsearchableArticleNumbers, &FindIndexDisagreements}) {
        std::vector<std::string> more = find(database);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    // Takes no database argument, unlike the finders above, so the parameter of this function does
    // not choose what it checks.
    std::vector<std::string> stock = CheckStockInvariant();
    findings.insert(findings.end(), stock.begin(), stock.end());
    return findings;
}

namespace {

// "1 potvrzená změna čeká", "3 potvrzené změny čekají", "5 potvrzených změn čeká".
std::string PendingCommitsText(uint64_t count) {
    return CzechCount(static_cast<long long>(count), "potvrzená změna čeká", "potvrzené změny čekají",
                      "potvrzených změn čeká");
}

// What a data directory tells beside its tables: a running token (stale: a finding) and the journal's
// pending commits (reported only).
void DescribeDirectory(const std::filesystem::path& dir, std::vector<std::string>& findings, std::ostream& out) {
    // A token in use belongs to a program working beside the check and is only reported; one that nobody
    // holds keeps every later start away, so it is a finding.
    try {
        const TRunningTokenState token = InspectRunningToken(dir);
        if (token.Exists) {
            const std::string line = RunningTokenReport(dir, token);
            if (IsStaleRunningToken(token)) {
                findings.insert(findings.begin(), line);
            } else {
                out << line << '\n';
            }
        }
    } catch (const Exception& error) {
        findings.insert(findings.begin(), error.Message());
    }
    // Commits waiting in the journal are part of the data checked above; they and a torn tail are the
    // normal state after a program that did not end cleanly, so they are reported, not counted.
    try {
        for (const auto& line : DescribeJournal(dir)) out << line << '\n';
    } catch (const Exception& error) {
        findings.insert(findings.begin(), error.Message());
    }
}

std::string DeskText(const TPgDeskRow& desk) {
    return "pracoviště č. " + std::to_string(desk.Id) + " (počítač " + desk.HostName + ", proces " +
           std::to_string(desk.ProcessId) + (desk.Login.empty() ? "" : ", přihlášen " + desk.Login) + ", od " +
           desk.StartedAt + ")";
}

// The desks working on a database: a connected desk is reported; a row whose connection is gone was left by
// a desk that ended without leaving (a crash, a cut network), the database's form of a stale token.
void DescribeDesks(TPgConnection& connection, std::vector<std::string>& findings, std::ostream& out) {
    for (const TPgDeskRow& desk : TPgDesk::WorkingDesks(connection)) {
        if (desk.Connected) {
            out << "Na databázi pracuje " << DeskText(desk) << ".\n";
        } else {
            findings.insert(findings.begin(),
                            "V seznamu pracujících pracovišť zůstalo " + DeskText(desk) +
                                ", jehož spojení s databází už neexistuje (pracoviště skončilo bez odhlášení); "
                                "řádek odstraní příští pracoviště, které se k databázi připojí.");
        }
    }
}

}  // namespace

// The two conditions are independent: a journal can give no line, either one, or both, with the
// waiting commits first.
std::vector<std::string> DescribeJournal(const std::filesystem::path& dir) {
    const TJournalContents journal = TChangeJournal::Read(dir);
    std::vector<std::string> lines;
    const std::string name = std::string("Deník změn ") + TChangeJournal::FileName + ": ";
    if (!journal.Records.empty())
        lines.push_back(name + PendingCommitsText(journal.Records.size()) +
                        " na zápis do souborů tabulek (kontrola je započítala, program je zapíše sám).");
    if (journal.TornTail)
        lines.push_back(name + "končí nedokončeným zápisem přerušeného běhu; ta změna nebyla potvrzena a při "
                               "příštím spuštění programu se zahodí.");
    return lines;
}

std::string TAdminCheck::Summary() const { return "zkontroluje soudržnost dat výdejny (jen čte)"; }

std::string TAdminCheck::Usage() const {
    return "Použití: tulma-admin check ADRESÁŘ|DATABÁZE\n"
           "\n"
           "Načte data výdejny z ADRESÁŘE (nebo z DATABÁZE PostgreSQL) jen pro čtení (nic nezapíše, příznak běhu programu\n"
           "nepřebírá) a vypíše po jednom řádku každý nalezený problém:\n"
           "  - odkazy na neexistující záznamy (skladová karta neexistujícího materiálu, doklad\n"
           "    neexistujícího podtypu, uložení na neexistujícím místě, položka neexistujícího košíku ...),\n"
           "    prázdné povinné odkazy, doklady s neznámým typem nebo s podtypem jiného typu;\n"
           "  - opakované identity a klíče (číslo dokladu, přihlašovací jméno, skladová karta ...),\n"
           "    výdejny bez skladového místa „Neumístěno“ nebo s více takovými místy;\n"
           "  - čísla materiálu, podle kterých materiál nelze najít (prázdná, s úvodními nulami ...),\n"
           "    a čísla materiálu opakovaná se stejnou hodnotou;\n"
           "  - nesoulad množství na skladových kartách, v uloženích, v košících a ve výpůjčkách;\n"
           "  - příznak běhu programu (tulma-running.tok), který žádný běžící program nedrží; příznak\n"
           "    běžícího programu jen oznámí (viz „tulma-admin token --help“).\n"
           "Oznámí také potvrzené změny v deníku změn (tulma-journal.bin), které ještě nejsou zapsány\n"
           "v souborech tabulek, a nedokončený zápis na jeho konci; obojí je po přerušeném běhu v pořádku.\n"
           "Deník změn, který k tabulkám nepatří (tabulky zálohy vrácené vedle novějšího deníku, deník\n"
           "z jiné kopie dat, deník vrácený po přenosu do tabulek), nepoužije a ohlásí jedním řádkem\n"
           "s postupem (viz „tulma-admin restore --help“).\n"
           "\n"
           "DATABÁZE je popis připojení knihovny libpq začínající postgresql:, postgres: nebo service=; data\n"
           "se čtou z jednoho uceleného stavu databáze. Místo příznaku běhu vypíše pracoviště, která na\n"
           "databázi pracují; řádek pracoviště, jehož spojení s databází už neexistuje (pracoviště\n"
           "skončilo havárií), je nalezený problém.\n"
           "\n"
           "Návratový kód je 0, když je vše v pořádku, a 1, když byl nalezen nějaký problém.\n";
}

int TAdminCheck::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {}, {});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    TReadOnlySource source(options.Positional().front());
    std::vector<std::string> findings = CheckDataStore(source.Database());
    if (source.Connection() != nullptr) DescribeDesks(*source.Connection(), findings, out);
    else DescribeDirectory(source.Dir(), findings, out);
    for (const auto& line : findings) out << line << '\n';
    if (findings.empty()) {
        out << "V pořádku: žádný problém nebyl nalezen.\n";
        return 0;
    }
    out << "Počet nalezených problémů: " << findings.size() << ".\n";
    return 1;
}

}  // namespace tulma::admin
