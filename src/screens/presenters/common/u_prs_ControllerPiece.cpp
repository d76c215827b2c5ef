/*
 * Gives a piece state its picture name; a grid cell's stored code is first turned into a state by
 * the piece model.
 */
#include "screens/presenters/common/u_prs_ControllerPiece.h"

namespace tulma {

TControllerPiece& TControllerPiece::Instance() {
    static TControllerPiece instance;
    return instance;
}

std::string TControllerPiece::PieceStatePicture(TPieceState state) const {
    return TModel_Piece::PieceStatePicture(state);
}

std::string TControllerPiece::PieceStateCellPicture(const TGridCell& cell) const {
    if (!cell.IsColumn("pice_state_cd")) return {};
    const auto code = cell.Integer("pice_state_cd");
    if (!code) return {};
    // A null code has already left above, so only a stored value reaches the conversion.
    return PieceStatePicture(TModel_Piece::CodeToState(static_cast<int>(*code)));
}

}  // namespace tulma
