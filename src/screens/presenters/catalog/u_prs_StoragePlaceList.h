// The storage place list window ("Správa úložných míst"): the places of the chosen tool crib narrowed by an
// optional name condition, what lies on the current place, adding, changing and deleting places, moving
// stored material to another place, deleting empty storage rows, and reloading on activation.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/u_DateTime.h"
#include "foundation/u_ValueList.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_StoragePlace.h"
#include "model/u_model_ToolCrib.h"
#include "screens/presenters/common/u_ChoiceItems.h"
#include "screens/presenters/common/u_prs_List.h"
#include "screens/presenters/common/u_prs_FilterRows.h"

namespace tulma {

class TprsStoragePlaceList {
public:
    // Opens the place card; true when confirmed.
    using TOpenPlaceCard = std::function<bool(TModel_StoragePlace&)>;
    // Opens the storage move dialog on the storage row, the move and the "move all" flag; true when confirmed.
    using TOpenMoveDialog = std::function<bool(const TModel_Storage&, TModel_StorageMove&, bool& moveAll)>;

    // The window's creation: both last-seen times are now; the tool crib list filled (no none entry).
    TprsStoragePlaceList();
    TprsStoragePlaceList(const TprsStoragePlaceList&) = delete;
    TprsStoragePlaceList& operator=(const TprsStoragePlaceList&) = delete;

    // cbToolCrib; choosing a crib (also on show, with the first one) reloads the places without selection.
    const TChoiceItems& ToolCribs() const { return cribs_; }
    int ToolCribIndex() const { return cribIndex_; }
    void ChooseToolCrib(int index);
    const TModel_ToolCrib* ToolCrib() const;
    // On show: the first crib chosen.
    void Show() { ChooseToolCrib(cribs_.empty() ? -1 : 0); }

    // The name condition ("Název místa"); it takes effect only with RefreshPlaces ("Načíst data").
    TFilterRow NameCondition{WorkerTextOperators()};
    void RefreshPlaces() { places_.ReloadKeepingSelection(); }

    // The place grid: every move lists the place's storage rows and then runs OnPlaceChanged. Its
    // OnCurrentChanged is this presenter's; the view binds OnTableReplaced.
    TListPresenter<TModel_StoragePlace>& Places() { return places_; }
    std::function<void()> OnPlaceChanged;
    // The storage grid of the current place.
    TListPresenter<TModel_Storage>& Storage() { return storage_; }

    // mmDescription.
    std::string Description() const;
    // The "Materiál" page (the row's article) and the "Kus" page (the row's piece; empty without one).
    TValueList ArticleProperties() const;
    TValueList PieceProperties() const;
    const TModel_Piece* Piece() const;

    bool AddEnabled() const { return ToolCrib() != nullptr; }
    bool ChangeEnabled() const { return !places_.IsEmpty(); }
    bool DeleteEnabled() const { return !places_.IsEmpty(); }

    // "Přidat (F5)" / "Změnit (F6)": the card once; on success the places are touched and reloaded selecting
    // the place; after an error nothing is reloaded.
    bool AddPlace(const TOpenPlaceCard& openCard);
    bool ChangePlace(const TOpenPlaceCard& openCard);
    // "Zrušit (F8)": the question (No as default), TmgrStoragePlace::Delete; on success touched and reloaded
    // without selection; after an error nothing is reloaded.
    bool DeletePlace();
    std::string DeletePlaceQuestion() const;

    // "Přemístit (F7)": with a current place and storage row, the move dialog with retry and
    // TmgrStorageMove::Move; an error is shown as a plain (not centred) message box; the storage rows are
    // reloaded after every confirmed attempt, keeping the row selected.
    bool Move(const TOpenMoveDialog& openDialog);
    // "Z&rušit": the question (No as default), TmgrStorage::Delete of the current row; the storage rows are
    // reloaded afterwards (an error of that reload is ignored).
    bool DeleteStorage();
    std::string DeleteStorageQuestion() const;

    // The window became active: changed places reload the places keeping the selection; then, on its own,
    // changed storage reloads the storage rows.
    void Activate();

private:
    void PlacesChanged();
    void StorageChanged();
    bool StorePlaceOnce(const TOpenPlaceCard& openCard, TModel_StoragePlace& place, bool insert);

    TChoiceItems cribs_;
    int cribIndex_ = -1;
    TListPresenter<TModel_StoragePlace> places_;
    TListPresenter<TModel_Storage> storage_;
    TDateTime lastSeenPlaces_;
    TDateTime lastSeenStorage_;
};
}  // namespace tulma
