// The barcode code texts: written and read back, what is no code, what is a broken one, and the refusal of a
// code of another kind.
#include <gtest/gtest.h>

#include "managers/u_ScanCode.h"

namespace tulma {
namespace {

// The written form is one letter, a colon and the number without padding; a piece adds a slash and
// its own number. The second half sends such texts through the parser, so writer and reader have
// to change together.
TEST(ScanCode, EveryKindReadsBackWhatWasWritten) {
    EXPECT_EQ(ArticleScanCode(1234), "A:1234");
    EXPECT_EQ(PieceScanCode(1234, 7), "P:1234/7");
    EXPECT_EQ(StoragePlaceScanCode(12), "M:12");

    // 9999999999 does not fit in 32 bits, so ArticleNumber has to be a wider integer. The eleven
    // digits of 99999999999 are refused in the table below.
    const TScanCode article = ParseScanCode(ArticleScanCode(9999999999));
    EXPECT_EQ(article.Kind, TScanKind::Article);
    EXPECT_EQ(article.ArticleNumber, 9999999999);
    const TScanCode piece = ParseScanCode(PieceScanCode(42, 305));
    EXPECT_EQ(piece.Kind, TScanKind::Piece);
    EXPECT_EQ(piece.ArticleNumber, 42);
    EXPECT_EQ(piece.PieceNumber, 305);
    const TScanCode place = ParseScanCode(StoragePlaceScanCode(3));
    EXPECT_EQ(place.Kind, TScanKind::StoragePlace);
    EXPECT_EQ(place.PlaceId, 3);
}

TEST(ScanCode, KindsOfTexts) {
    struct TCase {
        const char* Text;
        TScanKind Kind;
    };
    // Without a known letter and colon the text is None, so "X:12" is plain text. After a known
    // prefix any fault gives Invalid. Outer blanks and letter case do not matter ("  a:15 \r"),
    // but a blank after the colon does ("M: 4"). 2147483648 is one more than a signed 32-bit
    // integer holds.
    const TCase cases[] = {
        {"1234", TScanKind::None},          {"", TScanKind::None},
        {"Šroub", TScanKind::None},         {"X:12", TScanKind::None},
        {"  a:15 \r", TScanKind::Article},  {"p:15/2", TScanKind::Piece},
        {"m:1", TScanKind::StoragePlace},   {"A:", TScanKind::Invalid},
        {"A:-5", TScanKind::Invalid},       {"A:0", TScanKind::Invalid},
        {"A:12a", TScanKind::Invalid},      {"A:99999999999", TScanKind::Invalid},
        {"P:12", TScanKind::Invalid},       {"P:12/", TScanKind::Invalid},
        {"P:/3", TScanKind::Invalid},       {"P:12/3/4", TScanKind::Invalid},
        {"P:12/+3", TScanKind::Invalid},    {"M:2147483648", TScanKind::Invalid},
        {"M: 4", TScanKind::Invalid},
    };
    for (const TCase& c : cases) EXPECT_EQ(ParseScanCode(c.Text).Kind, c.Kind) << '"' << c.Text << '"';
}

TEST(ScanCode, ACodeOfAnotherKindIsRefusedWithItsNameAndWhatTheFieldTakes) {
    EXPECT_EQ(RefusedScanMessage(ParseScanCode("M:12"), {TScanKind::Article, TScanKind::Piece}),
              "Načtený kód \"M:12\" označuje místo uložení, zde lze načíst jen materiál nebo kus materiálu.");
    EXPECT_EQ(RefusedScanMessage(ParseScanCode("A:5"), {TScanKind::StoragePlace}),
              "Načtený kód \"A:5\" označuje materiál, zde lze načíst jen místo uložení.");
    // A broken code gets its own message even where its letter fits the field, and the quoted text
    // has lost its outer blanks.
    EXPECT_EQ(RefusedScanMessage(ParseScanCode(" P:12 "), {TScanKind::Piece}),
              "Načtený kód \"P:12\" není platný kód TULMA.");
    // An empty message means no refusal: the kind is accepted, or the text is no code at all, as
    // "120".
    EXPECT_EQ(RefusedScanMessage(ParseScanCode("P:12/1"), {TScanKind::Article, TScanKind::Piece}), "");
    EXPECT_EQ(RefusedScanMessage(ParseScanCode("120"), {TScanKind::StoragePlace}), "");
}

}  // namespace
}  // namespace tulma
