// The colours the screens give meaning to (must-fill yellow, found green, not-found red ...) and the one way
// a control's background is set, so every screen colours alike and tests can read the colour back.
#pragma once

#include <QColor>

#include "screens/presenters/common/u_FieldColour.h"

class QLineEdit;
class QWidget;

namespace tulma {

// Fields the user must fill, open loans due, operator lists in use: red 255, green 255, blue 153.
inline const QColor kLightYellow(255, 255, 153);
// Found: red 153, green 255, blue 153.
inline const QColor kLightGreen(153, 255, 153);
// Not found, overdue, read-only login field: red 255, green 153, blue 153.
inline const QColor kLightRed(255, 153, 153);
// The number columns of the worker's card.
inline const QColor kLightCyan(204, 255, 255);
// Reserved in carts.
inline const QColor kSilver(192, 192, 192);

// The normal background of an input field (the window colour).
QColor WindowColour();
// The background of a disabled field (the button face colour).
QColor ButtonFaceColour();

// Sets the background of control (its Base role; labels and panels also fill their Window role).
void SetBackgroundColour(QWidget* control, const QColor& colour);
// The background SetBackgroundColour gave control (its Base role).
QColor BackgroundColour(const QWidget* control);

// Enabled: control enabled with colour as background; disabled: control disabled with the button face
// colour. Only input controls (edits, memos, combo boxes, list boxes, spin and date edits) change colour.
void SetControlEnabled(QWidget* control, bool enabled, const QColor& colour);
// SetControlEnabled with the window colour.
void SetControlEnabled(QWidget* control, bool enabled);
// A field that only shows a value (an edit or memo): read-only, with the button face colour a disabled
// field has, so the clerk sees at a glance that it cannot be typed in; its text can still be selected.
void ShowAsReadOnly(QWidget* control);

// The state of a field looked up by number or name.
enum class TLookupState { Normal, Found, NotFound };
// Normal: the window colour; Found: light green; NotFound: light red.
void ShowLookupState(QWidget* control, TLookupState state);
// Every edit the user makes in field gives it the window colour again (a lookup colours it afterwards).
void ResetLookupStateOnEdit(QLineEdit* field);
// The background a presenter's field colour stands for.
QColor ColourOf(TFieldColour colour);

}  // namespace tulma
