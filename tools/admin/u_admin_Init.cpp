#include "u_admin_Init.h"

#include <system_error>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_StoragePlace.h"
#include "store/u_dmDatabase.h"
#include "u_admin_Files.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Rows.h"
#include "u_admin_Session.h"

namespace tulma::admin {
namespace {

namespace fs = std::filesystem;

// Units of measure: the default one counts pieces, so new articles may be piece-tracked from the start.
const std::vector<TRowValues> kUnits = {
    {{"uom_id", "1"}, {"uom_nm", "kusy"}, {"uom_abbr", "ks"}, {"uom_pieces", "T"}, {"uom_default", "T"}},
    {{"uom_id", "2"}, {"uom_nm", "metry"}, {"uom_abbr", "m"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "3"}, {"uom_nm", "kilogramy"}, {"uom_abbr", "kg"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "4"}, {"uom_nm", "litry"}, {"uom_abbr", "l"}, {"uom_pieces", "F"}, {"uom_default", "F"}},
    {{"uom_id", "5"}, {"uom_nm", "páry"}, {"uom_abbr", "pár"}, {"uom_pieces", "T"}, {"uom_default", "F"}},
    {{"uom_id", "6"}, {"uom_nm", "balení"}, {"uom_abbr", "bal"}, {"uom_pieces", "T"}, {"uom_default", "F"}},
};

// One subtype per voucher type; the one-digit prefixes keep the numbers of the types apart and leave five
// digits of sequence per year.
const std::vector<TRowValues> kVoucherSubtypes = {
    {{"vcst_id", "1"}, {"vcst_type", "P"}, {"vcst_nm", "Příjem materiálu"}, {"vcst_prefix", "1"}},
    {{"vcst_id", "2"}, {"vcst_type", "K"}, {"vcst_nm", "Krátkodobá výpůjčka"}, {"vcst_prefix", "2"}},
    {{"vcst_id", "3"}, {"vcst_type", "D"}, {"vcst_nm", "Dlouhodobá výpůjčka"}, {"vcst_prefix", "3"}},
    {{"vcst_id", "4"}, {"vcst_type", "S"}, {"vcst_nm", "Výdej do spotřeby"}, {"vcst_prefix", "4"}},
    {{"vcst_id", "5"}, {"vcst_type", "N"}, {"vcst_nm", "Vrácení materiálu"}, {"vcst_prefix", "5"}},
    {{"vcst_id", "6"}, {"vcst_type", "L"}, {"vcst_nm", "Likvidace"}, {"vcst_prefix", "6"}},
};

const std::vector<TRowValues> kRelationKinds = {
    {{"modl_id", "1"}, {"modl_nm", "Vrácení k výdeji"}},
};

bool IsEmptyDirectory(const fs::path& dir) {
    std::error_code error;
    return fs::is_directory(dir, error) && fs::directory_iterator(dir, error) == fs::directory_iterator();
}

// Removes what CreateDataDirectory made: the topmost folder it created with everything in it, else dir's
// content (the directory was empty before). Never raises.
void RemoveCreated(const fs::path& dir, const fs::path& topmostCreated) noexcept {
    std::error_code error;
    if (!topmostCreated.empty()) {
        fs::remove_all(topmostCreated, error);
        return;
    }
    for (fs::directory_iterator each(dir, error), end; !error && each != end; each.increment(error))
        fs::remove_all(each->path(), error);
}

}  // namespace

void CheckNewDataDirectory(const fs::path& dir) {
    std::error_code error;
    if (dir.empty()) throw Exception("Není uveden adresář s daty.");
    if (!fs::exists(dir, error)) return;
    if (!fs::is_directory(dir, error)) throw Exception("„" + dir.string() + "“ není adresář.");
    if (!IsEmptyDirectory(dir))
        throw Exception("Adresář " + dir.string() +
                        " není prázdný; nová data lze založit jen v prázdném nebo dosud neexistujícím adresáři.");
}

void FillInitialTables(const TInitialData& data, std::string_view password) {
    TdmDatabase& database = GetDatabase();
    AppendValues(database.mdToolcrib(),
                 {{"tocr_id", "1"}, {"tocr_no", "1"}, {"tocr_desc", data.ToolCribDescription}});
    AppendValues(database.mdStoragePlace(), {{"stpl_id", "1"},
                                             {"stpl_nm", TModel_StoragePlace::UnplacedName},
                                             {"stpl_desc", "Materiál bez určeného místa"},
                                             {"tocr_id", "1"}});
    AppendAllValues(database.mdUom(), kUnits);
    AppendAllValues(database.mdVoucherSubtype(), kVoucherSubtypes);
    AppendAllValues(database.mdModel(), kRelationKinds);
    AppendAccount(data.Account, password);
    // Tables that stay empty are written too: the directory then holds the complete set of table files.
    for (const auto& schema : TableSchemas()) TdmDatabase::MarkChanged(database.Table(schema.Id));
}

void CreateDataDirectory(const fs::path& dir, const TInitialData& data, std::string_view password) {
    CheckNewDataDirectory(dir);
    CheckAccountFields(data.Account);
    const fs::path topmostCreated = CreateDirectoryWithParents(dir);
    try {
        TAdminWriteSession session(dir, false);
        ChangeAndCommit([&] { FillInitialTables(data, password); });
    } catch (...) {
        RemoveCreated(dir, topmostCreated);
        throw;
    }
}

std::string TAdminInit::Summary() const { return "založí nový adresář s daty výdejny a prvního uživatele"; }

std::string TAdminInit::Usage() const {
    return "Použití: tulma-admin init ADRESÁŘ [--login JMÉNO] [--name JMÉNO] [--desc POPIS]\n"
           "                        [--crib-desc POPIS] [--password-stdin]\n"
           "\n"
           "Založí v ADRESÁŘI (neexistujícím nebo prázdném) nová data výdejny: všech 22 souborů\n"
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
    TInitialData data;
    data.Account.Login = options.ValueOr("login", data.Account.Login);
    data.Account.Name = options.ValueOr("name", data.Account.Name);
    data.Account.Description = options.ValueOr("desc", data.Account.Description);
    data.ToolCribDescription = options.ValueOr("crib-desc", data.ToolCribDescription);
    // Everything that can be refused is refused before the password is asked for.
    CheckNewDataDirectory(dir);
    CheckAccountFields(data.Account);
    const std::string password = ReadNewPassword(options.Has("password-stdin") ? TPasswordSource::StandardInput
                                                                                : TPasswordSource::Terminal);
    CreateDataDirectory(dir, data, password);
    out << "Data výdejny byla založena v adresáři " << dir.string() << ".\n"
        << "Uživatel „" << data.Account.Login << "“ se může přihlásit zadaným heslem.\n";
    return 0;
}

}  // namespace tulma::admin
