#include "managers/u_mgr_Piece.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_RowLookup.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_Piece::Clone() const {
    auto copy = std::make_unique<TFilter_Piece>();
    copy->TFiltr_Base::Assign(*this);
    return copy;
}

void TmgrPiece::NewId(TModel_Piece& piece) { piece.Id = NextIntegerValue(GetDatabase().mdPiece(), "pice_id"); }

void TmgrPiece::NewNumber(TModel_Piece& piece) {
    const TMemTable& table = GetDatabase().mdPiece();
    const int article = table.FieldByName("artc_id").Index();
    const int number = table.FieldByName("pice_no").Index();
    int64_t highest = 0;
    for (int row = 0, count = table.RecordCount(); row < count; ++row) {
        if (table.CellIsNull(row, article) || table.CellInteger(row, article) != piece.ArticleId) continue;
        if (!table.CellIsNull(row, number) && table.CellInteger(row, number) > highest)
            highest = table.CellInteger(row, number);
    }
    piece.Number = static_cast<int32_t>(highest + 1);
}

bool TmgrPiece::ArticleHasPieces(int32_t articleId) {
    return FindRecord(GetDatabase().mdPiece(), "artc_id", articleId) != 0;
}

void TmgrPiece::Insert(TModel_Piece& piece) {
    if (piece.Id == -1) NewId(piece);
    if (piece.Number < 1) NewNumber(piece);
    AppendRow(GetDatabase().mdPiece(), [&](TMemTable& t) {
        t.FieldByName("pice_id").SetAsInteger(piece.Id);
        t.FieldByName("artc_id").SetAsInteger(piece.ArticleId);
        t.FieldByName("tocr_id").SetAsInteger(piece.ToolCribId);
        t.FieldByName("pice_no").SetAsInteger(piece.Number);
        t.FieldByName("pice_state_cd").SetAsInteger(TModel_Piece::StateToCode(piece.State));
        t.FieldByName("pice_asset_no").SetAsString(piece.AssetNumber);
        t.FieldByName("pice_serial_no").SetAsString(piece.SerialNumber);
        t.FieldByName("pice_note").SetAsString(piece.Note);
        t.FieldByName("pice_exp_dt").SetAsDateTime(piece.ExpiryDate);
        t.FieldByName("pice_toexp_no").SetAsInteger(piece.ExpiryWarningDays);
    });
}

void TmgrPiece::ValidateUpdate(const TModel_Piece& piece, const TModel_Piece* stored) {
    if (stored == nullptr) throw EVELDException("Chyba integrity dat!");
    if (piece.Number == 0) throw EVELDException("Kus musí mít zadáno platné číslo !");
    if (piece.Number != stored->Number && FindByNumber(stored->ArticleId, piece.Number))
        throw EVELDException("Kus se zadaným číslem již existuje !");
}

void TmgrPiece::Update(const TModel_Piece& piece) {
    std::unique_ptr<TModel_Piece> stored = GetById(piece.Id);
    ValidateUpdate(piece, stored.get());
    ChangeAndCommit([&] {
        TMemTable& table = GetDatabase().mdPiece();
        if (!LocateInteger(table, "pice_id", piece.Id)) return;
        EditCurrentRow(table, [&](TMemTable& t) {
            if (piece.Number != stored->Number) t.FieldByName("pice_no").SetAsInteger(piece.Number);
            if (piece.AssetNumber != stored->AssetNumber) t.FieldByName("pice_asset_no").SetAsString(piece.AssetNumber);
            if (piece.SerialNumber != stored->SerialNumber)
                t.FieldByName("pice_serial_no").SetAsString(piece.SerialNumber);
            if (piece.Note != stored->Note) t.FieldByName("pice_note").SetAsString(piece.Note);
            if (piece.ExpiryDate.Value() != stored->ExpiryDate.Value())
                t.FieldByName("pice_exp_dt").SetAsDateTime(piece.ExpiryDate);
            if (piece.ExpiryWarningDays != stored->ExpiryWarningDays)
                t.FieldByName("pice_toexp_no").SetAsInteger(piece.ExpiryWarningDays);
        });
    });
}

void TmgrPiece::SetState(int32_t pieceId, TPieceState state) {
    TMemTable& table = GetDatabase().mdPiece();
    if (!MoveToRecord(table, FindRecord(table, "pice_id", pieceId))) return;
    EditCurrentRow(table, [&](TMemTable& t) { t.FieldByName("pice_state_cd").SetAsInteger(TModel_Piece::StateToCode(state)); });
}

std::unique_ptr<TModel_Piece> TmgrPiece::GetById(int32_t pieceId) {
    TMemTable& table = GetDatabase().mdPiece();
    if (!MoveToRecord(table, FindRecord(table, "pice_id", pieceId))) return nullptr;
    return ReadRow(table);
}

std::unique_ptr<TModel_Piece> TmgrPiece::FindByNumber(int32_t articleId, int32_t number) {
    TFilter_Piece filter;
    filter.ArticleId = articleId;
    filter.SetNumberCriterion(IntegerExpression(TExpressionOperator::Equal(), number));
    std::unique_ptr<TMemTable> pieces = List(filter);
    return pieces->IsEmpty() ? nullptr : ReadRow(*pieces);
}

std::unique_ptr<TModel_Piece> TmgrPiece::ReadRow(const TMemTable& table) const {
    if (table.IsEmpty()) return nullptr;
    auto piece = std::make_unique<TModel_Piece>();
    piece->Id = table.FieldByName("pice_id").AsInteger();
    piece->ToolCribId = table.FieldByName("tocr_id").AsInteger();
    piece->ArticleId = table.FieldByName("artc_id").AsInteger();
    piece->Number = table.FieldByName("pice_no").AsInteger();
    piece->AssetNumber = table.FieldByName("pice_asset_no").AsString();
    piece->SerialNumber = table.FieldByName("pice_serial_no").AsString();
    piece->Note = table.FieldByName("pice_note").AsString();
    piece->State = TModel_Piece::CodeToState(table.FieldByName("pice_state_cd").AsInteger());
    piece->ExpiryDate = table.FieldByName("pice_exp_dt").AsDateTime();
    piece->ExpiryWarningDays = table.FieldByName("pice_toexp_no").AsInteger();
    return piece;
}

namespace {

// The piece columns a filter reads, found by name once per walk.
struct TPieceColumns {
    explicit TPieceColumns(const TMemTable& t)
        : table(t), crib(t.FieldByName("tocr_id").Index()), article(t.FieldByName("artc_id").Index()),
          state(t.FieldByName("pice_state_cd").Index()), number(t.FieldByName("pice_no").Index()),
          asset(t.FieldByName("pice_asset_no").Index()), serial(t.FieldByName("pice_serial_no").Index()),
          note(t.FieldByName("pice_note").Index()) {}

    int64_t Integer(int row, int field) const { return table.CellIsNull(row, field) ? 0 : table.CellInteger(row, field); }

    const TMemTable& table;
    int crib, article, state, number, asset, serial, note;
};

bool PieceMatches(const TPieceColumns& c, int row, const TFilter_Piece& filter) {
    if (filter.ToolCribId != -1 && c.Integer(row, c.crib) != filter.ToolCribId) return false;
    if (filter.ArticleId != -1 && c.Integer(row, c.article) != filter.ArticleId) return false;
    if (filter.State != TPieceState::None &&
        (c.Integer(row, c.state) == TModel_Piece::StateToCode(filter.State)) != filter.StateEquals)
        return false;
    return MatchesInteger(filter.NumberCriterion(), c.Integer(row, c.number)) &&
           MatchesText(filter.AssetCriterion(), c.table.CellText(row, c.asset)) &&
           MatchesText(filter.SerialCriterion(), c.table.CellText(row, c.serial)) &&
           MatchesText(filter.NoteCriterion(), c.table.CellText(row, c.note));
}

}  // namespace

bool TmgrPiece::RowMatches(const TFilter_Piece& filter) {
    const TMemTable& table = GetDatabase().mdPiece();
    return !table.IsEmpty() && PieceMatches(TPieceColumns(table), table.RecNo() - 1, filter);
}

std::unique_ptr<TMemTable> TmgrPiece::List(const TFilter_Piece& filter) {
    TMemTable& pieces = GetDatabase().mdPiece();
    auto result = std::make_unique<TMemTable>();
    result->CopyStructure(pieces);
    TField& pieceNo = AddField(*result, "_pieceno", TFieldType::String, 3);
    TField& pieceState = AddField(*result, "_piecestate", TFieldType::String, 20);
    const TPieceColumns columns(pieces);
    const TFieldCopier copier(pieces, *result);
    for (int recNo = 1; recNo <= pieces.RecordCount(); ++recNo) {
        const int row = recNo - 1;
        if (!PieceMatches(columns, row, filter)) continue;
        pieces.SetRecNo(recNo);
        AppendRow(*result, [&](TMemTable&) {
            copier.Copy();
            if (!pieces.CellIsNull(row, columns.number))
                pieceNo.SetAsString(FormatPieceNo(static_cast<int>(pieces.CellInteger(row, columns.number))));
            pieceState.SetAsString(TModel_Piece::PieceStateName(
                TModel_Piece::CodeToState(static_cast<int>(columns.Integer(row, columns.state)))));
        });
    }
    if (!result->IsEmpty()) result->SortOn("pice_no", true);
    result->First();
    return result;
}

}  // namespace tulma
