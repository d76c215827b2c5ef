// TfrmCompositeException: the dialog that lists every problem an operation collected, one line per
// problem ("key: message"), and the error display screens use for every failed change.
#pragma once

#include <QDialog>
#include <exception>
#include <string>

#include "foundation/u_Exceptions.h"

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace tulma {

class TfrmCompositeException : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCompositeException(QWidget* owner = nullptr);

    // Clears the list and fills it with the composite's pairs in order; logs each pair as an ERROR line.
    void ShowErrors(const ECompositeException& errors);

    QPlainTextEdit* mmErrors() const { return mmErrors_; }

private:
    QGroupBox* gbProblemy_;
    QPlainTextEdit* mmErrors_;
    QPushButton* btOk_;
};

// Shows errors in a new modal TfrmCompositeException (through the modal runner) and frees it.
void ShowCompositeErrors(const ECompositeException& errors, QWidget* owner = nullptr);

// Makes the screens' change-error display list composite errors in this dialog (done once at start).
void InstallCompositeErrorDialog();

}  // namespace tulma
