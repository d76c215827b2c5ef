// The parts every voucher dialog is built from: the confirm and cancel buttons, the subtype list (greyed
// and out of the tab order with one entry), read-only fields and amount edits.
#pragma once

#include <QColor>
#include <QString>
#include <initializer_list>
#include <utility>
#include <vector>

#include "widgets/u_ChooserButton.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "screens/presenters/vouchers/u_prs_VoucherSubtypeList.h"

class QAbstractButton;
class QBoxLayout;
class QComboBox;
class QGroupBox;
class QDialog;
class QEvent;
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



// A quantity the dialog fixes (a piece is always 1): read-only, light yellow and no stop of the Tab key;
// otherwise editable in the window colour.
void ShowAmountFixed(QLineEdit* field, bool fixed);

// The lookup colour of a field (window colour, light green, light red) and a cell meaning's colour.
void ShowEntryColour(QWidget* field, TEntryColour colour);
QColor CellColourOf(TCellColour colour);

// A group of property labels: each key with its caption, the value label named "lbl" + key ("---").
QGroupBox* PropertyGroup(const QString& objectName, const QString& caption,
                         const std::vector<std::pair<const char*, const char*>>& keys, QWidget* parent);
// The article keys every article panel shows.
const std::vector<std::pair<const char*, const char*>>& ArticlePanelKeys();
// The piece keys every piece panel shows.
const std::vector<std::pair<const char*, const char*>>& PiecePanelKeys();

}  // namespace tulma
