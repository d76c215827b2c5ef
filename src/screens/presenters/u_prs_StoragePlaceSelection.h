// The storage place selection dialog ("Výběr místa uložení") through which other screens pick a place of a
// tool crib: the crib's places with what lies on each, a type-ahead search by name, the chosen place's id.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/u_model_StoragePlace.h"
#include "screens/presenters/u_prs_FieldColours.h"
#include "screens/presenters/u_prs_GridColumns.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsStoragePlaceSelection {
public:
    static constexpr const char* NoToolCribMessage = "Není zadána výdejna pro výběr! Nelze vybrat!";
    // How long after the last typed character the search text is cleared.
    static constexpr int FindResetMilliseconds = 2000;

    // Loading: toolCribId an existing crib or -1, preselectId the place to select first or -1.
    TprsStoragePlaceSelection(int32_t toolCribId, int32_t preselectId);

    // "stpl_nm" "Místo", "stpl_desc" "Popis".
    static const TGridColumns& PlaceColumns();
    // "_artno" "Číslo materiálu", "stor_am" "Množství", "uom_abbr" "MJ".
    static const TGridColumns& StorageColumns();

    // edToolCrib: the crib's number in display form ("" without a crib).
    const std::string& ToolCribText() const { return toolCribText_; }

    // On show: without a crib the error "Není zadána výdejna pro výběr! Nelze vybrat!" (centred) and the
    // list stays empty; otherwise the crib's places, the preselected one current when it is listed.
    void Show();

    TMemTable* Places() const { return places_.get(); }
    TMemTable* Storage() const { return storage_.get(); }
    // After every move in the place grid: the current place, its description and its storage rows.
    void PlaceMoved();
    // After every move in the storage grid: the article shown in edStorageArticleCombinedName.
    void StorageMoved();
    const TModel_StoragePlace* Current() const { return current_.get(); }
    // mmDescription.
    std::string Description() const { return current_ ? current_->Description : std::string(); }
    // edStorageArticleCombinedName: the current storage row's article, "" without one.
    const std::string& StorageArticleName() const { return storageArticleName_; }
    // "&Vybrat" is enabled while the place list is not empty.
    bool OkEnabled() const { return !places_->IsEmpty(); }

    // A character typed in the place grid (the caller stops the reset timer before and starts it again
    // after): appended to the search text (nothing on an empty list), and the list moved to the first place
    // whose name begins with it in any letter case. True when the list moved (then PlaceMoved has run).
    bool TypeAhead(const std::string& character);
    // The reset timer ran out: the search text is cleared.
    void ResetSearch();
    // edFindText and its colour: Found / NotFound after a search, ButtonFace when reset.
    const std::string& SearchText() const { return searchText_; }
    TFieldColour SearchColour() const { return searchColour_; }

    // Confirmed: the current place's id, or -1 without one.
    int32_t ChosenId() const { return current_ ? current_->Id : -1; }

private:
    int32_t toolCribId_;
    int32_t preselectId_;
    std::string toolCribText_;
    std::unique_ptr<TMemTable> places_;
    std::unique_ptr<TMemTable> storage_;
    std::unique_ptr<TModel_StoragePlace> current_;
    std::string storageArticleName_;
    std::string searchText_;
    TFieldColour searchColour_ = TFieldColour::ButtonFace;
};

}  // namespace tulma
