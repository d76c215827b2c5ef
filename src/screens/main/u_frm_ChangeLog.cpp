/*
 * Shows the change history file in a read-only box, next to the application's version. The
 * constructor builds the window and then calls LoadText, which gets the path from ChangeLogPath
 * and reads the whole file once. A file changed later is therefore seen only in a newly made
 * window.
 */
#include "screens/main/u_frm_ChangeLog.h"

#include <QCoreApplication>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_Exceptions.h"
#include "managers/u_ProgramFiles.h"
#include "screens/kit/u_Application.h"

namespace tulma {

TfrmChangeLog::TfrmChangeLog(QWidget* parent) : TDocumentWindow(parent) {
    setObjectName(QStringLiteral("frmChangeLog"));
    setWindowTitle(QStringLiteral("Změny"));
    auto* heading = new QLabel(QStringLiteral("Přehled změn v aplikaci:"), this);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* versionCaption = new QLabel(QStringLiteral("Verze:"), this);
    lblVersion_ = new QLabel(QCoreApplication::applicationVersion(), this);
    lblVersion_->setObjectName(QStringLiteral("lblVersion"));
    memoText_ = new QPlainTextEdit(this);
    memoText_->setObjectName(QStringLiteral("memoText"));
    memoText_->setReadOnly(true);
    memoText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    btClose_ = new QPushButton(QStringLiteral("&Zavři okno"), this);
    btClose_->setObjectName(QStringLiteral("btClose"));
    connect(btClose_, &QPushButton::clicked, this, [this] { CloseWindow(); });

    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addStretch();
    top->addWidget(versionCaption);
    top->addWidget(lblVersion_);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btClose_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(memoText_, 1);
    layout->addLayout(bottom);
    resize(640, 480);
    // Comes last because it writes into memoText_, which must exist by then.
    LoadText();
}

// If the file is in neither place, the relative path is returned instead of an empty one, so that
// the error LoadText shows names the file it wanted.
QString TfrmChangeLog::ChangeLogPath() {
    const QString relative = QString::fromLatin1(ChangeLogFile);
    if (QFile::exists(relative)) return relative;
    const QString found = QString::fromStdString(FindProgramFile(ChangeLogFile).string());
    return QFile::exists(found) ? found : relative;
}

void TfrmChangeLog::LoadText() {
    QFile file(ChangeLogPath());
    // Text mode turns Windows line ends into plain newlines.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // As any other unhandled error; the window still opens, empty.
        const Exception error("Soubor \"" + file.fileName().toStdString() + "\" nelze otevřít: " +
                              file.errorString().toStdString());
        // The exception is only built and displayed, not thrown; a throw would leave the
        // constructor and no window would open.
        ShowUnhandledError(&error);
        return;
    }
    // The bytes are read as UTF-8, so the history must be saved in that encoding for its accented
    // letters to show.
    memoText_->setPlainText(QString::fromUtf8(file.readAll()));
}

}  // namespace tulma
