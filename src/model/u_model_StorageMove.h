// TModel_StorageMove: one move of stock from one storage place to another (mdStorageMove).
#pragma once

#include "foundation/u_DateTime.h"
#include "model/u_model_Article.h"
#include "model/u_model_Piece.h"
#include "model/u_model_StoragePlace.h"

namespace tulma {

class TModel_StorageMove : public TPersistentModel {
public:
    // Copies Amount, MovedAt, UserId and replaces Article, Piece and both places by copies of the
    // source's (or none).
    void Assign(const TObjectEx& source) override;
    // "source -> destination: <article number><piece number> množ.: <amount, 3 decimals>", parts empty when
    // missing.
    std::string ToString() const override;
    // GetProperties("").
    TValueList GetProperties() const override;
    // prefix + "StorageMoveAmount" ("%.3f"), prefix + "StorageMoveMoved" (short date, "" for 0), then the
    // article's, the piece's and the source place's lists without prefix, each only when present.
    TValueList GetProperties(std::string_view prefix) const override;

    // The piece's Id, or -1 when there is no piece.
    int32_t PieceId() const { return piece_ ? piece_->Id : -1; }

    const TModel_StoragePlace* SourcePlace() const { return sourcePlace_.get(); }
    TModel_StoragePlace* SourcePlace() { return sourcePlace_.get(); }
    const TModel_StoragePlace* DestinationPlace() const { return destinationPlace_.get(); }
    TModel_StoragePlace* DestinationPlace() { return destinationPlace_.get(); }
    const TModel_Article* Article() const { return article_.get(); }
    TModel_Article* Article() { return article_.get(); }
    const TModel_Piece* Piece() const { return piece_.get(); }
    TModel_Piece* Piece() { return piece_.get(); }
    // Each setter frees the object held before and takes the new one (which may be none).
    void SetSourcePlace(std::unique_ptr<TModel_StoragePlace> place);
    void SetDestinationPlace(std::unique_ptr<TModel_StoragePlace> place);
    void SetArticle(std::unique_ptr<TModel_Article> article);
    void SetPiece(std::unique_ptr<TModel_Piece> piece);

    // When the move was made; the table keeps the date only.
    TDateTime MovedAt;
    // Amount moved (1 for a piece).
    double Amount = 0;
    // User who made the move.
    int32_t UserId = -1;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_StoragePlace> sourcePlace_;
    std::unique_ptr<TModel_StoragePlace> destinationPlace_;
    std::unique_ptr<TModel_Article> article_;
    std::unique_ptr<TModel_Piece> piece_;
};

}  // namespace tulma
