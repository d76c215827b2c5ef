// TfrmCloseQuery: the question "Konec práce", with the question what to do with a cart that holds items.
#pragma once

#include <QDialog>

#include "screens/presenters/main/u_prs_CloseQuery.h"

class QFrame;
class QPushButton;
class QRadioButton;

namespace tulma {

class TfrmCloseQuery : public QDialog {
    Q_OBJECT
public:
    // askAboutCart shows the cart question with "vyprázdnit" preselected.
    explicit TfrmCloseQuery(bool askAboutCart, QWidget* parent = nullptr);

    // Shows a new dialog modally and returns the answers.
    static TCloseAnswer Ask(bool askAboutCart, QWidget* parent = nullptr);

    // The answer when the dialog closed as accepted ("&Ano").
    TCloseAnswer Answer(bool accepted) const;

private:
    QFrame* pnCloseQuestion_;
    QFrame* pnCartQuestion_;
    QRadioButton* rbKeepCart_;
    QRadioButton* rbEmptyCart_;
    QPushButton* btOk_;
    QPushButton* btCancel_;
};

}  // namespace tulma
