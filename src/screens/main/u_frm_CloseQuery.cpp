/*
 * Asks whether to end work and, if told to, what should happen to the items still in the cart. Ask
 * builds the dialog on the stack, runs it through ExecuteDialog and reads the result with Answer
 * while the widgets still exist. The cart panel is built either way and merely hidden when it is
 * not needed, so Answer can read its radio buttons without a check.
 */
#include "screens/main/u_frm_CloseQuery.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "screens/kit/u_DialogConventions.h"

namespace tulma {

TfrmCloseQuery::TfrmCloseQuery(bool askAboutCart, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmCloseQuery"));
    setWindowTitle(QStringLiteral("Konec práce"));
    pnCloseQuestion_ = new QFrame(this);
    pnCloseQuestion_->setObjectName(QStringLiteral("pnCloseQuestion"));
    auto* question = new QLabel(QStringLiteral("Opravdu chcete ukončit práci ?"), pnCloseQuestion_);
    (new QHBoxLayout(pnCloseQuestion_))->addWidget(question, 0, Qt::AlignCenter);

    pnCartQuestion_ = new QFrame(this);
    pnCartQuestion_->setObjectName(QStringLiteral("pnCartQuestion"));
    pnCartQuestion_->setFrameShape(QFrame::StyledPanel);
    // The two radio buttons exclude each other because they share pnCartQuestion_ as parent; under
    // different parents both could be checked at once.
    rbKeepCart_ = new QRadioButton(QStringLiteral("&zachovat"), pnCartQuestion_);
    rbKeepCart_->setObjectName(QStringLiteral("rbKeepCart"));
    rbEmptyCart_ = new QRadioButton(QStringLiteral("&vyprázdnit"), pnCartQuestion_);
    rbEmptyCart_->setObjectName(QStringLiteral("rbEmptyCart"));
    rbEmptyCart_->setChecked(true);
    auto* cartLayout = new QVBoxLayout(pnCartQuestion_);
    cartLayout->addWidget(new QLabel(QStringLiteral("Košík není prázdný. Co s ním chcete provést ?"), pnCartQuestion_));
    auto* choices = new QHBoxLayout;
    choices->addWidget(rbKeepCart_);
    choices->addWidget(rbEmptyCart_);
    cartLayout->addLayout(choices);
    pnCartQuestion_->setVisible(askAboutCart);

    btOk_ = new QPushButton(QStringLiteral("&Ano"), this);
    btOk_->setObjectName(QStringLiteral("btOk"));
    btOk_->setDefault(true);
    btCancel_ = new QPushButton(QStringLiteral("&Ne"), this);
    btCancel_->setObjectName(QStringLiteral("btCancel"));
    connect(btOk_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btOk_);
    buttons->addWidget(btCancel_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnCloseQuestion_);
    layout->addWidget(pnCartQuestion_);
    layout->addLayout(buttons);
    // The dialog takes exactly its size hint, so it is smaller when the cart panel is hidden, and
    // the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

TCloseAnswer TfrmCloseQuery::Answer(bool accepted) const {
    TCloseAnswer answer;
    answer.Yes = accepted;
    // Read even when the cart question was hidden: with askAboutCart false and "&Ano" pressed the
    // result is Yes = true, EmptyCart = true, from the preselection. EmptyCart reflects a choice
    // of the user only when the question was shown.
    answer.EmptyCart = rbEmptyCart_->isChecked();
    return answer;
}

TCloseAnswer TfrmCloseQuery::Ask(bool askAboutCart, QWidget* parent) {
    TfrmCloseQuery dialog(askAboutCart, parent);
    const bool accepted = ExecuteDialog(dialog);
    return dialog.Answer(accepted);
}

}  // namespace tulma
