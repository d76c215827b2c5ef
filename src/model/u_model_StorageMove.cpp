/*
 * Copies, prints and lists a stock move that owns two places, an article and a piece, where a null
 * pointer means none. Copies get their own objects, so changing one move's place or article leaves
 * the other's alone.
 */
#include "model/u_model_StorageMove.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"

namespace tulma {

void TModel_StorageMove::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_StorageMove*>(&source);
    // With a source of another class only the base part has been copied, and both places, the
    // article and the piece stay as they were.
    if (s == nullptr) return;
    sourcePlace_ = CopyOwned(s->sourcePlace_.get());
    destinationPlace_ = CopyOwned(s->destinationPlace_.get());
    article_ = CopyOwned(s->article_.get());
    piece_ = CopyOwned(s->piece_.get());
    MovedAt = s->MovedAt;
    Amount = s->Amount;
    UserId = s->UserId;
}

std::string TModel_StorageMove::ToString() const {
    return (sourcePlace_ ? sourcePlace_->ToString() : "") + " -> " +
           (destinationPlace_ ? destinationPlace_->ToString() : "") + ": " +
           (article_ ? FormatArticleNo(article_->Number) : "") + (piece_ ? FormatPieceNo(piece_->Number) : "") +
           " množ.: " + FixedText(Amount, 3);
}

TValueList TModel_StorageMove::GetProperties() const { return GetProperties(""); }

TValueList TModel_StorageMove::GetProperties(std::string_view prefix) const {
    std::string p(prefix);
    TValueList list;
    list.AddText(p + "StorageMoveAmount", FixedText(Amount, 3));
    list.AddText(p + "StorageMoveMoved", DateText(MovedAt));
    // The argument prefix stops at the two entries above, so with prefix "X" the list holds
    // "XStorageMoveAmount" beside an unprefixed "PlaceName".
    list.Append(PropertiesOf(article_.get()));
    list.Append(PropertiesOf(piece_.get()));
    // The destination place is not listed. Its entries would carry the same names as those of the
    // source place.
    list.Append(PropertiesOf(sourcePlace_.get()));
    return list;
}

void TModel_StorageMove::SetSourcePlace(std::unique_ptr<TModel_StoragePlace> place) { sourcePlace_ = std::move(place); }

void TModel_StorageMove::SetDestinationPlace(std::unique_ptr<TModel_StoragePlace> place) {
    destinationPlace_ = std::move(place);
}

void TModel_StorageMove::SetArticle(std::unique_ptr<TModel_Article> article) { article_ = std::move(article); }

void TModel_StorageMove::SetPiece(std::unique_ptr<TModel_Piece> piece) { piece_ = std::move(piece); }

std::unique_ptr<TModel> TModel_StorageMove::NewInstance() const { return std::make_unique<TModel_StorageMove>(); }

}  // namespace tulma
