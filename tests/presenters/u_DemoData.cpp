/*
 * Gives each test its own copy of a small demonstration database. The tables are generated once
 * per process into a temporary folder, and every fixture copies them into its own data directory,
 * so changes made by one test do not reach the next. The constructor first restores settings and
 * clock, then copies the files, and reloads last.
 */
#include "u_DemoData.h"

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_ToolCrib.h"
#include "store/u_TableSchema.h"
#include "managers/u_DataDirSetup.h"

namespace tulma::testsupport {

namespace fs = std::filesystem;

namespace {

// The folder holding the demonstration's table files, built on the first call and removed at exit.
const fs::path& DemoTables() {
    struct TBuilt {
        fs::path Root;
        fs::path Data;
        TBuilt() {
            // mkdtemp writes the final name over the X characters, so it needs a writable string,
            // which then holds the real path.
            std::string pattern = (fs::temp_directory_path() / "tulma-demo-cache-XXXXXX").string();
            if (::mkdtemp(pattern.data()) == nullptr) throw Exception("Nelze vytvořit dočasný adresář " + pattern);
            Root = pattern;
            Data = Root / "data";
            CreateDemoDirectory(Data, TDemoSize::Small, kDemoLogin, kDemoPassword,
                                TTULMASettings(std::filesystem::path()));
        }
        ~TBuilt() {
            // The error_code overload reports a failed removal without throwing, which a
            // destructor must not do.
            std::error_code error;
            fs::remove_all(Root, error);
        }
    };
    static const TBuilt built;
    return built.Data;
}

}  // namespace

TDemoDatabase::TDemoDatabase() {
    const fs::path& tables = DemoTables();
    // Building the demonstration points the settings, the data store and the clock elsewhere; the test's
    // own ones come back here.
    auto settings = std::make_unique<TTULMASettings>(TempDir() / "settings" / "tulma.xml");
    settings->SetDataDir(DataDir().string());
    ResetSettings(std::move(settings));
    dmCommon().SetTimeSource([this] { return Now(); });
    dmCommon().SetFollowsTimeSource(true);
    for (const auto& schema : TableSchemas()) fs::copy_file(tables / schema.FileName, DataDir() / schema.FileName);
    // The current cart is remembered by a shared manager, so one left from another database is
    // dropped before the new data is loaded.
    TmgrCart::Instance().ForgetCurrentCart();
    ReloadDatabase();
}

TDemoDatabase::~TDemoDatabase() { TmgrCart::Instance().ForgetCurrentCart(); }

void TDemoDatabase::LoginDemo() { TmgrLogin::Instance().Login(kDemoLogin, kDemoPassword); }

int32_t TDemoDatabase::ToolCribId() {
    auto cribs = TmgrToolCrib::Instance().List();
    // No row is selected beforehand, so the crib is the one the fresh list stands on; an empty
    // list gives -1.
    auto crib = TmgrToolCrib::Instance().ReadRow(*cribs);
    return crib ? crib->Id : -1;
}

}  // namespace tulma::testsupport
