/*
 * Replaces the tables of a data directory with those of a backup folder. Run checks both folders,
 * takes the target's running token, loads the backup read-only into the shared database and writes
 * that copy into the target, moving the target's journal away from within the write's callback. It
 * then drops the copy and loads the target to see that it reads. The shared database is reset
 * between the two loads and on failure, and the token is held from before the first load until the
 * end.
 */
#include "u_admin_Restore.h"

#include <time.h>

#include <cerrno>
#include <cstdio>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_DataDirSetup.h"
#include "store/u_ChangeJournal.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_DbAddress.h"
#include "u_admin_Options.h"

namespace tulma::admin {
namespace fs = std::filesystem;

namespace {

std::string LocalStamp() {
    const time_t now = ::time(nullptr);
    struct tm local {};
    ::localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d-%H%M%S", &local);
    return text;
}

// symlink_status looks at the link itself, so a name held by a dangling link counts as taken too.
bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(fs::symlink_status(path, error));
}

}  // namespace

fs::path SetAsideJournalPath(const fs::path& dir, const std::string& stamp) {
    const std::string stem = std::string(TChangeJournal::FileName) + "." + stamp;
    fs::path path = dir / (stem + ".odlozeno");
    // rename would silently replace an existing file, so the first free name is sought: restores
    // with the same stamp get <stem>.odlozeno, then <stem>-2.odlozeno, then <stem>-3.odlozeno.
    for (int n = 2; Exists(path); ++n) path = dir / (stem + "-" + std::to_string(n) + ".odlozeno");
    return path;
}

std::string TAdminRestore::Summary() const { return "obnoví data výdejny ze zálohy (deník změn odloží)"; }

std::string TAdminRestore::Usage() const {
    return "Použití: tulma-admin restore ZÁLOHA ADRESÁŘ\n"
           "\n"
           "Vrátí data výdejny v ADRESÁŘI do stavu zálohy ZÁLOHA. ZÁLOHA je jedna složka zálohy,\n"
           "kterou program dělá při každém spuštění: backup/latest (poslední spuštění),\n"
           "backup/daily/RRRR-MM-DD, backup/weekly/RRRR-MM-DD nebo backup/monthly/RRRR-MM-DD.\n"
           "Cesty uvádějte celé (např. /home/vydejna/tulma/backup/latest a /home/vydejna/tulma/data),\n"
           "nebo relativně k adresáři, ze kterého příkaz spouštíte.\n"
           "\n"
           "Postup:\n"
           "  1. zálohu načte jen pro čtení a ověří, že se celá načte (v záloze nic nezmění);\n"
           "  2. převezme příznak běhu programu (tulma-running.tok) v ADRESÁŘI, takže odmítne\n"
           "     pracovat, dokud nad ADRESÁŘEM běží program TULMA nebo jiný příkaz tulma-admin;\n"
           "  3. zapíše všechny tabulky zálohy do ADRESÁŘE najednou a bezpečně při výpadku: platí\n"
           "     buď všechny dosavadní soubory, nebo všechny obnovené, nikdy směs;\n"
           "  4. deník změn ADRESÁŘE (tulma-journal.bin) odloží pod jménem\n"
           "     tulma-journal.bin.RRRR-MM-DD-hhmmss.odlozeno: změny zapsané po záloze se do obnovených\n"
           "     dat nepromítnou (odložený soubor smažte, až je nebudete potřebovat);\n"
           "  5. ADRESÁŘ načte jen pro čtení, aby ověřil, že se obnovená data načtou.\n"
           "ADRESÁŘ, který neexistuje, založí. Práva a skupina přepsaných souborů zůstanou.\n"
           "\n"
           "Návratový kód je 0 po úspěšné obnově, jinak 1 (data v ADRESÁŘI pak zůstanou, jak byla).\n";
}

int TAdminRestore::Run(const std::vector<std::string>& args, std::ostream& out) {
    TAdminOptions options(args, {}, {});
    options.RequirePositional(2, 2, "Není uvedena složka zálohy a adresář s daty.");
    const fs::path backup = options.Positional()[0];
    const fs::path dir = options.Positional()[1];
    RequireWritableDirectoryArgument(dir.string());
    // The backup is checked before the target is created, so a mistyped backup path leaves no new
    // folder behind.
    CheckDataDirectory(backup, true);
    std::error_code error;
    if (!fs::exists(dir, error)) {
        if (int failure = MakeFolders(dir))
            throw Exception("Adresář " + dir.string() + " nelze vytvořit: " + SystemErrorText(failure) + ".");
    }
    CheckDataDirectory(dir, false);
    // Compares the folders themselves, not the spelling of their paths, so a link or a relative
    // path to the same place is caught. Both must exist for that, which is why it follows the
    // creation.
    if (fs::equivalent(backup, dir, error))
        throw Exception("Záloha a adresář s daty jsou tentýž adresář " + dir.string() + ".");

    // Stays outside the try: when another program holds the token this throws, and the catch block
    // would otherwise go on to remove a token that belongs to that program.
    CreateRunningToken(dir);
    fs::path setAside;
    try {
        ResetDatabase();
        TdmDatabase& database = GetDatabase();
        database.ReloadAll(backup, TOpenMode::ReadOnly);
        // Counted now because the reset after the write drops the tables read from the backup.
        const int vouchers = database.mdVoucher().RecordCount();
        // The journal goes aside only once every restored file is in place: a cut-off restore leaves the
        // directory as it was, or restored with the journal still there, which no load applies to the
        // restored tables (they name a journal of their own).
        database.WriteCopyTo(dir, [&](uint64_t) {
            // Without a journal setAside stays empty, and the closing message then says nothing
            // about one.
            if (!Exists(dir / TChangeJournal::FileName)) return;
            setAside = SetAsideJournalPath(dir, LocalStamp());
            if (::rename((dir / TChangeJournal::FileName).c_str(), setAside.c_str()) != 0)
                RaiseFileSaveError(setAside, errno);
            SyncDirectory(dir);
        });
        // The tables in memory still come from the backup; only a fresh load from dir shows what
        // was written there.
        ResetDatabase();
        GetDatabase().ReloadAll(dir, TOpenMode::ReadOnly);
        ResetDatabase();
        out << "Data v adresáři " << dir.string() << " jsou obnovena ze zálohy " << backup.string() << " ("
            << CzechCount(vouchers, "doklad", "doklady", "dokladů") << ").\n";
        if (!setAside.empty())
            out << "Deník změn adresáře je odložen jako " << setAside.string()
                << "; jeho změny v obnovených datech nejsou.\n";
    } catch (...) {
        // The tables are dropped while the token is still held; then the token goes and the error
        // travels on.
        ResetDatabase();
        RemoveRunningToken(dir);
        throw;
    }
    RemoveRunningToken(dir);
    return 0;
}

}  // namespace tulma::admin
