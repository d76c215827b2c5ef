// Display forms of the system's numbers (article, piece, voucher, tool crib and worker numbers) and the
// edit-mask formatting they are built on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tulma {

// Places the characters of text into a display mask.
// Mask body: "0", "9", "#", "L", "l", "A", "a", "C", "c" are character positions, filled from text in order;
// a character after "\" is a literal; "!", ">" and "<" are modifiers and show nothing; every other character
// is a literal. An optional suffix ";S;B" follows: S = "0" means text holds only the position characters
// (literals are inserted), anything else means text also holds the literals at their places; B is the
// character shown for a position the text does not fill ("_" when absent). A mask with an empty body gives
// text unchanged, so a number is never lost to a missing mask.
std::string FormatWithEditMask(std::string_view text, std::string_view mask);

// An article number padded with zeros to artNoLen digits (cut to them when longer) and placed in
// artNoMask + ";0; ".
std::string FormatArticleNoWith(int64_t number, int artNoLen, std::string_view artNoMask);

// FormatArticleNoWith under the current settings (ArtNoLen, ArtNoMask).
std::string FormatArticleNo(int64_t number);

// Three digits with leading zeros (7 gives "007"); a longer number shows its first three digits.
std::string FormatPieceNo(int number);

// Two digits, a hyphen and six digits (5 gives "00-000005"); eight digits at most, as the piece number.
std::string FormatVoucherNo(int number);

// The plain decimal text.
std::string FormatToolCribNo(int number);

// Four digits with leading zeros.
std::string FormatWorkerNo(int number);

}  // namespace tulma
