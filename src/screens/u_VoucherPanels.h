// The widget helpers the voucher list, its dialogs and the worker's card share: detail panels filled from
// display property lists by control name, the lookup colours, the loan state pictures and the busy cursor.
#pragma once

#include <QColor>
#include <QPixmap>
#include <string>

#include "foundation/u_ValueList.h"

class QWidget;

namespace tulma {

// The colours named by the screens.
QColor LightRed();
QColor LightYellow();
QColor LightGreen();
QColor LightCyan();

// Every value control of panel (labels "lbl…", read-only edits "ed…", boxes "chb…", pictures "img…") shows
// "---", unchecked or nothing.
void ClearVoucherControls(QWidget* panel);
// For each key of properties the controls "lbl"/"ed"/"chb"/"img" + key + suffix below panel show its value.
void FillVoucherControls(QWidget* panel, const TValueList& properties, const std::string& suffix = {});
// ClearVoucherControls, then FillVoucherControls.
void ShowVoucherControls(QWidget* panel, const TValueList& properties, const std::string& suffix = {});

// The background of an edit or list (an invalid colour restores the normal one).
void SetFieldBackground(QWidget* field, const QColor& colour);

// The picture of a loan state ("LOANSTATE_RETURNED", "LOANSTATE_PENDING"); a null pixmap for other names.
QPixmap LoanStatePixmap(const std::string& name);

// The wait cursor for the lifetime of the scope.
class TVoucherBusyCursor {
public:
    TVoucherBusyCursor();
    ~TVoucherBusyCursor();
    TVoucherBusyCursor(const TVoucherBusyCursor&) = delete;
    TVoucherBusyCursor& operator=(const TVoucherBusyCursor&) = delete;
};

}  // namespace tulma
