/*
 * Offers to create a tool crib, real or for demonstration, when the data directory has none. The
 * dialog only collects input: btOkClick hands it to the presenter, which does the creating and
 * returns an error text, empty on success. On success the new account's name is stored for the
 * login dialog before this one closes; on failure the dialog stays open for another try.
 * UpdateControls keeps the input panel and the OK button in step with the chosen variant and the
 * login name.
 */
#include "screens/main/u_frm_FirstStart.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "foundation/u_Settings.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_AccountRows.h"
#include "managers/u_DataDirSetup.h"
#include "screens/kit/u_BusyCursor.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/main/u_frm_Login.h"

namespace tulma {

namespace {

// Creates one input field; the object name is passed on as Latin-1, so it has to stay plain ASCII,
// and password hides the typed characters.
QLineEdit* Field(QWidget* parent, const char* name, int maxLength, bool password = false) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setMaxLength(maxLength);
    if (password) field->setEchoMode(QLineEdit::Password);
    return field;
}

// The full path of a file or folder named relative to the working directory: an installed program works in
// the per-user folder, which a bare "data" would not tell the clerk.
QString FullPath(const std::filesystem::path& path) {
    // The overload with an error code does not throw; if it fails, the path is shown as it was
    // given. Normalising then drops "." and ".." steps: in the working directory /home/u, "./data"
    // becomes "/home/u/./data" and is shown as "/home/u/data".
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(path, error);
    return QString::fromStdString((error ? path : full).lexically_normal().string());
}

}  // namespace

TfrmFirstStart::TfrmFirstStart(const std::filesystem::path& dir, QWidget* parent)
    : QDialog(parent), presenter_(dir) {
    setObjectName(QStringLiteral("frmFirstStart"));
    setWindowTitle(QStringLiteral("První spuštění"));
    // The label holds HTML, so both inserted texts are escaped; otherwise a folder name with "&"
    // or "<" would be read as markup. The two-argument form of arg fills both places in one pass,
    // so a "%2" inside the path is not mistaken for a placeholder.
    auto* lblDir = new QLabel(
        QStringLiteral("Adresář s daty <b>%1</b> neexistuje nebo neobsahuje data výdejny.<br>"
                       "Založte v něm novou výdejnu, nebo ukázkovou výdejnu na vyzkoušení programu.<br>%2")
            .arg(FullPath(dir).toHtmlEscaped(),
                 QString::fromStdString(TprsFirstStart::SettingsAdvice(
                                            FullPath(TTULMASettings::DefaultSettingsFile).toStdString()))
                     .toHtmlEscaped()),
        this);
    lblDir->setObjectName(QStringLiteral("lblDir"));
    lblDir->setWordWrap(true);

    rbNewToolCrib_ = new QRadioButton(QStringLiteral("&Nová výdejna"), this);
    rbNewToolCrib_->setObjectName(QStringLiteral("rbNewToolCrib"));
    // Set before the signals are connected, so nothing reacts yet; the call of UpdateControls at
    // the end of the constructor brings the controls into line.
    rbNewToolCrib_->setChecked(true);
    rbDemo_ = new QRadioButton(QStringLiteral("&Ukázková výdejna (přihlášení demo, heslo demo)"), this);
    rbDemo_->setObjectName(QStringLiteral("rbDemo"));

    // The fields of a new tool crib sit on a panel of their own, so UpdateControls can switch them
    // all with one call.
    pnNewToolCrib_ = new QWidget(this);
    pnNewToolCrib_->setObjectName(QStringLiteral("pnNewToolCrib"));
    edToolCribDesc_ = Field(pnNewToolCrib_, "edToolCribDesc", 200);
    edToolCribDesc_->setText(QStringLiteral("Hlavní výdejna"));
    edLogin_ = Field(pnNewToolCrib_, "edLogin", kMaxLoginLength);
    edName_ = Field(pnNewToolCrib_, "edName", kMaxUserNameLength);
    edPassword_ = Field(pnNewToolCrib_, "edPassword", 32, true);
    edPasswordAgain_ = Field(pnNewToolCrib_, "edPasswordAgain", 32, true);
    auto* form = new QFormLayout(pnNewToolCrib_);
    form->addRow(QStringLiteral("Popis výdejny:"), edToolCribDesc_);
    form->addRow(QStringLiteral("Přihlašovací jméno:"), edLogin_);
    form->addRow(QStringLiteral("Jméno uživatele:"), edName_);
    form->addRow(QStringLiteral("Heslo:"), edPassword_);
    form->addRow(QStringLiteral("Ověření hesla:"), edPasswordAgain_);
    form->addRow(QString(), new QLabel(QStringLiteral("(zadejte heslo pro kontrolu ještě jednou)"), pnNewToolCrib_));

    btOk_ = new QPushButton(QStringLiteral("&Založit"), this);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    btCancel_ = new QPushButton(QStringLiteral("&Storno"), this);
    btCancel_->setObjectName(QStringLiteral("btCancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblDir);
    layout->addWidget(rbNewToolCrib_);
    layout->addWidget(pnNewToolCrib_);
    layout->addWidget(rbDemo_);
    layout->addLayout(buttons);

    // One connection serves both choices: the radio buttons share a parent and exclude each other,
    // so picking the demonstration also toggles this one.
    connect(rbNewToolCrib_, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    for (QLineEdit* field : {edLogin_, edName_, edPassword_, edPasswordAgain_})
        connect(field, &QLineEdit::textChanged, this, [this] { UpdateControls(); });
    connect(btOk_, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
    UpdateControls();
    edLogin_->setFocus();
}

bool TfrmFirstStart::Execute(const std::filesystem::path& dir, QWidget* parent) {
    TfrmFirstStart dialog(dir, parent);
    return ExecuteDialog(dialog);
}

void TfrmFirstStart::UpdateControls() {
    const bool newToolCrib = rbNewToolCrib_->isChecked();
    pnNewToolCrib_->setEnabled(newToolCrib);
    // The demonstration needs no input. For a new tool crib the login must hold more than spaces:
    // "  " keeps the button disabled, "abc" enables it. The other fields are left to the presenter
    // to judge.
    btOk_->setEnabled(!newToolCrib || !edLogin_->text().trimmed().isEmpty());
}

void TfrmFirstStart::btOkClick() {
    std::string failure;
    {
        // The busy cursor lives only in this block, so it is gone before an error message or the
        // next dialog appears.
        TBusyCursor busy;
        if (rbDemo_->isChecked()) {
            failure = presenter_.CreateDemo();
        } else {
            // The values go in by position: login, name, password, repeated password, description.
            // They are all strings, so a swapped pair would still compile.
            failure = presenter_.CreateToolCrib({edLogin_->text().toStdString(), edName_->text().toStdString(),
                                                 edPassword_->text().toStdString(),
                                                 edPasswordAgain_->text().toStdString(),
                                                 edToolCribDesc_->text().trimmed().toStdString()});
        }
    }
    // An empty text means success. The name has to be stored before accept, because the login
    // dialog reads it in its constructor.
    if (failure.empty()) {
        // The login that follows starts with the account just made, not one remembered from other data.
        TfrmLogin::SetLastUser(rbDemo_->isChecked() ? QString::fromLatin1(kDemoLogin) : edLogin_->text());
        accept();
        return;
    }
    ShowErrorMessage(failure, true);
    // The kind of failure is recognised by its text, so the presenter must return exactly this
    // constant. Only differing passwords are cleared for retyping; after other errors all entries
    // stay as typed.
    if (failure == TprsFirstStart::PasswordsDiffer) {
        edPassword_->clear();
        edPasswordAgain_->clear();
        edPassword_->setFocus();
    }
}

}  // namespace tulma
