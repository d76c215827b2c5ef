/*
 * Asks the clerk whether to go on with a piece that has expired or soon will.
 */
#include "screens/presenters/stockcard/u_prs_PieceExpiration.h"

#include "foundation/u_Clock.h"
#include "foundation/u_UserInteraction.h"

namespace tulma {

bool CheckPieceExpiration(const TModel_Piece& piece) {
    const TDateTime now = dmCommon().CurrentDateTime();
    // Expiry is tested first, and both tests use one clock reading, so they cannot disagree.
    if (piece.IsExpiredAt(now))
        return Confirm("Tomuto materiálu již vypršela expirace (revize), chcete pokračovat ? ", false);
    if (!piece.IsAboutToExpireAt(now)) return true;
    return Confirm("Tomuto materiálu již brzy vyprší expirace (revize), chcete pokračovat ?  ", false);
}

}  // namespace tulma
