// TfrmChangePassword: the current user's change of password; every error keeps the dialog open.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

namespace tulma {

class TfrmChangePassword : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChangePassword(const QString& login, QWidget* parent = nullptr);

    // Shows a new dialog for login modally; true when the password was changed.
    static bool Execute(const QString& login, QWidget* parent = nullptr);

private:
    void btOkClick();

    QLineEdit* edUserUID_;
    QLineEdit* edPassword_;
    QLineEdit* edPasswordNew1_;
    QLineEdit* edPasswordNew2_;
    QPushButton* btOk_;
    QPushButton* btCancel_;
};

}  // namespace tulma
