#include "managers/u_mgr_StorageMove.h"

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Storage.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {
namespace {

int32_t IdOf(const TPersistentModel* model) { return model != nullptr ? model->Id : -1; }

// The crib of a stored place; -1 when the place does not exist or names no crib.
int64_t CribOfPlace(int32_t placeId) {
    const std::unique_ptr<TModel_StoragePlace> place =
        ReadStored(StoragePlaceCodec(), StoredRecordOf(TTableId::StoragePlace, placeId));
    return place && place->ToolCrib() ? place->ToolCrib()->Id : -1;
}

// The source row of a move and the amounts it holds.
struct TSourceRow {
    int RecNo = 0;
    double Amount = 0;
    double FreeAmount = 0;
};

TSourceRow FindSource(int32_t placeId, int32_t articleId, int32_t pieceId) {
    TFilter_Storage filter;
    filter.PlaceId = placeId;
    filter.ArticleId = articleId;
    if (pieceId != -1) filter.PieceId = pieceId;
    TSourceRow source;
    source.RecNo = TmgrStorage::Instance().FindFirstRow(filter);
    if (source.RecNo == 0) return source;
    const TMemTable& storage = GetDatabase().mdStorage();
    auto real = [&](const char* field) {
        const int index = storage.FieldByName(field).Index();
        return storage.CellIsNull(source.RecNo - 1, index) ? 0.0 : storage.CellFloat(source.RecNo - 1, index);
    };
    source.Amount = real("stor_am");
    source.FreeAmount = source.Amount - real("stor_cart_am");
    return source;
}

}  // namespace

void TmgrStorageMove::NewId(TModel_StorageMove& move) {
    move.Id = NextIntegerValue(GetDatabase().mdStorageMove(), "stmv_id");
}

void TmgrStorageMove::Move(TModel_StorageMove& move, bool moveAll) {
    const int32_t sourceId = IdOf(move.SourcePlace());
    const int32_t destinationId = IdOf(move.DestinationPlace());
    const int32_t articleId = IdOf(move.Article());
    const int32_t pieceId = move.PieceId();
    // The stored article decides how its stock is registered, not the caller's copy (which may carry only
    // an id); without one, the storage filter would take any article's row.
    const std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(articleId);
    if (!article) throw EVELDException("Chyba integrity dat!");

    // Source: the row and, for "move all", its free amount.
    const TSourceRow source = FindSource(sourceId, articleId, pieceId);
    double amount = move.Amount;
    if (moveAll && source.RecNo != 0) amount = source.FreeAmount;

    // Checks; nothing has changed yet.
    if (sourceId == destinationId) throw EVELDException("Zdrojové a cílové místo nemohou být stejné");
    if (SameAmount(amount, 0)) throw EVELDException("Nelze přemístit nulové množství!");
    if (article->Registration == arPieces && pieceId == -1)
        throw EVELDException("Není stanoven konkrétní kus!");
    if (source.RecNo == 0) throw EVELDException("Na zdrojovém místě není již tento materiál uložen!");
    if (source.FreeAmount < amount) throw EVELDException("Zadané množství není na zdrojovém místě k dispozici!");
    // Stock put on a place that does not exist would vanish from every listing.
    const int64_t destinationCrib = CribOfPlace(destinationId);
    if (StoredRecordOf(TTableId::StoragePlace, destinationId) == 0)
        throw EVELDException("Cílové místo neexistuje!");
    // Stock cards are per tool crib: stock moved to another crib's place would leave both cards out of step
    // with their storage rows.
    if (destinationCrib != CribOfPlace(sourceId))
        throw EVELDException("Zdrojové a cílové místo musí patřit do stejné výdejny!");
    // A piece always travels as its whole row, so its new row holds the piece exactly once.
    if (pieceId != -1) amount = source.Amount;

    ChangeAndCommit([&] {
        // Take from the source place.
        TmgrStorage::Instance().RemoveFromStorage(static_cast<int32_t>(CribOfPlace(sourceId)), articleId, pieceId,
                                                  sourceId, amount, false);
        // Record the move.
        NewId(move);
        move.Amount = amount;
        const TModel_User* user = TmgrLogin::Instance().CurrentUser();
        move.UserId = user != nullptr ? user->Id : -1;
        move.MovedAt = dmCommon().CurrentDateTime();
        AppendStored(StorageMoveCodec(), move);
        // Put on the destination place.
        TmgrStorage::Instance().AddToStorage(static_cast<int32_t>(destinationCrib), articleId, pieceId, destinationId,
                                             amount);
    });
}

}  // namespace tulma
