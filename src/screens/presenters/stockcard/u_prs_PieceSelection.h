// TprsPieceSelection, what the piece selection (TfrmPieceSelection) decides: the pieces offered with the
// current one's detail and state picture, and choosing one, after the expiry question when it is wanted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_ValueList.h"
#include "model/u_model_Piece.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsPieceSelection {
public:
    // pieces: a piece listing (taken over); toolCribId -1 hides the crib.
    TprsPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry);

    std::string Caption() const { return "Výběr kusu materiálu"; }
    bool ToolCribVisible() const { return toolCribId_ != -1; }
    std::string ToolCribText() const;
    TMemTable& Pieces() { return *pieces_; }
    void SetCurrentRow(int recNo);
    const TModel_Piece* Current() const { return current_.get(); }
    TValueList PieceProperties() const { return PropertiesOf(current_.get()); }
    std::string StatePicture() const;
    // The hint of the state picture.
    std::string StateName() const;

    // The number search above the list: a typed piece number or a scanned piece code of the listed article
    // makes that piece current (Found); a number no listed piece has, or a code of another article, leaves
    // the current piece (NotFound); a code of another kind is refused with its warning (NotFound); a blank
    // text is Normal.
    TEntryColour FindNumber(std::string_view text);

    // "&Vybrat" (and a double click) while the list is not empty.
    bool CanChoose() const { return current_ != nullptr; }
    // The current piece when it may be taken (the expiry question answered yes, or not wanted), else none:
    // the dialog then stays open.
    std::unique_ptr<TModel_Piece> Choose();
    // What a scanner typed into the list before its Enter: a piece code of a piece offered makes that piece
    // current (to be chosen as any other); a code of another kind, a broken one or one of a piece not offered
    // is refused with a warning and changes nothing. False for text that is no code (Enter then chooses).
    bool TakeScannedCode(std::string_view text);

private:
    // The record (1-based) of the listed piece with that number (of that article, -1 = any), 0 when it is
    // not offered; the current record stays.
    int FindPiece(int32_t articleId, int64_t pieceNumber) const;

    int32_t toolCribId_;
    std::unique_ptr<TMemTable> pieces_;
    bool askExpiry_;
    std::unique_ptr<TModel_Piece> current_;
};

}  // namespace tulma
