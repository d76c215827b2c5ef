/*
 * Builds a small dialog with the product's picture and name, the version set on the application, a
 * sentence on its purpose and, if a database is in use, that database's name. The constructor
 * reads these values once, so the application's version must be set before the box is made.
 * Execute makes a new box for each showing, which keeps the texts current.
 */
#include "screens/main/u_frm_AboutBox.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"
#include "screens/kit/u_Pictures.h"
#include "store/u_dmDatabase.h"

namespace tulma {

TfrmAboutBox::TfrmAboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAboutBox"));
    setWindowTitle(QStringLiteral("O aplikaci"));
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("imgProgramIcon"));
    picture->setPixmap(PicturePixmap("TULMA", QSize(64, 64)));
    auto* type = new QLabel(QStringLiteral("TULMA"), this);
    type->setObjectName(QStringLiteral("lblTulmaType"));
    QFont bold = type->font();
    bold.setBold(true);
    // Scales the current font rather than setting a fixed size: a 10 point font becomes 13 points.
    bold.setPointSizeF(bold.pointSizeF() * 1.3);
    type->setFont(bold);
    auto* version = new QLabel(QCoreApplication::applicationVersion(), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* description = new QLabel(QStringLiteral("Informační systém pro neúčetní evidenci výdejen nářadí, OOPP, apod."), this);
    description->setObjectName(QStringLiteral("lblDescription"));
    description->setWordWrap(true);
    auto* close = new QPushButton(QStringLiteral("&Zavřít"), this);
    close->setObjectName(QStringLiteral("btOk"));
    // Enter closes the box too, as this is the default button.
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    auto* texts = new QGridLayout;
    texts->addWidget(type, 0, 0, 1, 2);
    texts->addWidget(new QLabel(QStringLiteral("Verze:"), this), 1, 0);
    texts->addWidget(version, 1, 1);
    texts->addWidget(description, 2, 0, 1, 2);
    // A desk on a shared database says which one it works on.
    if (GetDatabase().UsesDatabase()) {
        // Row 3 of the grid is filled only here; otherwise it stays empty and takes no height for
        // widgets. The name can be long, hence the wrapping.
        auto* database = new QLabel(QString::fromStdString(GetDatabase().DatabaseName()), this);
        database->setObjectName(QStringLiteral("lblDatabase"));
        database->setWordWrap(true);
        texts->addWidget(new QLabel(QStringLiteral("Databáze:"), this), 3, 0);
        texts->addWidget(database, 3, 1);
    }
    // The name and the description span both columns, so spare width has to be steered to column 1
    // to keep column 0 as narrow as its captions.
    texts->setColumnStretch(1, 1);  // the version stands beside its label
    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addLayout(texts, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    // A top-level window takes only its layout's minimum height, which leaves a wrapped text one line
    // high; the height the wrapped description needs at this width keeps it whole and apart.
    setMinimumSize(420, layout->totalHeightForWidth(420));
    // Opens at the smallest size allowed, so the user can only enlarge it. The height was computed
    // from the finished layout, so a new row must be added before that step to be counted.
    resize(minimumSize());
}

// The dialog's result is dropped, since there is nothing to confirm or cancel.
void TfrmAboutBox::Execute(QWidget* parent) {
    TfrmAboutBox dialog(parent);
    ExecuteDialog(dialog);
}

}  // namespace tulma
