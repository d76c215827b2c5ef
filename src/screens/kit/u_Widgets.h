// Small widget builders every screen shares: texts between UTF-8 and Qt, named edits, labels and buttons,
// Enter in a field, the list windows' keys, card and list frames, and a grid bound to a list presenter.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "screens/kit/u_Colours.h"
#include "screens/kit/u_ControlFill.h"
#include "screens/kit/u_DBGrid.h"
#include "screens/kit/u_DialogConventions.h"
#include "screens/presenters/common/u_prs_List.h"

class QDialog;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QPushButton;
class QTabWidget;
class QWidget;

namespace tulma {

inline QString QStr(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }
inline std::string StdStr(const QString& text) { return text.toStdString(); }
QStringList QStrList(const std::vector<std::string>& texts);

// A line edit named name; maxLength 0 leaves the length free.
QLineEdit* NamedEdit(QWidget* parent, const char* name, int maxLength = 0);
// A line edit for whole numbers of at most digits digits.
QLineEdit* WholeNumberEdit(QWidget* parent, const char* name, int digits);
// A line edit for a decimal number of at most length characters: it takes digits, signs and the separators
// "." and ","; whether they form a number is for the reader of the text to decide.
QLineEdit* DecimalEdit(QWidget* parent, const char* name, int length);
// A DecimalEdit for a quantity: once the field is left (or Enter pressed) a typed amount shows in the
// quantity format, "12.5" as "12.500" (AmountEntryText).
QLineEdit* AmountEdit(QWidget* parent, const char* name, int length);
// A caption label (no object name, so detail panels never clear it).
QLabel* Caption(QWidget* parent, const char* text);
// A named label / read-only check box of a detail panel.
QLabel* DetailLabel(QWidget* parent, const char* name);
QCheckBox* DetailCheckBox(QWidget* parent, const char* name, const char* text);

// Enter (Return or the keypad's Enter) in edit runs action and goes no further, so it never presses a
// dialog's default button.
void OnEnter(QLineEdit* edit, std::function<void()> action);
// Gives edit the focus with its whole text selected, so typing replaces what was searched before (what an
// accelerator that leads into a search field does).
void FocusSearchField(QLineEdit* edit);
// The same, and leaving edit for another control of its window runs action too (a lookup made on Enter
// or on leaving the field).
void OnEnterOrLeave(QLineEdit* edit, std::function<void()> action);
// Whether event is field's focus arriving from (EntersField) or going to (LeavesField) another control of
// its window. Another window becoming active and giving the keyboard back (a chooser, a message box), a
// popup opening, or the field's window being hidden (as a document window is for a moment when it opens
// maximized) is neither: a lookup made on leaving a field runs only when the user goes to another control.
bool EntersField(const QEvent* event);
bool LeavesField(const QObject* field, const QEvent* event);
// key pressed anywhere inside window (a document window's F-keys) runs action.
void OnWindowKey(QWidget* window, int key, std::function<void()> action);

// Ctrl+Tab and Ctrl+PgDown show the next page of pages, Ctrl+Shift+Tab and Ctrl+PgUp the previous one
// (disabled pages passed by, round from the last to the first), while the keyboard is anywhere inside window.
// Inside the main window's work area these keys win over the work area's own window switching; the main
// window switches its document windows with Ctrl+F6 and Ctrl+Shift+F6 as well.
void AddPageKeys(QTabWidget* pages, QWidget* window);

// Orders window's Tab chain as the clerk works: through sections in the order given, within each section its
// Tab stops (itself or its descendants) in their present order, each control once (in its first section);
// controls of no section follow the last one. Call it once the window's controls exist.
void OrderTabChain(QWidget* window, const std::vector<QWidget*>& sections);

// A push button named name with caption and hint; never a dialog's default button.
QPushButton* NamedButton(QWidget* parent, const char* name, const char* caption, const char* hint = "");

// The list windows' own keys: F5 presses add, F6 change, F8 delete, F7 move (each when given); true when
// the key was one of them (it is then consumed, whether the button was enabled or not).
bool PressListKey(const QKeyEvent& key, QPushButton* add, QPushButton* change, QPushButton* remove,
                  QPushButton* move = nullptr);

// A card dialog's frame: the dialog named name with caption, a group box captioned group; answers the
// group's grid. CardButtons then adds "&Uložit" and "&Storno" below the group and answers "&Uložit".
QGridLayout* CardGroup(QDialog& dialog, const char* name, const char* caption, const char* group);
QPushButton* CardButtons(QDialog& dialog);
// A row for buttons below a list window's group.
QHBoxLayout* ButtonRow(QDialog& dialog);
// A small management window's frame: the dialog named name with caption, a group box captioned group
// holding a grid ("dbgList") over the table. Answers the grid; defined below BindGrid.
template <class T>
TDBGrid* ListGroup(QDialog& dialog, const char* name, const char* caption, const char* group,
                   std::vector<TGridColumn> columns, TListPresenter<T>& list, std::function<void()> onCurrent);
// The group box and layout a ListGroup is built from.
TDBGrid* NewListGroupGrid(QDialog& dialog, const char* name, const char* caption, const char* group,
                          std::vector<TGridColumn> columns);

// Binds a grid to a list presenter: a new table is shown before the old one is freed, the grid's moves
// rebuild the current object, and onCurrent runs after every rebuild.
template <class T>
void BindGrid(TDBGrid* grid, TListPresenter<T>& list, std::function<void()> onCurrent) {
    list.OnTableReplaced = [grid](TMemTable* table) { grid->SetResultTable(table); };
    list.OnCurrentChanged = std::move(onCurrent);
    grid->OnAfterScroll = [grid, &list] {
        // The grid's table is the list's once the list has taken it; before, the move is the rebinding's.
        if (grid->ResultTable() == list.Table()) list.AfterScroll();
    };
}

template <class T>
TDBGrid* ListGroup(QDialog& dialog, const char* name, const char* caption, const char* group,
                   std::vector<TGridColumn> columns, TListPresenter<T>& list, std::function<void()> onCurrent) {
    TDBGrid* grid = NewListGroupGrid(dialog, name, caption, group, std::move(columns));
    BindGrid(grid, list, std::move(onCurrent));
    return grid;
}

}  // namespace tulma
