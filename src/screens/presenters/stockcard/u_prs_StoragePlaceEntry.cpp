/*
 * Resolves typed text, a scanned code or a selected place to one storage place id. Refill sets the
 * crib that later lookups are bound to, so it has to run before them. Typing clears the chosen id,
 * Leave and Return pass the text to LookUp, and Choose sets id, text and colour together. The text
 * last settled is remembered, so leaving the field with that text starts no lookup.
 */
#include "screens/presenters/stockcard/u_prs_StoragePlaceEntry.h"

#include <algorithm>

#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"

namespace tulma {

void TprsStoragePlaceEntry::Refill(int32_t toolCribId, int32_t articleId, int32_t excludedPlaceId) {
    toolCribId_ = toolCribId;
    names_.clear();
    placeIds_.clear();
    placeId_ = -1;
    colour_ = TEntryColour::Normal;
    // Without a crib or an article nothing is offered, but the crib id is already stored, so
    // lookups by name still use it.
    if (toolCribId >= 0 && articleId >= 0) {
        TFilter_Storage filter;
        filter.ToolCribId = toolCribId;
        filter.ArticleId = articleId;
        std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
        const TField& place = rows->FieldByName("stpl_id");
        const TField& name = rows->FieldByName("stpl_nm");
        for (rows->First(); !rows->Eof(); rows->Next()) {
            if (place.AsInteger() == excludedPlaceId) continue;
            const std::string text = name.AsString();
            // Rows that repeat a name are skipped and the first one supplies the id: rows A, B, A
            // offer A and B. Both vectors grow together, so a name and its id share one index.
            if (std::find(names_.begin(), names_.end(), text) != names_.end()) continue;
            names_.push_back(text);
            placeIds_.push_back(static_cast<int32_t>(place.AsInteger()));
        }
    }
}

void TprsStoragePlaceEntry::Edited(std::string_view text) {
    text_ = Utf8Left(text, kNameLength);
    placeId_ = -1;
    colour_ = TEntryColour::Normal;
}

void TprsStoragePlaceEntry::Enter() { enteredText_ = text_; }

void TprsStoragePlaceEntry::Leave(std::string_view text) {
    // The text is cut just as LookUp cuts it before storing; uncut, a text over the length limit
    // would differ from the remembered one on every exit.
    if (Utf8Left(text, kNameLength) != enteredText_) LookUp(text);
    enteredText_ = text_;
}

void TprsStoragePlaceEntry::Return(std::string_view text) {
    LookUp(text);
    enteredText_ = text_;
}

void TprsStoragePlaceEntry::Choose(std::unique_ptr<TModel_StoragePlace> place) {
    if (!place) return;
    placeId_ = place->Id;
    text_ = place->Name;
    // The chosen name counts as the entered text, so the next Leave does not look it up again.
    enteredText_ = text_;
    colour_ = TEntryColour::Found;
}

void TprsStoragePlaceEntry::ChooseUnplacedIfNone() {
    if (placeId_ != -1 || toolCribId_ < 0) return;
    Choose(TmgrStoragePlace::Instance().GetUnplaced(toolCribId_));
}

void TprsStoragePlaceEntry::ChooseSoleOffered() {
    // The count is of distinct names, so an article on two rows of the same place still has one
    // place offered.
    if (placeId_ == -1 && placeIds_.size() == 1) ChooseById(placeIds_.front());
}

void TprsStoragePlaceEntry::ChooseById(int32_t placeId) {
    std::unique_ptr<TModel_StoragePlace> place = TmgrStoragePlace::Instance().GetById(placeId);
    // The crib is compared here because Choose accepts whatever place it is given.
    if (place && place->ToolCrib() != nullptr && place->ToolCrib()->Id == toolCribId_) Choose(std::move(place));
}

void TprsStoragePlaceEntry::LookUp(std::string_view text) {
    text_ = Utf8Left(text, kNameLength);
    // Blank text means no choice and gets the normal colour, not the not-found one.
    if (IsBlank(text_)) {
        placeId_ = -1;
        colour_ = TEntryColour::Normal;
        return;
    }
    std::unique_ptr<TModel_StoragePlace> place = TmgrStoragePlace::Instance().GetByName(toolCribId_, text_);
    // A place's own name wins over a code of the same text, so every name keeps its meaning.
    const TScanCode code = place ? TScanCode{} : ParseScanCode(text_);
    if (code.Kind != TScanKind::None) {
        const std::string refused = RefusedScanMessage(code, {TScanKind::StoragePlace});
        if (!refused.empty()) {
            // After the warning place is still null, so the entry ends with no id and the
            // not-found colour.
            ShowWarning(refused);
        } else if ((place = TmgrStoragePlace::Instance().GetById(code.PlaceId)) &&
                   (place->ToolCrib() == nullptr || place->ToolCrib()->Id != toolCribId_)) {
            // A place of another crib is dropped and ends as not found, just like an unknown id.
            place.reset();
        }
        if (place) {
            // Choose replaces the scanned text with the place's name, so "M:12" turns into the
            // name of place 12. The return is needed because place is empty after the move, and
            // the lines below would clear the choice again.
            Choose(std::move(place));
            return;
        }
    }
    placeId_ = place ? place->Id : -1;
    colour_ = place ? TEntryColour::Found : TEntryColour::NotFound;
}

}  // namespace tulma
