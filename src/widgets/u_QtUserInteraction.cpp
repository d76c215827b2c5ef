/*
 * Answers the core's messages and questions with message boxes, each run through RunModalDialog so
 * that an installed runner can answer in the user's place. A box belongs to the active window,
 * except a centred error, which has no parent and is placed on the primary screen.
 */
#include "widgets/u_QtUserInteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include "widgets/u_ModalRunner.h"

namespace tulma {

namespace {

int ShowBox(QMessageBox::Icon icon, const char* caption, const std::string& text) {
    QMessageBox box(icon, QString::fromUtf8(caption), QString::fromStdString(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    return RunModalDialog(box);
}

}  // namespace

void TQtUserInteraction::ShowInfo(const std::string& text) { ShowBox(QMessageBox::Information, "Upozornění", text); }

void TQtUserInteraction::ShowWarning(const std::string& text) { ShowBox(QMessageBox::Warning, "Varování", text); }

bool TQtUserInteraction::Confirm(const std::string& text, bool defaultNo) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Otázka"), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, QApplication::activeWindow());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Ano"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Ne"));
    box.setDefaultButton(defaultNo ? QMessageBox::No : QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    RunModalDialog(box);
    // The clicked button decides, not the result of the modal run. Escape counts as No, and when
    // no button was clicked the comparison is false as well.
    return box.clickedButton() == box.button(QMessageBox::Yes);
}

void TQtUserInteraction::ShowErrorMessage(const std::string& text, bool centred) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Chyba"), QString::fromStdString(text), QMessageBox::Ok,
                    centred ? nullptr : QApplication::activeWindow());
    if (centred) {
        // The size must be settled before the move: a 300 by 100 box has its centre at (149, 49),
        // so on a screen centred at (960, 540) it goes to (811, 491).
        box.adjustSize();
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            box.move(screen->availableGeometry().center() - box.rect().center());
    }
    RunModalDialog(box);
}

}  // namespace tulma
