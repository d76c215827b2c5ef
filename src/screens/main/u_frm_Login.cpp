/*
 * Asks for a login name and password and closes as accepted only after the presenter has accepted
 * them. TestButtons runs on each change of either field and lets the presenter decide whether the
 * button is enabled. After a successful login the name is written to the user's settings, from
 * which the next dialog fills its first field. Other dialogs can also set that name through
 * SetLastUser, which must happen before this dialog is constructed to have an effect.
 */
#include "screens/main/u_frm_Login.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QSvgRenderer>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Pictures.h"
#include "screens/presenters/main/u_prs_Login.h"

namespace tulma {

namespace {
// Shared by LastUser and SetLastUser; with a different key in one of them the stored name would no
// longer be found.
const char* const kLastUserKey = "LastUser";
}  // namespace

TfrmLogin::TfrmLogin(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmLogin"));
    setWindowTitle(QStringLiteral("Přihlášení do systému"));
    setWindowIcon(PictureIcon("TULMA"));

    auto* logo = new QLabel(this);
    logo->setObjectName(QStringLiteral("imgLogo"));
    logo->setPixmap(PicturePixmap("LOGO", QSize(220, 64)));
    logo->setAlignment(Qt::AlignCenter);
    lblTulmaType_ = new QLabel(QStringLiteral("TULMA"), this);
    lblTulmaType_->setObjectName(QStringLiteral("lblTulmaType"));
    lblTulmaType_->setAlignment(Qt::AlignCenter);
    QFont typeFont = lblTulmaType_->font();
    // Scales the default font instead of fixing a size: 10 points become 12, and a larger system
    // font gives a larger title.
    typeFont.setPointSizeF(typeFont.pointSizeF() * 1.2);
    typeFont.setBold(true);
    lblTulmaType_->setFont(typeFont);

    edUserUID_ = new QLineEdit(this);
    edUserUID_->setObjectName(QStringLiteral("edUserUID"));
    edUserUID_->setMaxLength(10);
    edUserPassword_ = new QLineEdit(this);
    edUserPassword_->setObjectName(QStringLiteral("edUserPassword"));
    edUserPassword_->setMaxLength(32);
    edUserPassword_->setEchoMode(QLineEdit::Password);
    btLogin_ = new QPushButton(QStringLiteral("&Přihlásit"), this);
    btLogin_->setObjectName(QStringLiteral("btLogin"));
    btLogin_->setToolTip(QStringLiteral("Přihlásit do systému"));
    btLogin_->setDefault(true);
    lblPopis_ = new QLabel(this);
    lblPopis_->setObjectName(QStringLiteral("lblPopis"));
    lblPopis_->setAlignment(Qt::AlignCenter);
    lblPopis_->setWordWrap(true);
    lblPopis_->setText(QStringLiteral("TULMA v. ") + QCoreApplication::applicationVersion() +
                       QStringLiteral(", Neúčetní evidence nářadí a pracovních pomůcek"));

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Uživatel:"), this), 0, 0);
    fields->addWidget(edUserUID_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Heslo:"), this), 1, 0);
    fields->addWidget(edUserPassword_, 1, 1);
    fields->addWidget(btLogin_, 2, 1, Qt::AlignRight);
    fields->setColumnMinimumWidth(1, 180);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 12);
    layout->addWidget(logo);
    layout->addWidget(lblTulmaType_);
    layout->addSpacing(8);
    layout->addLayout(fields);
    layout->addSpacing(8);
    layout->addWidget(lblPopis_);

    connect(edUserUID_, &QLineEdit::textChanged, this, [this] { TestButtons(); });
    connect(edUserPassword_, &QLineEdit::textChanged, this, [this] { TestButtons(); });
    connect(btLogin_, &QPushButton::clicked, this, [this] { btLoginClick(); });

    // The signals are already connected, so filling in the name runs TestButtons by itself; the
    // explicit call after it covers the case in which no name is stored.
    const QString lastUser = LastUser();
    if (!lastUser.trimmed().isEmpty()) edUserUID_->setText(lastUser);
    TestButtons();
    // With the name filled in, only the password is left to type, so the cursor starts there.
    if (!edUserUID_->text().isEmpty()) edUserPassword_->setFocus();
    // Fixes the size at the layout's hint but at least 380 wide; the height of 0 sets no lower
    // limit. A hint of 300 x 250 gives 380 x 250, one of 420 x 250 stays as it is.
    setFixedSize(sizeHint().expandedTo(QSize(380, 0)));
}

QString TfrmLogin::LastUser() {
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    // A missing key gives an invalid value, which converts to an empty string.
    return settings.value(QString::fromLatin1(kLastUserKey)).toString();
}

bool TfrmLogin::Execute(QWidget* parent) {
    TfrmLogin dialog(parent);
    return ExecuteDialog(dialog);
}

// Draws the background picture over the whole dialog before the child widgets paint themselves on
// top. If the resource cannot be loaded, the ordinary window background remains.
void TfrmLogin::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    QSvgRenderer background(QStringLiteral(":/icons/LOGIN_BACKGROUND.svg"));
    if (background.isValid()) background.render(&painter, rect());
    QDialog::paintEvent(event);
}

void TfrmLogin::TestButtons() {
    btLogin_->setEnabled(TLoginPresenter::CanLogin(edUserUID_->text().toStdString(), edUserPassword_->text().toStdString()));
}

// After a refused login the dialog simply stays open with its entries. The name stored is the one
// the presenter reports for the current login, not the typed text, and it is stored before accept
// ends the dialog.
void TfrmLogin::btLoginClick() {
    if (!TLoginPresenter::TryLogin(edUserUID_->text().toStdString(), edUserPassword_->text().toStdString())) return;
    SetLastUser(QString::fromStdString(TLoginPresenter::CurrentLogin()));
    accept();
}

void TfrmLogin::SetLastUser(const QString& login) {
    // Organisation and application names must match those in LastUser, because together they
    // select the settings store.
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    settings.setValue(QString::fromLatin1(kLastUserKey), login);
}

}  // namespace tulma
