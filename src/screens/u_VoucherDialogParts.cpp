/*
 * Builds the widgets that voucher dialogs share, giving each an object name and a Qt parent that
 * owns it. Only the cancel button and the subtype list are wired here; other signals are left to
 * the calling dialog.
 */
#include "u_VoucherDialogParts.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace tulma {

QPushButton* AddConfirmButtons(QDialog& dialog, QBoxLayout& layout, const QString& confirmCaption) {
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* ok = new QPushButton(confirmCaption, &dialog);
    ok->setObjectName("btOk");
    ok->setDefault(true);
    auto* cancel = new QPushButton("&Storno", &dialog);
    cancel->setObjectName("btCancel");
    cancel->setToolTip("Návrat beze změn");
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(ok);
    row->addWidget(cancel);
    layout.addLayout(row);
    // Returned unconnected: until the caller connects it, a click does not close the dialog.
    return ok;
}

QComboBox* MakeSubtypeList(TprsVoucherSubtypeList& subtypes, const QString& objectName, QWidget* parent) {
    auto* list = new QComboBox(parent);
    list->setObjectName(objectName);
    for (const std::string& name : subtypes.Names()) list->addItem(QString::fromStdString(name));
    // The first addItem already made index 0 current. The presenter's choice is restored here and
    // the signal connected afterwards, so filling never calls Select.
    list->setCurrentIndex(subtypes.SelectedIndex());
    if (subtypes.Greyed()) {
        list->setEnabled(false);
        list->setFocusPolicy(Qt::NoFocus);
    }
    // Holds subtypes by reference, so it must outlive the list's use.
    QObject::connect(list, &QComboBox::currentIndexChanged, list, [&subtypes](int index) { subtypes.Select(index); });
    return list;
}

QLineEdit* MakeReadOnly(const QString& objectName, const QString& text, QWidget* parent) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(objectName);
    edit->setReadOnly(true);
    edit->setFocusPolicy(Qt::NoFocus);
    return edit;
}

QLineEdit* MakeEdit(const QString& objectName, int maxLength, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    // Zero or less keeps Qt's default limit.
    if (maxLength > 0) edit->setMaxLength(maxLength);
    return edit;
}

}  // namespace tulma
