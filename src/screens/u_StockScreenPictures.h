// The pictures and colours of the stock card screen and its dialogs: the article kind, piece state and loan
// state pictures drawn by name, the lookup and cell colours, and the property panels filled by key.
#pragma once

#include <QColor>
#include <QPixmap>
#include <string>

#include "foundation/u_ValueList.h"
#include "screens/presenters/u_prs_EntryValues.h"

class QWidget;

namespace tulma {

// "ARTTYPE_BULKREGISTERED", "ARTTYPE_PIECEREGISTERED", "PISTAT_AVAILABLE" … "PISTAT_DISCARDED",
// "LOANSTATE_RETURNED", "LOANSTATE_PENDING" as 16 × 16 pictures; an empty picture for any other name.
QPixmap StockPicture(const std::string& name);
// The colours the meanings stand for: light green, light red, light yellow, silver.
QColor EntryColour(TEntryColour colour);
QColor CellColour(TCellColour colour);
// Sets the base colour of an entry field (the window colour for Normal).
void ApplyEntryColour(QWidget* field, TEntryColour colour);
void ApplyCellColour(QWidget* field, TCellColour colour);
// Labels named "lbl" + key and check boxes named "chb" + key below panel show the value of their key;
// ClearPropertyPanel shows "---" in every such label and unticks the boxes.
void ClearPropertyPanel(QWidget* panel);
void FillPropertyPanel(QWidget* panel, const TValueList& properties);

}  // namespace tulma
