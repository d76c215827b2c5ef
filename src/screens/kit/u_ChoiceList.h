// Choice lists that own their objects: a combo box or check list holds one catalog object per entry
// (or none), and frees them with itself or when it is filled again.
#pragma once

#include "foundation/u_ObjectEx.h"
#include "screens/presenters/common/u_ChoiceItems.h"

class QComboBox;
class QListWidget;

namespace tulma {

// Replaces the entries of combo by items (taking their objects); the first entry is selected.
void SetChoices(QComboBox* combo, TChoiceItems items);
// The object of entry index (nullptr for an entry without object or an index outside the list).
const TObjectEx* ChoiceObject(const QComboBox* combo, int index);
// The object of the selected entry, or nullptr.
const TObjectEx* CurrentChoiceObject(const QComboBox* combo);
// The selected entry's object as T (nullptr when there is none or it is another class).
template <class T>
const T* CurrentChoice(const QComboBox* combo) {
    return dynamic_cast<const T*>(CurrentChoiceObject(combo));
}
// Selects the first entry whose object Equals object; no match leaves the selection unchanged. True when
// an entry was selected.
bool SelectComboObject(QComboBox* combo, const TObjectEx* object);

// Replaces the entries of a check list by items (unticked, taking their objects).
void SetCheckChoices(QListWidget* list, TChoiceItems items);
// The object of entry index of a check list, or nullptr.
const TObjectEx* CheckChoiceObject(const QListWidget* list, int index);

}  // namespace tulma
