// The first-start dialog: cancelling creates nothing; a new tool crib passes "tulma-admin check" and its
// account logs in; a password typed twice differently is refused in Czech and creates nothing; the demo
// choice makes the demonstration tool crib.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>

#include "foundation/u_Exceptions.h"
#include "foundation/u_Settings.h"
#include "managers/u_DataDirSetup.h"
#include "managers/u_mgr_Login.h"
#include "widgets/u_ModalRunner.h"
#include "screens/main/u_frm_FirstStart.h"
#include "screens/main/u_frm_Login.h"
#include "store/u_dmDatabase.h"
#include "support/u_TestEnvironment.h"

namespace tulma::testsupport {
namespace {

namespace fs = std::filesystem;

// Runs each test in its own working directory. Execute lets a function play the clerk in the
// dialog, and LoginError then opens the folder the dialog made and tries an account on it.
class FirstStartDialog : public TTestEnvironment {
protected:
    // The dialog's "backup" folder goes into the working directory: the test's own folder.
    FirstStartDialog() : previousDir_(fs::current_path()) { fs::current_path(TempDir()); }
    // The runner goes first because it may still refer to locals of the finished test. The working
    // directory is put back before the base class's destructor runs.
    ~FirstStartDialog() override {
        SetModalRunner({});
        fs::current_path(previousDir_);
    }

    // Two levels deep, so the set-up has to make the parent as well; tests that expect nothing
    // look for "nova" and so catch a parent left behind empty.
    fs::path Target() const { return TempDir() / "nova" / "data"; }

    // Runs the dialog for Target() with fill answering it; whether it ended with a tool crib made.
    bool Execute(const std::function<int(QDialog&)>& fill) {
        SetModalRunner(fill);
        return TfrmFirstStart::Execute(Target());
    }

    // The field must exist under that name, as the pointer is not tested. The text is read as
    // UTF-8 to keep the Czech letters.
    static void Type(QDialog& dialog, const char* field, const char* text) {
        dialog.findChild<QLineEdit*>(field)->setText(QString::fromUtf8(text));
    }
    // Handlers run before click returns, so the dialog's result can be read straight after. Qt
    // ignores a click on a disabled button.
    static void Click(QDialog& dialog, const char* button) { dialog.findChild<QPushButton*>(button)->click(); }

    // Loads dir and logs in; "" or the login's error.
    std::string LoginError(const fs::path& dir, const std::string& login, const std::string& password) {
        // The new settings go in before the database is reset and loaded, so that the load reads
        // dir. Loading stands outside the try block: a folder that cannot be loaded fails the test
        // and is not returned as a login error.
        auto settings = std::make_unique<TTULMASettings>(fs::path());
        settings->SetDataDir(dir.string());
        ResetSettings(std::move(settings));
        ResetDatabase();
        GetDatabase().ReloadAll(TOpenMode::ReadOnly);
        try {
            TmgrLogin::Instance().Login(login, password);
            return "";
        } catch (const Exception& error) {
            return error.Message();
        }
    }

private:
    fs::path previousDir_;
};

TEST_F(FirstStartDialog, CancelCreatesNothing) {
    EXPECT_FALSE(Execute([](QDialog& dialog) {
        // The form is complete and the passwords match, so only Cancel can be the reason that
        // nothing is made.
        Type(dialog, "edLogin", "novak");
        Type(dialog, "edPassword", "Heslo123");
        Type(dialog, "edPasswordAgain", "Heslo123");
        Click(dialog, "btCancel");
        return dialog.result();
    }));
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));
    EXPECT_FALSE(fs::exists(TempDir() / "backup"));
}

TEST_F(FirstStartDialog, NamesTheDataFolderAndTheSettingsFileByTheirFullPaths) {
    // The relative name must be resolved against the working directory, which the fixture set to
    // TempDir().
    TfrmFirstStart dialog("data");
    const QString text = dialog.findChild<QLabel*>("lblDir")->text();
    EXPECT_TRUE(text.contains(QString::fromStdString((TempDir() / "data").string()))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromStdString((TempDir() / "settings" / "tulma.xml").string())))
        << text.toStdString();
}

TEST_F(FirstStartDialog, ANewToolCribPassesTheCheckAndItsAccountLogsIn) {
    EXPECT_TRUE(Execute([](QDialog& dialog) {
        Type(dialog, "edToolCribDesc", "Nářaďovna");
        Type(dialog, "edLogin", "novak");
        Type(dialog, "edName", "Jan Novák");
        Type(dialog, "edPassword", "Heslo123");
        Type(dialog, "edPasswordAgain", "Heslo123");
        Click(dialog, "btOk");
        return dialog.result();
    }));
    EXPECT_TRUE(Interaction().Messages().empty());
    EXPECT_TRUE(fs::is_directory(TempDir() / "backup"));

    // A separate process reads the files as they are on disk, not this program's memory. The
    // quotes keep the path one shell word, and 2>&1 brings errors into the output compared below.
    const std::string command = std::string(TULMA_BINARY_DIR) + "/tulma-admin check '" + Target().string() + "' 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
    ASSERT_TRUE(pipe);
    std::string output;
    char buffer[256];
    while (std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr) output += buffer;
    // release() gives up ownership so that the pipe is closed only once, here, where the exit
    // status can be read; the deleter would discard it. The deleter still closes the pipe if the
    // reading is left early.
    EXPECT_EQ(::pclose(pipe.release()), 0) << output;
    EXPECT_EQ(output, "V pořádku: žádný problém nebyl nalezen.\n");

    // One character short, so the stored password is shown to matter before the right one is
    // tried.
    EXPECT_EQ(LoginError(Target(), "novak", "Heslo12"), "Uživatelské jméno nebo heslo je nesprávné");
    // ASSERT, because the next line dereferences the logged-in user.
    ASSERT_EQ(LoginError(Target(), "novak", "Heslo123"), "");
    EXPECT_EQ(TmgrLogin::Instance().CurrentUser()->Name, "Jan Novák");
}

TEST_F(FirstStartDialog, PasswordsThatDifferAreRefusedInCzechAndCreateNothing) {
    bool clearedAfterRefusal = false;
    EXPECT_FALSE(Execute([&](QDialog& dialog) {
        Type(dialog, "edLogin", "novak");
        Type(dialog, "edPassword", "Heslo123");
        Type(dialog, "edPasswordAgain", "Heslo124");
        Click(dialog, "btOk");
        // Read while the dialog is still open; the flag is checked after Execute, which also
        // proves that this line was reached.
        clearedAfterRefusal = dialog.findChild<QLineEdit*>("edPassword")->text().isEmpty() &&
                              dialog.findChild<QLineEdit*>("edPasswordAgain")->text().isEmpty();
        // Still open after the refusal; the clerk gives up.
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        Click(dialog, "btCancel");
        return dialog.result();
    }));
    EXPECT_TRUE(clearedAfterRefusal);
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Heslo se liší od hesla pro kontrolu, zadejte je znovu"});
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));
}

TEST_F(FirstStartDialog, ABadAccountIsRefusedWithTheSetUpsMessageAndCreatesNothing) {
    EXPECT_FALSE(Execute([](QDialog& dialog) {
        // The space at the end is the only fault: the passwords match, so the refusal must come
        // from the account check.
        Type(dialog, "edLogin", "novak ");
        Type(dialog, "edPassword", "Heslo123");
        Type(dialog, "edPasswordAgain", "Heslo123");
        Click(dialog, "btOk");
        Click(dialog, "btCancel");
        return dialog.result();
    }));
    EXPECT_EQ(Interaction().TextsOf(TMessageKind::Error),
              std::vector<std::string>{"Přihlašovací jméno nesmí začínat ani končit mezerou."});
    EXPECT_FALSE(fs::exists(TempDir() / "nova"));
}

TEST_F(FirstStartDialog, TheLoginThatFollowsStartsWithTheAccountJustMade) {
    // In the demo round "novak" is typed as well, yet kDemoLogin is expected, so the typed account
    // must be ignored.
    const std::pair<bool, const char*> cases[] = {{false, "novak"}, {true, kDemoLogin}};
    for (const auto& [demo, login] : cases) {
        SCOPED_TRACE(login);
        // Removes the first round's tool crib, so the second also starts without a target folder.
        fs::remove_all(TempDir() / "nova");
        // A name that neither round expects, so a pass means that Execute itself set the last
        // user.
        TfrmLogin::SetLastUser("jiny");
        // The copy by initializer is needed because C++17 lambdas cannot capture a structured
        // binding directly.
        EXPECT_TRUE(Execute([demo = demo](QDialog& dialog) {
            dialog.findChild<QRadioButton*>(demo ? "rbDemo" : "rbNewToolCrib")->setChecked(true);
            Type(dialog, "edLogin", "novak");
            Type(dialog, "edPassword", "Heslo123");
            Type(dialog, "edPasswordAgain", "Heslo123");
            Click(dialog, "btOk");
            return dialog.result();
        }));
        EXPECT_EQ(TfrmLogin::LastUser(), login);
    }
}

TEST_F(FirstStartDialog, TheDemoChoiceMakesTheDemonstrationToolCrib) {
    EXPECT_TRUE(Execute([](QDialog& dialog) {
        dialog.findChild<QRadioButton*>("rbDemo")->setChecked(true);
        // Choosing the demo must at once disable the inputs for a new tool crib.
        EXPECT_FALSE(dialog.findChild<QWidget*>("pnNewToolCrib")->isEnabled());
        Click(dialog, "btOk");
        return dialog.result();
    }));
    EXPECT_EQ(LoginError(Target(), kDemoLogin, kDemoPassword), "");
    // Counts in the database that LoginError has just loaded, so it must follow that call. More
    // than 100 vouchers tells the demonstration data from an empty tool crib.
    EXPECT_GT(GetDatabase().mdVoucher().RecordCount(), 100);
}

}  // namespace
}  // namespace tulma::testsupport
