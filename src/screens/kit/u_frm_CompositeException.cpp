/*
 * Shows the problems of one composite exception as lines of a read-only text box.
 * InstallCompositeErrorDialog hooks ShowCompositeErrors in as the display for such errors. For
 * each exception that function builds a fresh dialog, has ShowErrors fill it and only then runs it
 * modally, because the constructor leaves the box empty.
 */
#include "screens/kit/u_frm_CompositeException.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/u_Logger.h"
#include "widgets/u_ModalRunner.h"
#include "screens/presenters/common/u_CardConventions.h"

namespace tulma {

TfrmCompositeException::TfrmCompositeException(QWidget* owner) : QDialog(owner) {
    setObjectName(QStringLiteral("frmCompositeException"));
    setWindowTitle(QStringLiteral("Výsledek operace"));
    gbProblemy_ = new QGroupBox(QStringLiteral("Při provádění operace se vyskytly následující problémy:"), this);
    gbProblemy_->setObjectName(QStringLiteral("gbProblemy"));
    mmErrors_ = new QPlainTextEdit(gbProblemy_);
    mmErrors_->setObjectName(QStringLiteral("mmErrors"));
    mmErrors_->setReadOnly(true);
    // Without wrapping, a long message runs on to the right and is scrolled to, so it can't be
    // mistaken for two problems.
    mmErrors_->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmErrors_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmErrors_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* groupLayout = new QVBoxLayout(gbProblemy_);
    groupLayout->addWidget(mmErrors_);
    btOk_ = new QPushButton(QStringLiteral("&Zavři okno"), this);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(gbProblemy_, 1);
    layout->addLayout(buttons);
    resize(520, 320);
}

// An exception with no problems leaves the box empty and logs nothing. Each call logs its problems
// again.
void TfrmCompositeException::ShowErrors(const ECompositeException& errors) {
    mmErrors_->clear();
    QStringList lines;
    // Every problem shown to the clerk is in the log too, one ERROR line each, as for a single error.
    for (int i = 0; i < errors.ErrorCount(); ++i) {
        GetLogger().Error(errors.LineAt(i));
        lines << QString::fromStdString(errors.LineAt(i));
    }
    mmErrors_->setPlainText(lines.join(QLatin1Char('\n')));
}

void ShowCompositeErrors(const ECompositeException& errors, QWidget* owner) {
    // The dialog is a local object, destroyed on return. Without an owner the active window
    // becomes the parent; if there is none either, the dialog has no parent.
    TfrmCompositeException dialog(owner != nullptr ? owner : QApplication::activeWindow());
    dialog.ShowErrors(errors);
    RunModalDialog(dialog);
}

void InstallCompositeErrorDialog() {
    // The lambda supplies the one-argument form the display is called with; owner takes its null
    // default.
    SetCompositeErrorDisplay([](const ECompositeException& errors) { ShowCompositeErrors(errors); });
}

}  // namespace tulma
