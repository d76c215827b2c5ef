#include "u_admin_Session.h"

#include <sys/mman.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FileIo.h"
#include "foundation/u_RunningToken.h"
#include "foundation/u_Settings.h"
#include "foundation/u_XmlDocument.h"
#include "managers/u_mgr_Cart.h"
#include "store/u_dmDatabase.h"
#include "u_admin_DataDir.h"
#include "u_admin_Messages.h"

namespace tulma::admin {
namespace {

// An anonymous file in memory, closed with the object; the settings read it through its /proc path.
class TMemoryFile {
public:
    explicit TMemoryFile(const std::string& bytes) : fd_(::memfd_create("tulma-admin-settings", MFD_CLOEXEC)) {
        if (fd_ < 0 || WriteAllToDescriptor(fd_, bytes) != 0)
            throw Exception("Nastavení " + std::string(TTULMASettings::DefaultSettingsFile) + " nelze zpracovat.");
    }
    ~TMemoryFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    TMemoryFile(const TMemoryFile&) = delete;
    TMemoryFile& operator=(const TMemoryFile&) = delete;
    std::filesystem::path Path() const { return "/proc/self/fd/" + std::to_string(fd_); }

private:
    int fd_;
};

// The settings of file without its data-dir key, read by the settings' own rules.
std::unique_ptr<TTULMASettings> SettingsWithoutDataDir(const std::filesystem::path& file) {
    TXmlDocument original;
    // A missing, unreadable or malformed file is left to the settings themselves: they keep their defaults.
    if (!original.LoadFromFile(file) || !original.Root()) return std::make_unique<TTULMASettings>(file);
    TXmlDocument copy;
    TXmlElement root = copy.SetRootTag(original.Root().Tag());
    for (TXmlElement key = original.Root().FirstChild(); key; key = key.NextSibling())
        if (!key.HasTag("data-dir")) root.NewChild(key.Tag(), key.Content());
    TMemoryFile memory(copy.ToText());
    return std::make_unique<TTULMASettings>(memory.Path());
}

}  // namespace

void UseProgramSettingsFor(const std::filesystem::path& dir) {
    std::unique_ptr<TTULMASettings> settings;
    try {
        settings = SettingsWithoutDataDir(TTULMASettings::DefaultSettingsFile);
    } catch (const Exception& error) {
        throw Exception(std::string("Nelze načíst nastavení ") + TTULMASettings::DefaultSettingsFile + ": " +
                        OneLine(error.Message()));
    }
    settings->SetDataDir(dir.string());
    ResetSettings(std::move(settings));
}

TAdminWriteSession::TAdminWriteSession(const std::filesystem::path& dir, bool requireTables) : dir_(dir) {
    CheckDataDirectory(dir, requireTables);
    UseProgramSettingsFor(dir);
    CreateRunningToken(dir);
    try {
        ResetDatabase();
        TmgrCart::Instance().ForgetCurrentCart();
        GetDatabase().ReloadAll(TOpenMode::ReadWrite);
        if (!GetDatabase().IsLoaded()) throw Exception("Data výdejny se nepodařilo načíst: " + dir.string());
    } catch (...) {
        ResetDatabase();
        RemoveRunningToken(dir);
        throw;
    }
}

TAdminWriteSession::~TAdminWriteSession() {
    ResetDatabase();
    RemoveRunningToken(dir_);
}

TdmDatabase& TAdminWriteSession::Database() { return GetDatabase(); }

}  // namespace tulma::admin
