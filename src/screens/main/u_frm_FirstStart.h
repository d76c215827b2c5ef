// TfrmFirstStart: the dialog of the first start without data: a new tool crib (its description and the
// first account with login, name and password typed twice) or the demonstration tool crib, made in the
// data directory the program is about to use; cancelling creates nothing.
#pragma once

#include <QDialog>
#include <filesystem>

#include "screens/presenters/main/u_prs_FirstStart.h"

class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

namespace tulma {

class TfrmFirstStart : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFirstStart(const std::filesystem::path& dir, QWidget* parent = nullptr);

    // Shows the dialog for dir (through the modal runner); true when dir now holds a tool crib.
    static bool Execute(const std::filesystem::path& dir, QWidget* parent = nullptr);

private:
    void btOkClick();
    void UpdateControls();

    TprsFirstStart presenter_;
    QRadioButton* rbNewToolCrib_;
    QRadioButton* rbDemo_;
    QWidget* pnNewToolCrib_;
    QLineEdit* edToolCribDesc_;
    QLineEdit* edLogin_;
    QLineEdit* edName_;
    QLineEdit* edPassword_;
    QLineEdit* edPasswordAgain_;
    QPushButton* btOk_;
    QPushButton* btCancel_;
};

}  // namespace tulma
