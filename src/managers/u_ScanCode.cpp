/*
 * Writes and reads the prefixed texts carried by scan codes, and words the refusal when a code
 * does not suit the field it was scanned into. ParseScanCode sorts text into an unprefixed entry,
 * a recognised code or an invalid one, and the refusal functions and ReadArticleEntry act on that
 * kind. The three writers and the parser must agree on prefixes and separators.
 */
#include "managers/u_ScanCode.h"

#include <algorithm>
#include <limits>

#include "foundation/u_TextUtils.h"

namespace tulma {

namespace {

// Digits only (no sign), positive and at most max.
bool ReadPositive(std::string_view digits, int64_t max, int64_t& value) {
    // Checking the characters first keeps signs and blanks out, whatever the integer parser itself
    // would accept.
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    int64_t parsed = 0;
    // value is written only on success, so a failed read leaves the caller's variable as it was.
    if (!TryParseInteger(digits, parsed) || parsed <= 0 || parsed > max) return false;
    value = parsed;
    return true;
}

constexpr int64_t kMaxInt32 = std::numeric_limits<int32_t>::max();
// Article numbers are stored as text of at most ten characters.
constexpr int64_t kMaxArticleNumber = 9999999999;

}  // namespace

std::string ArticleScanCode(int64_t articleNumber) { return "A:" + std::to_string(articleNumber); }

std::string PieceScanCode(int64_t articleNumber, int32_t pieceNumber) {
    return "P:" + std::to_string(articleNumber) + "/" + std::to_string(pieceNumber);
}

std::string StoragePlaceScanCode(int32_t placeId) { return "M:" + std::to_string(placeId); }

TScanCode ParseScanCode(std::string_view text) {
    TScanCode code;
    code.Text = Trim(text);
    const std::string_view t = code.Text;
    if (t.size() < 2 || t[1] != ':') return code;
    // Clearing bit 0x20 turns 'a' (0x61) into 'A' (0x41), so lower-case prefixes are read as well.
    const char prefix = static_cast<char>(t[0] & ~0x20);  // ASCII upper case
    if (prefix != 'A' && prefix != 'P' && prefix != 'M') return code;
    const std::string_view body = t.substr(2);
    // Once the prefix is known, the code counts as invalid until its whole body has been read;
    // "A:12x" therefore stays Invalid instead of passing as typed text.
    code.Kind = TScanKind::Invalid;
    int64_t first = 0, second = 0;
    switch (prefix) {
        case 'A':
            if (ReadPositive(body, kMaxArticleNumber, first)) {
                code.Kind = TScanKind::Article;
                code.ArticleNumber = first;
            }
            break;
        case 'P': {
            const size_t slash = body.find('/');
            // Both numbers must read before anything is stored: "P:1200/7" gives article 1200 and
            // piece 7, while "P:1200" or "P:1200/" stays Invalid.
            if (slash != std::string_view::npos && ReadPositive(body.substr(0, slash), kMaxArticleNumber, first) &&
                ReadPositive(body.substr(slash + 1), kMaxInt32, second)) {
                code.Kind = TScanKind::Piece;
                code.ArticleNumber = first;
                code.PieceNumber = static_cast<int32_t>(second);
            }
            break;
        }
        default:
            if (ReadPositive(body, kMaxInt32, first)) {
                code.Kind = TScanKind::StoragePlace;
                code.PlaceId = static_cast<int32_t>(first);
            }
    }
    return code;
}

std::string ScanKindName(TScanKind kind) {
    switch (kind) {
        case TScanKind::Article: return "materiál";
        case TScanKind::Piece: return "kus materiálu";
        case TScanKind::StoragePlace: return "místo uložení";
        default: return {};
    }
}

std::string RefusedScanMessage(const TScanCode& code, std::initializer_list<TScanKind> accepted) {
    if (code.Kind == TScanKind::None) return {};
    if (code.Kind == TScanKind::Invalid) return "Načtený kód \"" + code.Text + "\" není platný kód TULMA.";
    if (std::find(accepted.begin(), accepted.end(), code.Kind) != accepted.end()) return {};
    std::string names;
    size_t n = 0;
    for (TScanKind kind : accepted) {
        // n already counts the current name here, so the last of several is joined by " nebo " and
        // the earlier ones by commas; a single name gets no separator.
        if (n++ > 0) names += n == accepted.size() ? " nebo " : ", ";
        names += ScanKindName(kind);
    }
    return "Načtený kód \"" + code.Text + "\" označuje " + ScanKindName(code.Kind) + ", zde lze načíst jen " + names +
           ".";
}

std::string RefusedInNumberField(const TScanCode& code, std::string_view what) {
    // The empty list of accepted kinds has no effect, because both of these kinds return before it
    // is consulted.
    if (code.Kind == TScanKind::None || code.Kind == TScanKind::Invalid) return RefusedScanMessage(code, {});
    return "Načtený kód \"" + code.Text + "\" označuje " + ScanKindName(code.Kind) + ", zde se zadává " +
           std::string(what) + ".";
}

TArticleEntry ReadArticleEntry(std::string_view text, bool takesPieces) {
    const TScanCode code = ParseScanCode(text);
    TArticleEntry entry;
    entry.Refused = takesPieces ? RefusedScanMessage(code, {TScanKind::Article, TScanKind::Piece})
                                : RefusedScanMessage(code, {TScanKind::Article});
    if (!entry.Refused.empty()) return entry;
    // A scanned piece is reduced to its article: "P:1200/7" enters 1200 and the piece number is
    // dropped.
    if (code.Kind != TScanKind::None) {
        entry.Number = code.ArticleNumber;
        return entry;
    }
    int64_t number = 0;
    // Unprefixed text that is not an integer leaves both Number and Refused as they were
    // initialised.
    if (TryParseInteger(code.Text, number)) entry.Number = number;
    return entry;
}

}  // namespace tulma
