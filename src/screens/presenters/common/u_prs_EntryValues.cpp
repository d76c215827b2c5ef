/*
 * Turns the text typed into entry fields into amounts, whole numbers and dates, answering none
 * instead of raising when it can't be read. It also formats amounts, turns away scanned codes with
 * a warning and shortens notes.
 */
#include "screens/presenters/common/u_prs_EntryValues.h"

#include <cmath>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_ScanCode.h"
#include "model/u_model_Base.h"

namespace tulma {

std::optional<double> TryParseAmount(std::string_view text) {
    try {
        const double value = ParseDecimal(text);
        // An infinity or NaN would otherwise pass as an amount.
        if (!std::isfinite(value)) return std::nullopt;
        return value;
    } catch (const Exception&) {
        return std::nullopt;
    }
}

std::string AmountEntryText(std::string_view text) {
    if (IsBlank(text)) return std::string(text);
    const std::optional<double> amount = TryParseAmount(text);
    return amount ? FixedText(*amount, 3) : std::string(text);
}

std::optional<int64_t> TryParseWhole(std::string_view text) {
    const std::string trimmed = Trim(text);
    if (trimmed.empty()) return 0;
    // Marks a failed conversion, so the smallest 64-bit number itself is refused too.
    constexpr int64_t kNotANumber = INT64_MIN;
    const int64_t value = StrToInt64Default(trimmed, kNotANumber);
    if (value == kNotANumber) return std::nullopt;
    return value;
}

std::optional<TDateTime> TryParseEntryDate(std::string_view text) {
    return TDateTime::TryParseTypedDate(text, dmCommon().CurrentDateTime().Date().Year);
}

bool RefuseScannedCode(std::string_view text, std::string_view what) {
    const std::string refused = RefusedInNumberField(ParseScanCode(text), what);
    if (refused.empty()) return false;
    ShowWarning(refused);
    return true;
}

// Cuts before trimming, so leading blanks use up the limit: two blanks and "abc" limited to 3 give
// "a".
std::string LimitedTrimmed(std::string_view text, int maxLength) { return Trim(Utf8Left(text, maxLength)); }

}  // namespace tulma
