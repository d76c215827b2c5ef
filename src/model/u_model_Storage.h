// TModel_Storage: stock lying on one storage place, either an amount of a bulk article or one piece
// (mdStorage).
#pragma once

#include "model/u_model_Article.h"
#include "model/u_model_Piece.h"
#include "model/u_model_StoragePlace.h"

namespace tulma {

class TModel_Storage : public TPersistentModel {
public:
    // Copies Note, Amount, CartAmount and replaces Article, Piece and Place by copies of the source's (or none).
    void Assign(const TObjectEx& source) override;
    // "place: <article number><piece number> ul.množ.: <amount, 3 decimals>", parts empty when missing.
    std::string ToString() const override;
    // GetProperties("").
    TValueList GetProperties() const override;
    // prefix + "StorageAmount" ("%.3f"), then the article's, the piece's and the place's lists with the
    // prefix "Storage", each only when present.
    TValueList GetProperties(std::string_view prefix) const override;

    // Amount not reserved in carts.
    double FreeAmount() const { return Amount - CartAmount; }

    const TModel_StoragePlace* Place() const { return place_.get(); }
    TModel_StoragePlace* Place() { return place_.get(); }
    const TModel_Article* Article() const { return article_.get(); }
    TModel_Article* Article() { return article_.get(); }
    const TModel_Piece* Piece() const { return piece_.get(); }
    TModel_Piece* Piece() { return piece_.get(); }
    // Each setter frees the object held before and takes the new one (which may be none).
    void SetPlace(std::unique_ptr<TModel_StoragePlace> place);
    void SetArticle(std::unique_ptr<TModel_Article> article);
    void SetPiece(std::unique_ptr<TModel_Piece> piece);

    double Amount = 0;
    // Part of Amount reserved in carts.
    double CartAmount = 0;
    // Written when a row is created; not read back.
    std::string Note;

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_StoragePlace> place_;
    std::unique_ptr<TModel_Article> article_;
    std::unique_ptr<TModel_Piece> piece_;
};

}  // namespace tulma
