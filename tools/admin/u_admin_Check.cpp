#include "u_admin_Check.h"

#include <filesystem>

#include "foundation/u_RunningToken.h"
#include "managers/u_StockInvariant.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_Duplicates.h"
#include "u_admin_IndexCheck.h"
#include "u_admin_Options.h"
#include "u_admin_References.h"
#include "u_admin_Token.h"

namespace tulma::admin {

std::vector<std::string> CheckDataStore(TdmDatabase& database) {
    std::vector<std::string> findings = FindBrokenReferences(database);
    for (auto* find : {&FindDuplicateKeys, &FindUnsearchableArticleNumbers, &FindIndexDisagreements}) {
        std::vector<std::string> more = find(database);
        findings.insert(findings.end(), more.begin(), more.end());
    }
    std::vector<std::string> stock = CheckStockInvariant();
    findings.insert(findings.end(), stock.begin(), stock.end());
    return findings;
}

std::string TAdminCheck::Summary() const { return "zkontroluje soudržnost dat výdejny (jen čte)"; }

std::string TAdminCheck::Usage() const {
    return "Použití: tulma-admin check ADRESÁŘ\n"
           "\n"
           "Načte data výdejny z ADRESÁŘE jen pro čtení (nic nezapíše, příznak běhu programu\n"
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
           "\n"
           "Návratový kód je 0, když je vše v pořádku, a 1, když byl nalezen nějaký problém.\n";
}

int TAdminCheck::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {}, {});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const std::filesystem::path dir = options.Positional().front();
    TdmDatabase& database = OpenDataDirReadOnly(dir);
    std::vector<std::string> findings = CheckDataStore(database);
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
    for (const auto& line : findings) out << line << '\n';
    if (findings.empty()) {
        out << "V pořádku: žádný problém nebyl nalezen.\n";
        return 0;
    }
    out << "Počet nalezených problémů: " << findings.size() << ".\n";
    return 1;
}

}  // namespace tulma::admin
