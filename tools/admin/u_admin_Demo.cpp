#include "u_admin_Demo.h"

#include <stdlib.h>

#include <system_error>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_RunningToken.h"
#include "store/u_TableSchema.h"
#include "u_admin_Files.h"
#include "u_admin_Init.h"
#include "u_admin_Messages.h"
#include "u_admin_Options.h"
#include "u_admin_Password.h"
#include "u_admin_Session.h"

namespace tulma::admin {
namespace {

namespace fs = std::filesystem;

// A new private folder for building, removed with the object.
class TScratchFolder {
public:
    // In memory (/dev/shm) when the system offers it, else in the temporary folder.
    TScratchFolder() {
        std::error_code error;
        for (const fs::path& base : {fs::path("/dev/shm"), fs::temp_directory_path(error)}) {
            std::string pattern = (base / "tulma-demo-XXXXXX").string();
            if (!base.empty() && ::mkdtemp(pattern.data()) != nullptr) {
                path_ = pattern;
                return;
            }
        }
        throw Exception("Nelze vytvořit pracovní adresář pro sestavení ukázkových dat.");
    }
    ~TScratchFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    TScratchFolder(const TScratchFolder&) = delete;
    TScratchFolder& operator=(const TScratchFolder&) = delete;
    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Flushes dir's entries and, up to the topmost folder made for it, each new folder's entry in its parent.
void SyncFolders(const fs::path& dir, const fs::path& topmostCreated) {
    SyncToDisk(dir);
    if (topmostCreated.empty()) return;
    for (fs::path folder = dir;; folder = folder.parent_path()) {
        SyncToDisk(folder.has_parent_path() ? folder.parent_path() : fs::path("."));
        if (folder == topmostCreated || !folder.has_parent_path()) return;
    }
}

// Copies the table files of built into dir (new or empty) under dir's running token and flushes them to
// disk; removes what it created when anything fails, the token only when it was this run's.
void PublishTableFiles(const fs::path& built, const fs::path& dir) {
    CheckNewDataDirectory(dir);
    const fs::path topmostCreated = CreateDirectoryWithParents(dir);
    bool tokenCreated = false;
    std::vector<fs::path> copied;
    try {
        CreateRunningToken(dir);
        tokenCreated = true;
        for (const auto& schema : TableSchemas()) {
            const fs::path target = dir / schema.FileName;
            std::error_code error;
            fs::copy_file(built / schema.FileName, target, error);
            // A copy that failed halfway leaves its part behind; a file that was there already is not ours.
            if (error != std::errc::file_exists) copied.push_back(target);
            if (error) throw Exception(FileFailure("Soubor nelze zapsat", target.string(), error));
            SyncToDisk(target);
        }
        SyncFolders(dir, topmostCreated);
        RemoveRunningToken(dir);
    } catch (...) {
        std::error_code error;
        if (!topmostCreated.empty()) {
            fs::remove_all(topmostCreated, error);
        } else {
            for (const auto& file : copied) fs::remove(file, error);
            if (tokenCreated) RemoveRunningToken(dir);
        }
        throw;
    }
}

}  // namespace

TDemoResult CreateDemoDirectory(const fs::path& dir, TDemoSize size, const std::string& login,
                                const std::string& password) {
    CheckNewDataDirectory(dir);
    TScratchFolder scratch;
    const fs::path built = scratch.Path() / "data";
    TInitialData data;
    data.Account = {login, "Ukázkový uživatel", "účet ukázkových dat"};
    CreateDataDirectory(built, data, password);
    TDemoResult result;
    {
        TAdminWriteSession session(built, true);
        TDemoBuilder builder(DemoPlanOf(size), TDateTime::SystemNow());
        builder.Build(login, password);
        result.Vouchers = builder.VoucherCount();
        result.OpenLoans = builder.OpenLoanCount();
    }
    PublishTableFiles(built, dir);
    return result;
}

std::string TAdminDemo::Summary() const { return "založí adresář s ukázkovými daty výdejny"; }

std::string TAdminDemo::Usage() const {
    return "Použití: tulma-admin demo ADRESÁŘ [--size S|M] [--login JMÉNO] [--password-stdin]\n"
           "\n"
           "Založí v ADRESÁŘI (neexistujícím nebo prázdném) data výdejny jako příkaz init a naplní\n"
           "je ukázkovou výdejnou: materiál hromadně i kusově evidovaný (nářadí s revizemi, ochranné\n"
           "pomůcky s expirací), pracovníky v organizačních jednotkách, skladová místa a historii\n"
           "příjmů, výdejů, výpůjček, vrácení a likvidací za minulé roky; část výpůjček zůstává\n"
           "venku a některé jsou po termínu.\n"
           "\n"
           "  --size S|M        velikost: S (výchozí) dva roky a menší katalog, M tři roky a celý katalog\n"
           "  --login JMÉNO     přihlašovací jméno ukázkového účtu (výchozí demo)\n"
           "  --password-stdin  heslo ukázkového účtu se čte ze standardního vstupu (výchozí demo)\n";
}

int TAdminDemo::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {"size", "login"}, {"password-stdin"});
    options.RequirePositional(1, 1, "Není uveden adresář s daty.");
    const std::string sizeText = options.ValueOr("size", "S");
    if (sizeText != "S" && sizeText != "M") throw EAdminUsageError("Velikost musí být S nebo M.");
    const fs::path dir = options.Positional().front();
    TAdminAccount account{options.ValueOr("login", kDemoLogin), "Ukázkový uživatel", ""};
    CheckAccountFields(account);
    CheckNewDataDirectory(dir);
    const bool ownPassword = options.Has("password-stdin");
    const std::string password = ownPassword ? ReadNewPassword(TPasswordSource::StandardInput) : kDemoPassword;

    const TDemoResult result =
        CreateDemoDirectory(dir, sizeText == "M" ? TDemoSize::Medium : TDemoSize::Small, account.Login, password);
    out << "Ukázková data výdejny byla založena v adresáři " << dir.string() << " (dokladů: " << result.Vouchers
        << ", výpůjček venku: " << result.OpenLoans << ").\n";
    out << "Přihlášení: uživatel „" << account.Login << "“";
    // Only the well-known demonstration password is ever printed.
    if (!ownPassword) out << ", heslo „" << kDemoPassword << "“";
    out << ".\n";
    return 0;
}

}  // namespace tulma::admin
