/*
 * Moves or deletes the storage row that is current in the host's listing, and does nothing when
 * the listing is not loaded or is empty. A move is built from a copy of the row and edited in a
 * dialog until it is posted or cancelled. Both actions end by reading the page again, whether or
 * not the change succeeded.
 */
#include "screens/presenters/stockcard/u_prs_StockCardStorage.h"

#include <string>

#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StorageMove.h"
#include "screens/presenters/common/u_StoreFailure.h"

namespace tulma {

void TprsStockCardStorage::StorageMove() {
    TMemTable* storage = host_.CurrentStorage();
    if (!storage || storage->IsEmpty()) return;
    std::unique_ptr<TModel_Storage> source = TmgrStorage::Instance().ReadRow(*storage);
    if (!source) return;
    TModel_StorageMove move;
    // The move receives its own copies, because source is still needed for the dialog and for the
    // reload at the end.
    move.SetSourcePlace(CopyOwned(source->Place()));
    move.SetArticle(CopyOwned(source->Article()));
    move.SetPiece(CopyOwned(source->Piece()));
    // A piece starts with amount 1; other material starts at 0.
    move.Amount = source->Piece() ? 1.0 : 0.0;
    bool moveAll = false;
    // Cancelling ends the loop and a posted move breaks out of it. After a conflict or another
    // failure the condition runs again, reopening the dialog with the same move and moveAll.
    while (host_.Dialogs().MoveStorage(*source, move, moveAll)) {
        try {
            // The dialog opens again with the move as entered; the store's conflict message stands alone.
            if (!PostKeepingDialog([&move, moveAll] { TmgrStorageMove::Instance().Move(move, moveAll); })) continue;
            host_.Touch({TSyncCategory::Storage});
            break;
        } catch (const std::exception& error) {
            ShowStockCardFailure(kStockCardChangeFailed, error);
        }
    }
    host_.ReloadStorage(source->Id);
}

void TprsStockCardStorage::StorageDelete() {
    TMemTable* storage = host_.CurrentStorage();
    if (!storage || storage->IsEmpty()) return;
    // The id is read together with the texts of the question, so the row deleted is the one the
    // user was asked about.
    const int32_t storageId = storage->FieldByName("stor_id").AsInteger();
    const std::string question = "Chcete smazat uložení materiálu č.: " + storage->FieldByName("_artno").AsString() +
                                 " na místě \"" + storage->FieldByName("stpl_nm").AsString() + "\" ?";
    if (!Confirm(question, true)) return;
    try {
        TmgrStorage::Instance().Delete(storageId);
        host_.Touch({TSyncCategory::Storage});
    } catch (const std::exception& error) {
        ShowStockCardFailure(kStockCardChangeFailed, error);
    }
    // The deleted row cannot be kept current, so -1 selects the first.
    host_.ReloadStorage(-1);
}

}  // namespace tulma
