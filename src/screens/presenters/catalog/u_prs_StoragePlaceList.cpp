// The storage place list window and the place card.
#include "screens/presenters/catalog/u_prs_StoragePlaceList.h"

#include "foundation/u_Clock.h"
#include "foundation/u_ErrorDisplay.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StorageMove.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/common/u_CardConventions.h"
#include "screens/presenters/common/u_prs_ControllerToolCrib.h"
#include "screens/presenters/common/u_WindowsSyncer.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_StoreFailure.h"

namespace tulma {

// Drives a chain of three levels: the chosen tool crib decides which places are listed, and the
// current place decides which storage rows are. The handler set on the place list carries each
// move down to the storage list and then out to the view through OnPlaceChanged. Changes to places
// and to storage are announced separately, each with its own last-seen time, which Activate
// compares to find out what to list again. Until a crib is chosen by Show or ChooseToolCrib, the
// crib index is -1.
TprsStoragePlaceList::TprsStoragePlaceList()
    : places_(
          "stpl_id",
          [this] {
              const TModel_ToolCrib* crib = ToolCrib();
              if (crib == nullptr) return std::make_unique<TMemTable>();
              TFilter_StoragePlace filter;
              filter.ToolCribId = crib->Id;
              filter.SetNameCriterion(NameCondition.TextCondition());
              auto table = TmgrStoragePlace::Instance().List(filter);
              lastSeenPlaces_ = dmCommon().CurrentDateTime();
              return table;
          },
          [](const TMemTable& table) { return TmgrStoragePlace::Instance().ReadRow(table); }),
      storage_(
          "stor_id",
          [this] {
              TFilter_Storage filter;
              filter.PlaceId = places_.CurrentId();
              auto table = TmgrStorage::Instance().List(filter);
              lastSeenStorage_ = dmCommon().CurrentDateTime();
              return table;
          },
          [](const TMemTable& table) { return TmgrStorage::Instance().ReadRow(table); }),
      lastSeenPlaces_(dmCommon().CurrentDateTime()),
      lastSeenStorage_(dmCommon().CurrentDateTime()) {
    TControllerToolCrib::Instance().FillList(cribs_, false);
    places_.OnCurrentChanged = [this] {
        if (places_.Current() != nullptr) {
            storage_.Reload(-1);
        } else {
            storage_.Clear();
            if (storage_.OnCurrentChanged) storage_.OnCurrentChanged();
        }
        if (OnPlaceChanged) OnPlaceChanged();
    };
}

// Looked up from the index at each call, so the place query, AddPlace and AddEnabled all follow
// the latest choice.
const TModel_ToolCrib* TprsStoragePlaceList::ToolCrib() const { return ChoiceAt<TModel_ToolCrib>(cribs_, cribIndex_); }

void TprsStoragePlaceList::ChooseToolCrib(int index) {
    // The index must be set before the reload, because the place query asks ToolCrib() which crib
    // to filter by.
    cribIndex_ = index;
    places_.Reload(-1);
}

std::string TprsStoragePlaceList::Description() const {
    return places_.Current() != nullptr ? places_.Current()->Description : std::string();
}

TValueList TprsStoragePlaceList::ArticleProperties() const {
    const TModel_Storage* row = storage_.Current();
    // Both the missing row and a row without an article end up as a null passed to PropertiesOf.
    return PropertiesOf(row != nullptr ? row->Article() : nullptr);
}

const TModel_Piece* TprsStoragePlaceList::Piece() const {
    return storage_.Current() != nullptr ? storage_.Current()->Piece() : nullptr;
}

TValueList TprsStoragePlaceList::PieceProperties() const { return PropertiesOf(Piece()); }

void TprsStoragePlaceList::PlacesChanged() {
    GetWindowsSyncer().Touch(TSyncCategory::StoragePlaces);
    // Stamped after Touch, so this window's own change does not look like another window's on the
    // next Activate.
    lastSeenPlaces_ = dmCommon().CurrentDateTime();
}

void TprsStoragePlaceList::StorageChanged() {
    GetWindowsSyncer().Touch(TSyncCategory::Storage);
    lastSeenStorage_ = dmCommon().CurrentDateTime();
}

// Shared by AddPlace and ChangePlace, which differ only in the place they hand over and in insert.
// The steps refer to the caller's place, so the reload uses the Id that place holds when the step
// runs, not the one it had when the steps were set up.
bool TprsStoragePlaceList::StorePlaceOnce(const TOpenPlaceCard& openCard, TModel_StoragePlace& place, bool insert) {
    TCardSteps steps;
    steps.OpenCard = [&] { return openCard(place); };
    steps.Store = [&place, insert] {
        if (insert) {
            TmgrStoragePlace::Instance().Insert(place);
        } else {
            TmgrStoragePlace::Instance().Update(place);
        }
    };
    steps.OnSuccess = [this] { PlacesChanged(); };
    steps.Reload = [this, &place] { places_.Reload(place.Id); };
    return ChangeOnce(steps);
}

bool TprsStoragePlaceList::AddPlace(const TOpenPlaceCard& openCard) {
    if (ToolCrib() == nullptr) return false;
    TModel_StoragePlace place;
    // The new place gets its own copy of the chosen crib before the card opens; the card's
    // constructor raises an exception for a place without one.
    place.SetToolCrib(CopyOwned(ToolCrib()));
    return StorePlaceOnce(openCard, place, true);
}

bool TprsStoragePlaceList::ChangePlace(const TOpenPlaceCard& openCard) {
    if (places_.Current() == nullptr) return false;
    // A copy is edited, so the listed place keeps its values if the card is cancelled or the
    // update refused.
    std::unique_ptr<TModel_StoragePlace> place = CopyOwned(places_.Current());
    return StorePlaceOnce(openCard, *place, false);
}

std::string TprsStoragePlaceList::DeletePlaceQuestion() const {
    if (places_.Current() == nullptr) return {};
    return "Opravdu chcete zrušit místo \"" + places_.Current()->Name + "\"?";
}

bool TprsStoragePlaceList::DeletePlace() {
    // The current place is tested first, so the question is never asked with an empty text.
    if (places_.Current() == nullptr || !Confirm(DeletePlaceQuestion(), true)) return false;
    std::unique_ptr<TModel_StoragePlace> place = CopyOwned(places_.Current());
    if (!RunShowingChangeError([&place] { TmgrStoragePlace::Instance().Delete(*place); })) return false;
    PlacesChanged();
    // The place is already gone by now, so a failing reload must not turn the result into a
    // failure.
    RunIgnoringErrors([this] { places_.Reload(-1); });
    return true;
}

// Returns true once a move is stored and false when the dialog is cancelled. For example, if the
// first attempt is refused, moved stays false, the rows are listed again and the loop reopens the
// dialog with the same move and moveAll; if the second succeeds, moved is true and the loop ends.
bool TprsStoragePlaceList::Move(const TOpenMoveDialog& openDialog) {
    const TModel_Storage* row = storage_.Current();
    if (places_.Current() == nullptr || row == nullptr) return false;
    // The rows are reloaded inside the loop, so the dialog works on a copy that does not depend on
    // the list's current row.
    std::unique_ptr<TModel_Storage> storage = CopyOwned(row);
    TModel_StorageMove move;
    move.SetSourcePlace(CopyOwned(storage->Place()));
    move.SetArticle(CopyOwned(storage->Article()));
    move.SetPiece(CopyOwned(storage->Piece()));
    bool moveAll = false;
    // The storage move reports a refusal in a plain message box, so the card conventions' centred display
    // does not serve here.
    while (openDialog(*storage, move, moveAll)) {
        bool moved = false;
        try {
            // Another desk's change or a lost connection: the store's message alone, the dialog again.
            moved = PostKeepingDialog([&move, moveAll] { TmgrStorageMove::Instance().Move(move, moveAll); }, false);
            if (moved) StorageChanged();
        } catch (const std::exception& error) {
            // Shown only while moved is false: an error raised by StorageChanged after a stored
            // move must not be reported as a failed move, which could lead the user to repeat it.
            if (!moved) ShowError(kChangeFailedContext, &error, false);
        }
        // Runs after refused attempts too, so the grid is brought up to date before the dialog
        // opens again.
        RunIgnoringErrors([this] { storage_.ReloadKeepingSelection(); });
        if (moved) return true;
    }
    return false;
}

std::string TprsStoragePlaceList::DeleteStorageQuestion() const {
    const TModel_Storage* row = storage_.Current();
    if (row == nullptr) return {};
    // A row lacking its article or place still gets a question, with that part left empty.
    const std::string number = row->Article() != nullptr ? FormatArticleNo(row->Article()->Number) : std::string();
    const std::string place = row->Place() != nullptr ? row->Place()->Name : std::string();
    return "Chcete smazat uložení materiálu č.: " + number + " na místě \"" + place + "\" ?";
}

bool TprsStoragePlaceList::DeleteStorage() {
    const TModel_Storage* row = storage_.Current();
    if (row == nullptr || !Confirm(DeleteStorageQuestion(), true)) return false;
    // Only the Id is kept, so the deletion does not hold on to a row that belongs to the list.
    const int32_t id = row->Id;
    const bool removed = RunShowingChangeError([id] { TmgrStorage::Instance().Delete(id); });
    if (removed) StorageChanged();
    // Unlike DeletePlace, this reloads after a failed deletion as well, while the return value
    // still reports only the deletion.
    RunIgnoringErrors([this] { storage_.Reload(-1); });
    return removed;
}

void TprsStoragePlaceList::Activate() {
    auto& syncer = GetWindowsSyncer();
    if (syncer.HasChanged(TSyncCategory::StoragePlaces, lastSeenPlaces_)) places_.ReloadKeepingSelection();
    // Checked after the places, and not as an alternative to them. If the first reload has already
    // listed the storage through the place handler, lastSeenStorage_ is fresh and this test finds
    // nothing newer. Without a current place there are no rows to refresh.
    if (syncer.HasChanged(TSyncCategory::Storage, lastSeenStorage_) && places_.Current() != nullptr) {
        storage_.ReloadKeepingSelection();
    }
}

}  // namespace tulma
