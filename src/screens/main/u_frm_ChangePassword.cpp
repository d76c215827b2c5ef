/*
 * Asks for the current password and twice for the new one, then hands them with the login to
 * TChangePasswordPresenter. The dialog compares and checks nothing itself: btOkClick only turns
 * the presenter's outcome into closing, clearing or staying open. Execute runs a new dialog each
 * time, so no typed password carries over to the next showing.
 */
#include "screens/main/u_frm_ChangePassword.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_Colours.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/presenters/main/u_prs_ChangePassword.h"

namespace tulma {

namespace {

// The three password fields share this setup, so they mask and limit their input alike.
QLineEdit* PasswordField(QWidget* parent, const char* name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setEchoMode(QLineEdit::Password);
    // Further characters are not taken: of 40 pasted into an empty field the first 32 remain.
    field->setMaxLength(32);
    return field;
}

}  // namespace

TfrmChangePassword::TfrmChangePassword(const QString& login, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmChangePassword"));
    setWindowTitle(QStringLiteral("Změna hesla"));
    edUserUID_ = new QLineEdit(login, this);
    edUserUID_->setObjectName(QStringLiteral("edUserUID"));
    edUserUID_->setReadOnly(true);
    // The login is only shown, so it is kept out of the Tab order as well. btOkClick reads it back
    // from this field, which is why it must not be editable.
    edUserUID_->setFocusPolicy(Qt::NoFocus);
    SetBackgroundColour(edUserUID_, kLightRed);
    edPassword_ = PasswordField(this, "edPassword");
    edPasswordNew1_ = PasswordField(this, "edPasswordNew1");
    edPasswordNew2_ = PasswordField(this, "edPasswordNew2");
    btOk_ = new QPushButton(QStringLiteral("&Změnit"), this);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    btCancel_ = new QPushButton(QStringLiteral("&Storno"), this);
    btCancel_->setObjectName(QStringLiteral("btCancel"));

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("Uživatelské jméno:"), this), 0, 0);
    grid->addWidget(edUserUID_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Původní heslo:"), this), 1, 0);
    grid->addWidget(edPassword_, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("Nové heslo:"), this), 2, 0);
    grid->addWidget(edPasswordNew1_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ověření hesla:"), this), 3, 0);
    grid->addWidget(edPasswordNew2_, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("(zadejte nové heslo pro kontrolu ještě jednou)"), this), 4, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);

    // Goes to btOkClick rather than straight to accept, so that a refused change can leave the
    // dialog open.
    connect(btOk_, &QPushButton::clicked, this, [this] { btOkClick(); });
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
    // Typing can start at once with the current password, the first field to be filled in.
    edPassword_->setFocus();
}

bool TfrmChangePassword::Execute(const QString& login, QWidget* parent) {
    TfrmChangePassword dialog(login, parent);
    return ExecuteDialog(dialog);
}

void TfrmChangePassword::btOkClick() {
    // Without a default branch, an outcome not listed here would leave the dialog open and its
    // fields untouched.
    switch (TChangePasswordPresenter::Confirm(edUserUID_->text().toStdString(), edPassword_->text().toStdString(),
                                              edPasswordNew1_->text().toStdString(),
                                              edPasswordNew2_->text().toStdString())) {
        case TChangePasswordOutcome::Changed:
            // The only place that accepts the dialog; the cancel button rejects it.
            accept();
            break;
        case TChangePasswordOutcome::KeepOpenClearNew:
            // The current password stays filled in, so only the new pair has to be typed again,
            // starting from its first field.
            edPasswordNew1_->clear();
            edPasswordNew2_->clear();
            edPasswordNew1_->setFocus();
            break;
        case TChangePasswordOutcome::KeepOpen:
            // Nothing is cleared, so the user can correct one field and confirm again.
            break;
    }
}

}  // namespace tulma
