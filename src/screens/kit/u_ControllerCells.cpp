/*
 * Wraps the controllers' decisions about single cells as style functions for grids, and shows
 * named pictures on labels. The factories for single columns capture nothing and ask the shared
 * controller instance each time a cell is styled; CombineCellStyles merges several such functions
 * into one.
 */
#include "screens/kit/u_ControllerCells.h"

#include <QLabel>

#include "foundation/u_Clock.h"
#include "screens/kit/u_Colours.h"
#include "screens/kit/u_Pictures.h"
#include "screens/presenters/common/u_prs_ControllerArticle.h"
#include "screens/presenters/common/u_prs_ControllerPiece.h"
#include "screens/presenters/common/u_prs_ControllerVoucher.h"

namespace tulma {

TCellStyleFn ArticleTypeCells() {
    return [](const TGridCell& cell) { return TCellStyle{TControllerArticle::Instance().ArticleTypeCellPicture(cell), {}}; };
}

TCellStyleFn PieceStateCells() {
    return [](const TGridCell& cell) { return TCellStyle{TControllerPiece::Instance().PieceStateCellPicture(cell), {}}; };
}

TCellStyleFn LoanStateCells() {
    return [](const TGridCell& cell) { return TCellStyle{TControllerVoucher::Instance().LoanStateCellPicture(cell), {}}; };
}

TCellStyleFn DueDateCells() {
    return [](const TGridCell& cell) {
        TCellStyle style;
        // The clock is read for each cell, not when the function is created, so a grid left open
        // past midnight is coloured by the new day once repainted.
        switch (TControllerVoucher::Instance().DueDateCellColour(cell, dmCommon().CurrentDateTime())) {
            case TDueDateColour::Overdue: style.Background = kLightRed; break;
            case TDueDateColour::Due: style.Background = kLightYellow; break;
            case TDueDateColour::None: break;
        }
        return style;
    };
}

// Picture and colour are settled separately: if the first style gives only a picture and the
// second a picture and red, the cell gets the first picture on red. The vector is moved into the
// lambda, which outlives this call; empty functions are skipped.
TCellStyleFn CombineCellStyles(std::vector<TCellStyleFn> styles) {
    return [styles = std::move(styles)](const TGridCell& cell) {
        TCellStyle combined;
        for (const auto& style : styles) {
            if (!style) continue;
            TCellStyle one = style(cell);
            if (combined.Picture.empty()) combined.Picture = std::move(one.Picture);
            if (!combined.Background) combined.Background = one.Background;
        }
        return combined;
    };
}

void ShowPicture(QLabel* image, const std::string& name) {
    if (image == nullptr) return;
    // isEmpty is true when either side is 0, so a minimum of 0 x 24 gives 16 x 16, while 32 x 32
    // is kept.
    const QSize size = image->minimumSize().isEmpty() ? QSize(16, 16) : image->minimumSize();
    image->setPixmap(PicturePixmap(name, size));
}

void ShowPieceState(QLabel* image, TPieceState state) {
    // ShowPicture checks for null itself, but setToolTip below needs this check.
    if (image == nullptr) return;
    ShowPicture(image, TControllerPiece::Instance().PieceStatePicture(state));
    image->setToolTip(QString::fromStdString(TModel_Piece::PieceStateName(state)));
}

}  // namespace tulma
