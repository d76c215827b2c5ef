// tulma-screenshots: renders the login dialog, the main window, the catalog and storage screens and the
// print preview of a report over a fresh demonstration tool crib on the offscreen platform into PNG files
// (by default docs/screenshots), for the README and the manual.
#include <stdlib.h>

#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTextStream>
#include <filesystem>
#include <iostream>
#include <utility>
#include <memory>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FormatSettings.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "managers/u_mgr_Login.h"
#include "reports/framework/u_VELDReport.h"
#include "reports/framework/u_frm_Preview.h"
#include "reports/printed/u_PageEnginePreview.h"
#include "reports/printed/u_rp_Registration.h"
#include "screens/kit/u_Application.h"
#include "screens/kit/u_Pictures.h"
#include "screens/kit/u_ScreenRegistry.h"
#include "screens/main/u_frm_Login.h"
#include "screens/main/u_frm_Main.h"
#include "store/u_dmDatabase.h"

namespace fs = std::filesystem;
using namespace tulma;

namespace {

// A private folder removed at the end.
struct TScratch {
    fs::path Path;
    TScratch() {
        // mkdtemp replaces the six X characters in place, so the string must be writable, and
        // afterwards it holds the name of the folder created.
        std::string pattern = (fs::temp_directory_path() / "tulma-screenshots-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) throw Exception("Nelze vytvořit dočasný adresář " + pattern);
        Path = pattern;
    }
    ~TScratch() {
        std::error_code error;
        // The error_code overload keeps the destructor from throwing, which matters when it runs
        // while another exception is on its way. A folder that cannot be removed is left behind
        // silently.
        fs::remove_all(Path, error);
    }
};

// Handles the pending events first, so that layout and painting caused by show, resize or opening
// a screen are done before the picture is taken. The file name's extension decides the image
// format.
void Save(QWidget& widget, const QDir& folder, const char* name) {
    QApplication::processEvents();
    const QString file = folder.filePath(QString::fromLatin1(name));
    if (!widget.grab().save(file)) throw Exception("Nelze zapsat " + file.toStdString());
    std::cout << file.toStdString() << "\n";
}

// Order matters: the demo data is created, the new settings are pointed at it, and only then is
// the database reset and loaded. The settings file also lies in the scratch folder, so the user's
// own settings are neither read nor changed.
void LoadDemo(const fs::path& scratch) {
    const fs::path data = scratch / "data";
    CreateDemoDirectory(data, TDemoSize::Small, kDemoLogin, kDemoPassword, TTULMASettings(std::filesystem::path()));
    auto settings = std::make_unique<TTULMASettings>(scratch / "settings" / "tulma.xml");
    settings->SetDataDir(data.string());
    ResetSettings(std::move(settings));
    ResetDatabase();
    GetDatabase().ReloadAll(TOpenMode::ReadOnly);
}

// Stands in for the preview window's registration: shows the report's pages in a preview window of the
// given size and saves it, instead of waiting for the clerk.
class TPreviewShot : public TPreviewInterface {
public:
    // Only the pointer to name is kept, so the text must outlive this object; a string literal
    // does.
    TPreviewShot(QDir folder, const char* name) : folder_(std::move(folder)), name_(name) {}
    void Show(std::unique_ptr<TPageStore> store) override { ShowModal(*store); }
    void ShowModal(const TPageStore& store) override {
        // The window works on the caller's store and is destroyed at the end of this function,
        // before the store can go. It is opened with show and not as a modal dialog, so the code
        // continues straight to Save.
        TfrmPreview preview(&store);
        preview.resize(1000, 760);
        preview.show();
        Save(preview, folder_, name_);
        saved_ = true;
    }
    bool Saved() const { return saved_; }

private:
    QDir folder_;
    const char* name_;
    bool saved_ = false;
};

// The preview of "Aktuální stav skladu" with its default options.
void SavePreview(const QDir& folder, const char* name) {
    RegisterPrintedReports();
    for (TVELDReport* report : PrintedReports()) {
        if (report->ReportId != "TUL-120-sts") continue;
        auto shot = std::make_unique<TPreviewShot>(folder, name);
        // Kept because the registration takes the ownership. Execute calls back into the shot, and
        // Saved must be read before the registration is cleared.
        TPreviewShot* taken = shot.get();
        RegisterPreviewInterface(std::move(shot));
        auto options = report->OptionsClass().Create();
        report->Execute(*options);
        const bool saved = taken->Saved();
        RegisterPreviewInterface(nullptr);
        if (!saved) throw Exception("Sestava " + report->ReportId + " neukázala žádnou stránku");
        return;
    }
    // Reached only when no registered report has the identifier, since the loop returns or raises
    // at the first match.
    throw Exception("Sestava TUL-120-sts není zaregistrována");
}

}  // namespace

int main(int argc, char** argv) {
    // Qt reads the platform when the application object is built, so this must come first. A value
    // already set in the environment wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    try {
        // Declared first so that it is destroyed last, after the windows and the application, also
        // when an exception unwinds the block.
        TScratch scratch;
        // Has to precede the creation of any QSettings object, because existing ones keep their
        // old path.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(scratch.Path.string()));
        TTULMAApplication application(argc, argv);
        QCoreApplication::setOrganizationName(QStringLiteral("Kavor"));
        QCoreApplication::setApplicationName(QStringLiteral("TULMA"));
        QCoreApplication::setApplicationVersion(QStringLiteral(TULMA_VERSION));
        QApplication::setWindowIcon(PictureIcon("TULMA"));
        QLocale::setDefault(QLocale(QLocale::Czech, QLocale::CzechRepublic));
        SetFormatSettings();
        const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/screenshots"));
        if (!QDir().mkpath(folder.path())) throw Exception("Nelze vytvořit adresář " + folder.path().toStdString());
        LoadDemo(scratch.Path);

        {
            // The dialog is only filled in and photographed, never submitted; the actual login
            // follows below. Its fields are found by object name, so the names here must match
            // those in the dialog.
            TfrmLogin login;
            login.findChild<QLineEdit*>(QStringLiteral("edUserUID"))->setText(QStringLiteral("demo"));
            login.findChild<QLineEdit*>(QStringLiteral("edUserPassword"))->setText(QStringLiteral("demo"));
            login.show();
            Save(login, folder, "login.png");
        }

        TmgrLogin::Instance().Login(kDemoLogin, kDemoPassword);
        TfrmMain main;
        main.resize(1000, 640);
        main.show();
        Save(main, folder, "main-window.png");
        main.OpenScreen(ScreenId::ChangeLog);
        // Spans 40 to 660 across and 30 to 450 down, which leaves part of the 1000 by 640 main
        // window visible around it.
        if (QMdiSubWindow* sub = main.MdiArea()->activeSubWindow()) sub->setGeometry(40, 30, 620, 420);
        Save(main, folder, "main-window-changelog.png");
        main.DocumentWindows().CloseAll();
        // Objects released with deleteLater wait for a DeferredDelete event, which processEvents
        // does not deliver here because no event loop is running. Sending the events by hand
        // destroys such windows before the next picture.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.resize(1100, 760);
        for (const auto& [screen, file] : {std::pair{ScreenId::ArticleList, "article-list.png"},
                                          std::pair{ScreenId::WorkerList, "worker-list.png"},
                                          std::pair{ScreenId::StoragePlaceList, "storage-places.png"}}) {
            main.OpenScreen(screen);
            if (QMdiSubWindow* sub = main.MdiArea()->activeSubWindow()) sub->showMaximized();
            Save(main, folder, file);
            main.DocumentWindows().CloseAll();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        SavePreview(folder, "preview.png");
        // Lets go of the database while its directory still exists; the scratch folder is removed
        // on leaving the block.
        ResetDatabase();
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "tulma-screenshots: " << error.what() << "\n";
        return 1;
    }
}
