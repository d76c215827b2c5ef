// TmgrPiece, the individually numbered pieces of piece-tracked articles (mdPiece) and their states, and
// TFilter_Piece. Piece numbers count per article across all tool cribs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/u_Expression.h"
#include "foundation/u_FilterBase.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_Parent.h"
#include "model/u_model_Piece.h"

namespace tulma {

// Conditions on pieces: article and crib (-1 = any), a state that the piece must have (StateEquals) or must
// not have, and expressions on the number (whole numbers) and the asset number, note and serial number
// (texts in search form). A copy carries only the base flags, none of the conditions.
class TFilter_Piece : public TFiltr_Base {
public:
    std::unique_ptr<TObjectEx> Clone() const override;

    const TExpression* NumberCriterion() const { return number_.get(); }
    void SetNumberCriterion(std::unique_ptr<TExpression> e) { number_ = std::move(e); }
    const TExpression* AssetCriterion() const { return asset_.get(); }
    void SetAssetCriterion(std::unique_ptr<TExpression> e) { asset_ = std::move(e); }
    const TExpression* NoteCriterion() const { return note_.get(); }
    void SetNoteCriterion(std::unique_ptr<TExpression> e) { note_ = std::move(e); }
    const TExpression* SerialCriterion() const { return serial_.get(); }
    void SetSerialCriterion(std::unique_ptr<TExpression> e) { serial_ = std::move(e); }

    int32_t ArticleId = -1;
    int32_t ToolCribId = -1;
    // None = any state.
    TPieceState State = TPieceState::None;
    bool StateEquals = true;

private:
    std::unique_ptr<TExpression> number_, asset_, note_, serial_;
};

// The display column _pieceno, the three-digit form of the pice_no of join piece (empty without a number).
void ComputePieceNo(TListing& listing, int piece);

class TmgrPiece : public TmgrParent {
public:
    static TmgrPiece& Instance() { return SingleInstance<TmgrPiece>(); }

    // Stores a new piece: a new Id when -1, the article's next number when Number is below 1. No commit.
    void Insert(TModel_Piece& piece);
    // Checks (ValidateUpdate) and writes the changed number, texts and expiry of the stored piece; its
    // state, article and crib are never changed here. Commits.
    void Update(const TModel_Piece& piece);
    // Raises EVELDException for an update the pieces cannot take; stored is none when the row is gone.
    void ValidateUpdate(const TModel_Piece& piece, const TModel_Piece* stored);
    // Writes the state of the piece when it exists. No commit.
    void SetState(int32_t pieceId, TPieceState state);

    std::unique_ptr<TModel_Piece> GetById(int32_t pieceId);
    // The article's piece with this number, or none.
    std::unique_ptr<TModel_Piece> FindByNumber(int32_t articleId, int32_t number);
    // A new piece from the current piece row, or none for an empty table.
    std::unique_ptr<TModel_Piece> ReadRow(const TMemTable& table) const;

    // A new result table of the pieces passing filter with _pieceno and _piecestate, sorted by pice_no.
    std::unique_ptr<TMemTable> List(const TFilter_Piece& filter);
    // Whether the current row of mdPiece passes filter.
    bool RowMatches(const TFilter_Piece& filter);

    // The display name of a state; an empty text outside 1..5.
    std::string StateName(TPieceState state) const { return TModel_Piece::PieceStateName(state); }

    void NewId(TModel_Piece& piece);
    // Number := the highest pice_no of the article's pieces in any crib + 1 (1 for none).
    void NewNumber(TModel_Piece& piece);

private:
    friend TmgrPiece& SingleInstance<TmgrPiece>();
    TmgrPiece() = default;
};

}  // namespace tulma
