/*
 * Walks a table of pieces and hands out a copy of the one on the current row. The constructor and
 * each row change read that row into a piece object, from which the state picture, the state name
 * and the final choice are taken. Without a current piece the texts are empty and nothing can be
 * chosen.
 */
#include "screens/presenters/u_prs_PieceSelection.h"

#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/u_prs_PieceExpiration.h"

namespace tulma {

TprsPieceSelection::TprsPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry)
    : toolCribId_(toolCribId), pieces_(std::move(pieces)), askExpiry_(askExpiry) {
    // A caller's ready-made table is used as it is; only a null one is replaced by a listing with
    // a default filter.
    if (!pieces_) pieces_ = TmgrPiece::Instance().List(TFilter_Piece{});
    pieces_->First();
    current_ = TmgrPiece::Instance().ReadRow(*pieces_);
}

std::string TprsPieceSelection::ToolCribText() const {
    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(toolCribId_);
    return crib ? FormatToolCribNo(crib->Number) : std::string();
}

void TprsPieceSelection::SetCurrentRow(int recNo) {
    // A number outside 1 to RecordCount leaves the table's position alone, and the row there is
    // read again.
    if (recNo >= 1 && recNo <= pieces_->RecordCount()) pieces_->SetRecNo(recNo);
    current_ = TmgrPiece::Instance().ReadRow(*pieces_);
}

std::string TprsPieceSelection::StatePicture() const {
    return current_ ? TModel_Piece::PieceStatePicture(current_->State) : std::string();
}

std::string TprsPieceSelection::StateName() const {
    return current_ ? TModel_Piece::PieceStateName(current_->State) : std::string();
}

std::unique_ptr<TModel_Piece> TprsPieceSelection::Choose() {
    if (!current_) return nullptr;
    if (askExpiry_ && !CheckPieceExpiration(*current_)) return nullptr;
    return CopyOwned(current_.get());
}

}  // namespace tulma
