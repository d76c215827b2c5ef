// CheckPieceExpiration: the question a clerk answers before an expired piece, or one whose expiry or
// revision is near, goes into the cart.
#pragma once

#include "model/u_model_Piece.h"

namespace tulma {

// True to go on. At or after the piece's expiry date (program clock): the answer to the "vypršela"
// question; within its days of warning before that date: the answer to the "brzy vyprší" question;
// earlier: true without asking.
bool CheckPieceExpiration(const TModel_Piece& piece);

}  // namespace tulma
