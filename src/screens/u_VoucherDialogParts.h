// The parts every voucher dialog is built from: the confirm and cancel buttons, the subtype list (greyed
// and out of the tab order with one entry), read-only fields and amount edits.
#pragma once

#include <QString>

#include "screens/presenters/u_prs_VoucherSubtypeList.h"

class QBoxLayout;
class QComboBox;
class QDialog;
class QLineEdit;
class QPushButton;
class QWidget;

namespace tulma {

// btOk (confirm caption, accepts only through the dialog's own handler) and btCancel ("&Storno", hint
// "Návrat beze změn", rejects), right-aligned in a row added to layout.
QPushButton* AddConfirmButtons(QDialog& dialog, QBoxLayout& layout, const QString& confirmCaption);
// cbVoucherSubtype over the list; a change selects the subtype.
QComboBox* MakeSubtypeList(TprsVoucherSubtypeList& subtypes, const QString& objectName, QWidget* parent);
// A read-only line edit with a text.
QLineEdit* MakeReadOnly(const QString& objectName, const QString& text, QWidget* parent);
// A line edit named objectName with a maximum length.
QLineEdit* MakeEdit(const QString& objectName, int maxLength, QWidget* parent);

}  // namespace tulma
