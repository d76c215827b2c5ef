// The controllers' pictures and colours as grid styles and images: what the stock card, voucher,
// worker's card, article and unit of measure grids hand to TDBGrid::SetCellStyle.
#pragma once

#include <vector>

#include "model/u_model_Piece.h"
#include "screens/kit/u_ResultTableModel.h"

class QLabel;

namespace tulma {

// The "artc_type_cd" column shows the bulk or piece-tracked picture.
TCellStyleFn ArticleTypeCells();
// The "pice_state_cd" column shows the piece state picture.
TCellStyleFn PieceStateCells();
// The "#vouc_end_dt" column shows the loan state picture.
TCellStyleFn LoanStateCells();
// The "vouc_exp_dt" cell of an open loan: light red when overdue, light yellow when due (today from the
// program clock at painting time).
TCellStyleFn DueDateCells();
// Every style in order; for each cell the first picture and the first colour given win.
TCellStyleFn CombineCellStyles(std::vector<TCellStyleFn> styles);

// The image shows the picture of state (nothing for a state without picture), with the state's name as
// its hint (ShowPieceState).
void ShowPieceState(QLabel* image, TPieceState state);
// The image shows the named picture (nothing for "").
void ShowPicture(QLabel* image, const std::string& name);

}  // namespace tulma
