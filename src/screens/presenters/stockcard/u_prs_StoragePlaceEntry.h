// The storage place entry of the receipt, return and storage move dialogs: an editable list of the places
// where the article already lies in the tool crib, looked up by name, or a place chosen in the selection.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/u_model_StoragePlace.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

class TprsStoragePlaceEntry {
public:
    // Longest place name typed.
    static constexpr int kNameLength = 20;

    // Fills the list for the article in the crib, leaving out excludedPlaceId (the source of a move); the
    // chosen place is cleared.
    void Refill(int32_t toolCribId, int32_t articleId, int32_t excludedPlaceId = -1);

    // The names offered, each once, in the storage listing's order.
    const std::vector<std::string>& Names() const { return names_; }
    int32_t ToolCribId() const { return toolCribId_; }
    // The chosen place's id, -1 = none.
    int32_t PlaceId() const { return placeId_; }
    const std::string& Text() const { return text_; }
    TEntryColour Colour() const { return colour_; }

    // Typing: the chosen place is cleared and the colour restored.
    void Edited(std::string_view text);
    // The list gets the focus: remembers its text.
    void Enter();
    // The list loses the focus: a text that differs from the one on entry is looked up.
    void Leave(std::string_view text);
    // Enter pressed in the list: the text is looked up. A text naming no place of the crib may be a scanned
    // storage place code ("M:<id>"), which chooses that place of the crib; a code of another kind is refused
    // with a warning.
    void Return(std::string_view text);
    // A place chosen in the selection dialog (none = cancelled, nothing changes).
    void Choose(std::unique_ptr<TModel_StoragePlace> place);
    // Chooses the crib's system place "Neumístěno" when no place is chosen yet and the crib has one.
    void ChooseUnplacedIfNone();
    // Chooses the one place offered when the article lies on exactly one place of the crib and no place is
    // chosen yet; otherwise nothing changes.
    void ChooseSoleOffered();
    // Chooses the place with this id (a place of another crib or none: nothing changes).
    void ChooseById(int32_t placeId);

private:
    void LookUp(std::string_view text);

    std::vector<std::string> names_;
    std::vector<int32_t> placeIds_;  // the place of each name offered
    std::string text_;
    std::string enteredText_;
    int32_t toolCribId_ = -1;
    int32_t placeId_ = -1;
    TEntryColour colour_ = TEntryColour::Normal;
};

}  // namespace tulma
