/*
 * Copies, prints and lists a stock record that owns its place, article and piece, where a null
 * pointer means the record has none. The text and the property list skip missing parts.
 */
#include "model/u_model_Storage.h"

#include "foundation/u_NumberFormats.h"

namespace tulma {

void TModel_Storage::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    // A source of another class still went through the base Assign above, but the members below
    // keep their values.
    auto* s = dynamic_cast<const TModel_Storage*>(&source);
    if (s == nullptr) return;
    // The copy is complete before the old object is freed, so source may even be this object here.
    place_ = CopyOwned(s->place_.get());
    article_ = CopyOwned(s->article_.get());
    piece_ = CopyOwned(s->piece_.get());
    Amount = s->Amount;
    CartAmount = s->CartAmount;
    Note = s->Note;
}

std::string TModel_Storage::ToString() const {
    return (place_ ? place_->ToString() : "") + ": " + (article_ ? FormatArticleNo(article_->Number) : "") +
           (piece_ ? FormatPieceNo(piece_->Number) : "") + " ul.množ.: " + FixedText(Amount, 3);
}

TValueList TModel_Storage::GetProperties() const { return GetProperties(""); }

TValueList TModel_Storage::GetProperties(std::string_view prefix) const {
    TValueList list;
    list.AddText(std::string(prefix) + "StorageAmount", FixedText(Amount, 3));
    // The nested lists get the fixed prefix, not the argument.
    list.Append(PropertiesOf(article_.get(), "Storage"));
    list.Append(PropertiesOf(piece_.get(), "Storage"));
    list.Append(PropertiesOf(place_.get(), "Storage"));
    return list;
}

void TModel_Storage::SetPlace(std::unique_ptr<TModel_StoragePlace> place) { place_ = std::move(place); }

void TModel_Storage::SetArticle(std::unique_ptr<TModel_Article> article) { article_ = std::move(article); }

void TModel_Storage::SetPiece(std::unique_ptr<TModel_Piece> piece) { piece_ = std::move(piece); }

std::unique_ptr<TModel> TModel_Storage::NewInstance() const { return std::make_unique<TModel_Storage>(); }

}  // namespace tulma
