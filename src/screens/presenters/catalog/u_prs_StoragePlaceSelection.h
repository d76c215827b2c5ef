// The storage place selection dialog ("Výběr místa uložení") through which other screens pick a place of a
// tool crib: the crib's places with what lies on each, a type-ahead search by name, the chosen place's id.
//
// Use: TprsStoragePlaceSelection selection(toolCribId, preselectId); selection.Show(); bind the grids to
// Places() and Storage(); feed typed characters to TypeAhead and the reset timer to ResetSearch; on
// "&Vybrat" take ChosenId() (-1 = none).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/u_model_Storage.h"
#include "model/u_model_StoragePlace.h"
#include "screens/presenters/common/u_prs_List.h"
#include "screens/presenters/common/u_FieldColour.h"

namespace tulma {

class TprsStoragePlaceSelection {
public:
    static constexpr const char* NoToolCribMessage = "Není zadána výdejna pro výběr! Nelze vybrat!";
    // How long after the last typed character the search text is cleared.
    static constexpr int FindResetMilliseconds = 2000;

    // Loading: toolCribId an existing crib or -1, preselectId the place to select first or -1.
    TprsStoragePlaceSelection(int32_t toolCribId, int32_t preselectId);

    // edToolCrib: the crib's number in display form ("" without a crib).
    const std::string& ToolCribText() const { return toolCribText_; }

    // On show: without a crib the error "Není zadána výdejna pro výběr! Nelze vybrat!" (centred) and the
    // list stays empty; otherwise the crib's places, the preselected one current when it is listed.
    void Show();

    // The place grid; every move (AfterScroll) reads the current place and lists its storage rows, then
    // runs OnPlaceChanged (the view shows the description and the article). Its OnCurrentChanged is this
    // presenter's; the view binds OnTableReplaced.
    TListPresenter<TModel_StoragePlace>& Places() { return places_; }
    std::function<void()> OnPlaceChanged;
    // The storage grid of the current place; every move reads the current storage row.
    TListPresenter<TModel_Storage>& Storage() { return storage_; }
    const TModel_StoragePlace* Current() const { return places_.Current(); }
    // mmDescription.
    std::string Description() const { return Current() ? Current()->Description : std::string(); }
    // edStorageArticleCombinedName: the current storage row's article, "" without one.
    std::string StorageArticleName() const;
    // "&Vybrat" is enabled while the place list is not empty.
    bool OkEnabled() const { return !places_.IsEmpty(); }

    // A character typed in the place grid (the caller stops the reset timer before and starts it again
    // after): appended to the search text (nothing on an empty list), and the list moved to the first place
    // whose name begins with it in any letter case. True when the list moved (the current place is then
    // read again).
    bool TypeAhead(const std::string& character);
    // Enter after typing: when the search text is a scanned code, a storage place code moves the list to that
    // place of the crib (NotFound when it has none) and any other code is refused with a warning; the search
    // text is then cleared. True when the text was a code (Enter is taken by it), false for a name.
    bool TakeScannedCode();
    // The reset timer ran out: the search text is cleared.
    void ResetSearch();
    // edFindText and its colour: Found / NotFound after a search, ButtonFace when reset.
    const std::string& SearchText() const { return searchText_; }
    TFieldColour SearchColour() const { return searchColour_; }

    // Confirmed: the current place's id, or -1 without one.
    int32_t ChosenId() const { return Current() ? Current()->Id : -1; }

private:
    int32_t toolCribId_;
    int32_t preselectId_;
    std::string toolCribText_;
    TListPresenter<TModel_StoragePlace> places_;
    TListPresenter<TModel_Storage> storage_;
    std::string searchText_;
    TFieldColour searchColour_ = TFieldColour::ButtonFace;
};

}  // namespace tulma
