/*
 * Implements the piece's copying, display properties, expiry tests and state conversions. State
 * numbers, stored codes, names and pictures meet in two tables indexed by state number, so a new
 * state has to be added to both at the same position.
 */
#include "model/u_model_Piece.h"

#include "foundation/u_NumberFormats.h"

namespace tulma {
namespace {

struct TPieceStateRow {
    int Code;
    const char* Picture;
};

// Stored code and picture by state number.
constexpr std::array<TPieceStateRow, 6> kStates = {{
    {-1, ""},
    {1, "PISTAT_AVAILABLE"},
    {4, "PISTAT_INCART"},
    {2, "PISTAT_BORROWED"},
    {3, "PISTAT_BROKEN"},
    {-99, "PISTAT_DISCARDED"},
}};

// Excludes None as well as numbers past the table, so callers supply their own fallback and can
// index without a further check.
bool InTable(TPieceState state) {
    int n = static_cast<int>(state);
    return n > 0 && n < static_cast<int>(kStates.size());
}

}  // namespace

void TModel_Piece::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Piece*>(&source);
    if (s == nullptr) return;
    AssetNumber = s->AssetNumber;
    SerialNumber = s->SerialNumber;
    Note = s->Note;
    State = s->State;
    ArticleId = s->ArticleId;
    ToolCribId = s->ToolCribId;
    Number = s->Number;
    ExpiryDate = s->ExpiryDate;
    ExpiryWarningDays = s->ExpiryWarningDays;
}

TValueList TModel_Piece::GetProperties() const { return GetProperties(""); }

TValueList TModel_Piece::GetProperties(std::string_view prefix) const {
    std::string p(prefix);
    TValueList list;
    list.AddText(p + "PieceNumber", FormatPieceNo(Number));
    list.AddText(p + "PieceAssetNumber", AssetNumber);
    list.AddText(p + "PieceSerialNumber", SerialNumber);
    list.AddText(p + "PieceNote", Note);
    list.AddText(p + "PieceExpiration", ExpiryDate.ShortDateText());
    list.AddText(p + "PieceDayToExpiration", std::to_string(ExpiryWarningDays));
    return list;
}

bool TModel_Piece::IsExpiredAt(TDateTime now) const { return now >= ExpiryDate; }

// With the default date of 1 January 2050 and 30 warning days this is true from 2 December 2049.
// With 0 days it coincides with IsExpiredAt.
bool TModel_Piece::IsAboutToExpireAt(TDateTime now) const { return now >= ExpiryDate.AddDays(-ExpiryWarningDays); }

int TModel_Piece::StateToCode(TPieceState state) {
    return InTable(state) ? kStates[static_cast<size_t>(state)].Code : -1;
}

// The row position, not the code, is the state: code 4 is found in row 2 and gives InCart, whereas
// Broken, state number 4, is stored as 3. Codes must stay unique, as the first match wins.
TPieceState TModel_Piece::CodeToState(int code) {
    for (size_t n = 1; n < kStates.size(); ++n)
        if (kStates[n].Code == code) return static_cast<TPieceState>(n);
    return TPieceState::None;
}

// The array is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::array<std::string, 6>& TModel_Piece::PieceStateNames() {
    static const std::array<std::string, 6> names = {"", "Ve výdejně", "V košíku", "Zapůjčený", "Porouchaný",
                                                     "Vyřazený"};
    return names;
}

std::string TModel_Piece::PieceStateName(TPieceState state) {
    return InTable(state) ? PieceStateNames()[static_cast<size_t>(state)] : std::string();
}

std::string TModel_Piece::PieceStatePicture(TPieceState state) {
    return InTable(state) ? kStates[static_cast<size_t>(state)].Picture : "";
}

TDateTime TModel_Piece::DefaultExpiryDate() { return TDateTime::EncodeDate(2050, 1, 1); }

std::unique_ptr<TModel> TModel_Piece::NewInstance() const { return std::make_unique<TModel_Piece>(); }

}  // namespace tulma
