// TScanCode: the text a TULMA barcode label carries and a scanner types, naming what it labels, and the
// one reader of it that every number search field shares.
//
// The code texts (ASCII, readable by any Code 128 or QR scanner, case of the letter ignored when read):
//   A:<article number>                 an article, e.g. "A:1234"
//   P:<article number>/<piece number>  a piece of an article, e.g. "P:1234/7"
//   M:<storage place id>               a storage place, e.g. "M:12"
// Numbers are plain decimal digits without the display mask. Any text without one of these prefixes is no
// code at all, so a typed number keeps its old meaning.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace tulma {

// The longest code text (a piece of a ten-digit article with a ten-digit piece number), the length every
// field taking codes allows.
constexpr int kScanCodeMaxLength = 23;

enum class TScanKind {
    None,          // not a code: a typed number or text, handled by the field as before
    Article,
    Piece,
    StoragePlace,
    Invalid,       // a code prefix with a body that is not a valid code
};

struct TScanCode {
    TScanKind Kind = TScanKind::None;
    int64_t ArticleNumber = 0;  // Article, Piece
    int32_t PieceNumber = 0;    // Piece
    int32_t PlaceId = -1;       // StoragePlace
    std::string Text;           // what was read, trimmed
};

// The code texts of the three kinds.
std::string ArticleScanCode(int64_t articleNumber);
std::string PieceScanCode(int64_t articleNumber, int32_t pieceNumber);
std::string StoragePlaceScanCode(int32_t placeId);

// Reads text (surrounding blanks ignored). Numbers must be positive and fit their fields.
TScanCode ParseScanCode(std::string_view text);

// The Czech name of what a kind labels, in the nominative ("materiál", "kus materiálu", "místo uložení").
std::string ScanKindName(TScanKind kind);

// The message refusing code in a field that takes only the accepted kinds: for a code of another kind
// 'Načtený kód "M:12" označuje místo uložení, zde lze načíst jen materiál nebo kus materiálu.', for an
// invalid one 'Načtený kód "P:12" není platný kód TULMA.'; an empty text when code is None or accepted.
std::string RefusedScanMessage(const TScanCode& code, std::initializer_list<TScanKind> accepted);

// The message refusing any code in a field that takes a number of another kind (what names it, e.g. "číslo
// pracovníka"): 'Načtený kód "M:12" označuje místo uložení, zde se zadává číslo pracovníka.', for a broken code
// the message of RefusedScanMessage; an empty text when code is None.
std::string RefusedInNumberField(const TScanCode& code, std::string_view what);

// What an article number field makes of its text: a typed whole number (surrounding blanks ignored), or the
// article number of a scanned article code, or of a piece code where the field takes pieces. A code of
// another kind or a broken one gives no number and the refusal in Refused.
struct TArticleEntry {
    std::optional<int64_t> Number;
    std::string Refused;
};
TArticleEntry ReadArticleEntry(std::string_view text, bool takesPieces);

}  // namespace tulma
