// What the entry fields of the voucher dialogs read and show: amounts and whole numbers typed as text, the
// dates typed as text, the trimmed and length-limited note, and the colours a lookup field or a grid cell
// takes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/u_DateTime.h"
#include "reports/data/u_rd_VoucherValues.h"  // AmountText, the one amount display form

namespace tulma {

// The colour of a field looked up by number or name: the window colour, light green (found) or light red
// (not found).
enum class TEntryColour { Normal, Found, NotFound };

// The background a grid cell or a read-only field is given beyond the normal one.
enum class TCellColour { None, LightRed, LightYellow, LightGreen };

// An amount typed by the user ("," or "." as decimal separator, blank = 0), or none when the text is not
// a number.
std::optional<double> TryParseAmount(std::string_view text);
// What a quantity field shows once left: a typed amount in the quantity format ("12.5" and "12,5" give
// "12.500": three decimals, no grouping, so it stays typeable); a blank text or one that is no number
// stays as typed, so the clerk sees what was refused.
std::string AmountEntryText(std::string_view text);
// A whole number typed by the user (surrounding blanks ignored, blank = 0), or none when it is not one.
std::optional<int64_t> TryParseWhole(std::string_view text);
// A date typed by the user (TDateTime::TryParseTypedDate around the year of the program's current date),
// or none when it is not one.
std::optional<TDateTime> TryParseEntryDate(std::string_view text);
// Whether text is a scanned code, which a number field of another kind (what names its number, e.g.
// "číslo pracovníka") refuses: the warning is then shown and the caller changes nothing. False for typed
// text, which the field reads as its number.
bool RefuseScannedCode(std::string_view text, std::string_view what);
// The first maxLength characters of text without leading and trailing blanks: how every note and reason
// field of the voucher dialogs is stored.
std::string LimitedTrimmed(std::string_view text, int maxLength);

// Longest voucher note and discard reason.
constexpr int kVoucherNoteLength = 200;

}  // namespace tulma
