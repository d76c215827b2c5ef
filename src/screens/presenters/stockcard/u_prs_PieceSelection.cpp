/*
 * Lets a clerk pick one piece from a table by row, typed number or scanned code. The table's
 * record position and current_ belong together: SetCurrentRow moves the first and rereads the
 * second, and a successful search goes through it. TakeScannedCode builds on FindNumber, and
 * Choose hands out the current piece after the optional expiry question.
 */
#include "screens/presenters/stockcard/u_prs_PieceSelection.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/stockcard/u_prs_PieceExpiration.h"

namespace tulma {

TprsPieceSelection::TprsPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry)
    : toolCribId_(toolCribId), pieces_(std::move(pieces)), askExpiry_(askExpiry) {
    // Without a listing from the caller, all pieces of an unrestricted filter are offered.
    if (!pieces_) pieces_ = TmgrPiece::Instance().List(TFilter_Piece{});
    pieces_->First();
    current_ = TmgrPiece::Instance().ReadRow(*pieces_);
}

std::string TprsPieceSelection::ToolCribText() const {
    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(toolCribId_);
    return crib ? FormatToolCribNo(crib->Number) : std::string();
}

void TprsPieceSelection::SetCurrentRow(int recNo) {
    // A record number outside 1 to RecordCount does not move the table; current_ is then reread
    // from the row it already stands on.
    if (recNo >= 1 && recNo <= pieces_->RecordCount()) pieces_->SetRecNo(recNo);
    current_ = TmgrPiece::Instance().ReadRow(*pieces_);
}

std::string TprsPieceSelection::StatePicture() const {
    return current_ ? TModel_Piece::PieceStatePicture(current_->State) : std::string();
}

std::string TprsPieceSelection::StateName() const {
    return current_ ? TModel_Piece::PieceStateName(current_->State) : std::string();
}

TEntryColour TprsPieceSelection::FindNumber(std::string_view text) {
    if (IsBlank(text)) return TEntryColour::Normal;
    const TScanCode code = ParseScanCode(text);
    const std::string refused = RefusedScanMessage(code, {TScanKind::Piece});
    if (!refused.empty()) {
        ShowWarning(refused);
        return TEntryColour::NotFound;
    }
    std::optional<int64_t> number = code.Kind == TScanKind::Piece ? std::optional<int64_t>(code.PieceNumber)
                                                                  : TryParseWhole(text);
    if (!number || *number < 1) return TEntryColour::NotFound;
    // A typed number leaves this at -1 and matches a piece of any article, so with two pieces
    // numbered 5 the first listed one is taken.
    int32_t articleId = -1;  // a code names the article the piece must be of
    if (code.Kind == TScanKind::Piece) {
        std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetByNumber(code.ArticleNumber);
        if (!article) return TEntryColour::NotFound;
        articleId = article->Id;
    }
    const int recNo = FindPiece(articleId, *number);
    if (recNo == 0) return TEntryColour::NotFound;
    SetCurrentRow(recNo);
    return TEntryColour::Found;
}

std::unique_ptr<TModel_Piece> TprsPieceSelection::Choose() {
    if (!current_) return nullptr;
    // Null means either no current piece or a "no" to the expiry question. A granted piece is
    // returned as a copy, and current_ stays in place.
    if (askExpiry_ && !CheckPieceExpiration(*current_)) return nullptr;
    return CopyOwned(current_.get());
}

bool TprsPieceSelection::TakeScannedCode(std::string_view text) {
    const TScanCode code = ParseScanCode(text);
    // False is returned only for plain text. A refused code still returns true, so the caller's
    // Enter does not go on to choose the current piece.
    if (code.Kind == TScanKind::None) return false;
    // FindNumber warns of a code of another kind or a broken one itself.
    if (FindNumber(text) == TEntryColour::NotFound && code.Kind == TScanKind::Piece)
        ShowWarning("Kus " + FormatPieceNo(code.PieceNumber) + " materiálu " + FormatArticleNo(code.ArticleNumber) +
                    " není mezi nabízenými kusy.");
    return true;
}

// Rows count from 0 but records from 1, so a match in row 2 returns 3, and 0 is free to mean not
// found. Null numbers are skipped before their value is read.
int TprsPieceSelection::FindPiece(int32_t articleId, int64_t pieceNumber) const {
    const int number = pieces_->FieldByName("pice_no").Index();
    const int article = pieces_->FieldByName("artc_id").Index();
    for (int row = 0; row < pieces_->RecordCount(); ++row) {
        if (pieces_->CellIsNull(row, number) || pieces_->CellInteger(row, number) != pieceNumber) continue;
        if (articleId == -1 || pieces_->CellInteger(row, article) == articleId) return row + 1;
    }
    return 0;
}

}  // namespace tulma
