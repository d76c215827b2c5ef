/*
 * Stores the piece rows of mdPiece, gives out their ids and numbers, and lists them by filter.
 * PieceCodec turns a row into a TModel_Piece, and both the listing and the check of a single row
 * put that object through PieceMatches, so the two agree. Insert and SetState leave the commit to
 * their caller, while Update validates first and then writes inside ChangeAndCommit. Its test for
 * a number already taken goes through FindByNumber, which is itself a List call with two
 * conditions.
 */
#include "managers/u_mgr_Piece.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

std::unique_ptr<TObjectEx> TFilter_Piece::Clone() const { return CloneBaseFlags(*this); }

void ComputePieceNo(TListing& listing, int piece) {
    // The null test keeps a formatted number from appearing where the joined row has none, such as
    // a storage row without a piece.
    listing.Compute("_pieceno", TFieldType::String, 3, {{piece, "pice_no"}}, [](const TListingInputs& in, TField& f) {
        if (!in.IsNull(0)) f.SetAsString(FormatPieceNo(static_cast<int>(in.Integer(0))));
    });
}

// Takes the highest pice_id plus one: ids 1, 2 and 5 give 6. The id is not reserved, so a second
// call before the row is appended gives the same one.
void TmgrPiece::NewId(TModel_Piece& piece) { piece.Id = NextIntegerValue(GetDatabase().mdPiece(), "pice_id"); }

// Needs piece.ArticleId to be set. Gaps are not filled: an article with pieces 1, 2 and 7 gets 8,
// and one without pieces gets 1 because highest starts at 0.
void TmgrPiece::NewNumber(TModel_Piece& piece) {
    const TMemTable& table = GetDatabase().mdPiece();
    // The field positions are resolved once here, so the reads in the loop need not look them up
    // again.
    const std::vector<int> fields = PieceCodec().Resolve(table);
    int64_t highest = 0;
    TModel_Piece stored;
    for (int recNo : GetDatabase().PieceRecordsOfArticle(piece.ArticleId)) {
        PieceCodec().Read(table, fields, recNo, stored);
        if (stored.ArticleId == piece.ArticleId && stored.Number > highest) highest = stored.Number;
    }
    piece.Number = static_cast<int32_t>(highest + 1);
}

// The Id and number are written into piece itself, so the caller sees what was assigned. Both must
// be known before AppendStored, which writes the object as it stands. A number of 1 or more is
// stored as given.
void TmgrPiece::Insert(TModel_Piece& piece) {
    if (piece.Id == -1) NewId(piece);
    if (piece.Number < 1) NewNumber(piece);
    AppendStored(PieceCodec(), piece);
}

void TmgrPiece::ValidateUpdate(const TModel_Piece& piece, const TModel_Piece* stored) {
    // Must stay first, since the number check below dereferences stored.
    if (stored == nullptr) throw EVELDException("Chyba integrity dat!");
    if (piece.Number == 0) throw EVELDException("Kus musí mít zadáno platné číslo !");
    // The search runs only for a changed number; otherwise the piece would find its own row and be
    // refused. It looks in the article of the stored row.
    if (piece.Number != stored->Number && FindByNumber(stored->ArticleId, piece.Number))
        throw EVELDException("Kus se zadaným číslem již existuje !");
}

// The stored piece serves twice: as the state to validate against and as the baseline from which
// UpdateStored finds the changed fields. ValidateUpdate has to come before the change because it
// raises when stored is null.
void TmgrPiece::Update(const TModel_Piece& piece) {
    std::unique_ptr<TModel_Piece> stored = GetById(piece.Id);
    ValidateUpdate(piece, stored.get());
    ChangeAndCommit([&] { UpdateStored(PieceCodec(), piece, *stored); });
}

void TmgrPiece::SetState(int32_t pieceId, TPieceState state) {
    TMemTable& table = GetDatabase().mdPiece();
    // An unknown piece gives record 0, for which MoveToRecord answers false, so the call ends
    // without a change. Otherwise the row becomes current, as EditCurrentRow requires.
    if (!MoveToRecord(table, StoredRecordOf(TTableId::Piece, pieceId))) return;
    EditCurrentRow(table, [&](TMemTable& t) {
        // The column holds the state's code, which List turns back with CodeToState.
        PieceCodec().Field(t, &TModel_Piece::State).SetAsInteger(TModel_Piece::StateToCode(state));
    });
}

std::unique_ptr<TModel_Piece> TmgrPiece::GetById(int32_t pieceId) {
    return ReadStored(PieceCodec(), StoredRecordOf(TTableId::Piece, pieceId));
}

// The listing carries the piece's own fields beside its display columns, so ReadRow can build the
// object from it.
std::unique_ptr<TModel_Piece> TmgrPiece::FindByNumber(int32_t articleId, int32_t number) {
    TFilter_Piece filter;
    filter.ArticleId = articleId;
    filter.SetNumberCriterion(IntegerExpression(TExpressionOperator::Equal(), number));
    std::unique_ptr<TMemTable> pieces = List(filter);
    return pieces->IsEmpty() ? nullptr : ReadRow(*pieces);
}

std::unique_ptr<TModel_Piece> TmgrPiece::ReadRow(const TMemTable& table) const { return ReadCurrent(PieceCodec(), table); }

namespace {

// Whether a piece read from its row passes filter.
bool PieceMatches(const TModel_Piece& piece, const TFilter_Piece& filter) {
    if (filter.ToolCribId != -1 && piece.ToolCribId != filter.ToolCribId) return false;
    if (filter.ArticleId != -1 && piece.ArticleId != filter.ArticleId) return false;
    // With StateEquals true an equal state gives true != true and passes; with StateEquals false
    // it gives true != false and is rejected, while other states pass.
    if (filter.State != TPieceState::None && (piece.State == filter.State) != filter.StateEquals) return false;
    return MatchesInteger(filter.NumberCriterion(), piece.Number) &&
           MatchesText(filter.AssetCriterion(), piece.AssetNumber) &&
           MatchesText(filter.SerialCriterion(), piece.SerialNumber) &&
           MatchesText(filter.NoteCriterion(), piece.Note);
}

}  // namespace

bool TmgrPiece::RowMatches(const TFilter_Piece& filter) {
    const TMemTable& table = GetDatabase().mdPiece();
    // An empty table has no current row to read.
    if (table.IsEmpty()) return false;
    const std::unique_ptr<TModel_Piece> piece = ReadCurrent(PieceCodec(), table);
    return piece && PieceMatches(*piece, filter);
}

std::unique_ptr<TMemTable> TmgrPiece::List(const TFilter_Piece& filter) {
    const TMemTable& pieces = GetDatabase().mdPiece();
    // The pieces of one article come from the store's article look-up (in table order); otherwise every piece.
    std::vector<int> candidates;
    if (filter.ArticleId != -1) {
        candidates = GetDatabase().PieceRecordsOfArticle(filter.ArticleId);
    } else {
        candidates.resize(static_cast<size_t>(pieces.RecordCount()));
        // Record numbers count from 1, so a table of three rows gives 1, 2, 3.
        for (size_t i = 0; i < candidates.size(); ++i) candidates[i] = static_cast<int>(i) + 1;
    }
    const std::vector<int> fields = PieceCodec().Resolve(pieces);
    std::vector<int> passing;
    TModel_Piece piece;
    for (int recNo : candidates) {
        PieceCodec().Read(pieces, fields, recNo, piece);
        if (PieceMatches(piece, filter)) passing.push_back(recNo);
    }
    // Build receives record numbers of mdPiece, the base table named here; the listing then sorts
    // those rows by number.
    TListing listing(TTableId::Piece);
    ComputePieceNo(listing, TListing::kBase);
    listing.Compute("_piecestate", TFieldType::String, 20, {{TListing::kBase, "pice_state_cd"}},
                    [](const TListingInputs& in, TField& f) {
                        f.SetAsString(TModel_Piece::PieceStateName(TModel_Piece::CodeToState(static_cast<int>(in.Integer(0)))));
                    });
    return listing.SortBy("pice_no").Build(passing);
}

}  // namespace tulma
