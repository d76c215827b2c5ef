/*
 * Sets and reads control backgrounds through the palette, so that enabling, read-only display and
 * lookup results all colour a control in the same way. The other setters end in
 * SetBackgroundColour, and BackgroundColour reads back the Base role it wrote. The neutral colours
 * are taken from the application palette at each call, while the found and not-found colours are
 * fixed.
 */
#include "screens/kit/u_Colours.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace tulma {

QColor WindowColour() { return QApplication::palette().color(QPalette::Base); }

QColor ButtonFaceColour() { return QApplication::palette().color(QPalette::Button); }

void SetBackgroundColour(QWidget* control, const QColor& colour) {
    if (control == nullptr) return;
    QPalette palette = control->palette();
    // All three groups get the colour, so it stays the same when the window loses focus or the
    // control is disabled.
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Base, colour);
        if (qobject_cast<QComboBox*>(control) != nullptr) palette.setColor(group, QPalette::Button, colour);
        if (qobject_cast<QLabel*>(control) != nullptr) palette.setColor(group, QPalette::Window, colour);
    }
    control->setPalette(palette);
    // A label does not paint its own background by default; without this the Window colour would
    // not show.
    if (qobject_cast<QLabel*>(control) != nullptr) control->setAutoFillBackground(true);
}

// Reading the Active group is enough, because SetBackgroundColour writes the same colour to each
// group. A null control gives an invalid QColor.
QColor BackgroundColour(const QWidget* control) {
    return control == nullptr ? QColor() : control->palette().color(QPalette::Active, QPalette::Base);
}

namespace {

bool IsInputControl(const QWidget* control) {
    return qobject_cast<const QLineEdit*>(control) != nullptr || qobject_cast<const QComboBox*>(control) != nullptr ||
           qobject_cast<const QPlainTextEdit*>(control) != nullptr ||
           qobject_cast<const QTextEdit*>(control) != nullptr ||
           qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
           qobject_cast<const QAbstractItemView*>(control) != nullptr;
}

}  // namespace

// The given colour is not remembered while the control is disabled, so a caller must pass it again
// when enabling: a yellow field enabled through the short overload comes back in the window
// colour.
void SetControlEnabled(QWidget* control, bool enabled, const QColor& colour) {
    if (control == nullptr) return;
    control->setEnabled(enabled);
    if (IsInputControl(control)) SetBackgroundColour(control, enabled ? colour : ButtonFaceColour());
}

void SetControlEnabled(QWidget* control, bool enabled) { SetControlEnabled(control, enabled, WindowColour()); }

// A null control passes through harmlessly: the casts yield null and SetBackgroundColour returns
// at once.
void ShowAsReadOnly(QWidget* control) {
    if (auto* edit = qobject_cast<QLineEdit*>(control)) edit->setReadOnly(true);
    else if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) memo->setReadOnly(true);
    else if (auto* text = qobject_cast<QTextEdit*>(control)) text->setReadOnly(true);
    SetBackgroundColour(control, ButtonFaceColour());
}

void ShowLookupState(QWidget* control, TLookupState state) {
    switch (state) {
        case TLookupState::Normal: SetBackgroundColour(control, WindowColour()); break;
        case TLookupState::Found: SetBackgroundColour(control, kLightGreen); break;
        case TLookupState::NotFound: SetBackgroundColour(control, kLightRed); break;
    }
}

void ResetLookupStateOnEdit(QLineEdit* field) {
    if (field == nullptr) return;
    // textEdited fires for typing but not for setText, so a lookup that writes its result into the
    // field does not wipe its own colour. With field as context, the connection ends with it.
    QObject::connect(field, &QLineEdit::textEdited, field, [field] { ShowLookupState(field, TLookupState::Normal); });
}

QColor ColourOf(TFieldColour colour) {
    switch (colour) {
        case TFieldColour::Found: return kLightGreen;
        case TFieldColour::NotFound: return kLightRed;
        case TFieldColour::ButtonFace: return ButtonFaceColour();
        case TFieldColour::Window: break;
    }
    return WindowColour();
}

}  // namespace tulma
