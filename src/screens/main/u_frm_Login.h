// TfrmLogin: the login dialog of the start-up; the start goes on only after a successful login. The last
// login name is remembered in the user's settings (Kavor/TULMA, "LastUser").
#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TfrmLogin : public QDialog {
    Q_OBJECT
public:
    explicit TfrmLogin(QWidget* parent = nullptr);

    // Shows a new login dialog modally; true after a successful login.
    static bool Execute(QWidget* parent = nullptr);

    // The remembered last login name ("" when none or unreadable).
    static QString LastUser();
    // Remembers login as the last login name, which the next dialog starts with; errors are ignored.
    static void SetLastUser(const QString& login);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void TestButtons();
    void btLoginClick();

    QLabel* lblTulmaType_;
    QLineEdit* edUserUID_;
    QLineEdit* edUserPassword_;
    QPushButton* btLogin_;
    QLabel* lblPopis_;
};

}  // namespace tulma
