/*
 * Works out character counts for numbers and text, and turns counts and font sizes into column
 * widths and row heights. A count from NumberDisplayLength or LongestLineLength can serve as the
 * characters argument of FittingWidth. Nothing is kept between calls, and a font size of zero or
 * less means the default size.
 */
#include "reports/spreadsheet/u_rastor_CellMetrics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace tulma {

namespace {

int EffectiveSize(int fontSize) { return fontSize > 0 ? fontSize : DefaultFontSize; }

// Letters inside double quotes are literal text, so the s in 0 "ks" does not make the code a time
// pattern.
bool IsDateOrTimeCode(std::string_view code) {
    bool quoted = false;
    for (char c : code) {
        if (c == '"') quoted = !quoted;
        if (!quoted && (c == 'd' || c == 'm' || c == 'y' || c == 'h' || c == 's')) return true;
    }
    return false;
}

// Counts the 0 and # places directly after the first dot: "#,##0.00" gives 2, "0.0#" also 2.
int DecimalsOf(std::string_view section) {
    const size_t dot = section.find('.');
    if (dot == std::string_view::npos) return 0;
    int decimals = 0;
    for (size_t i = dot + 1; i < section.size() && (section[i] == '0' || section[i] == '#'); ++i) ++decimals;
    return decimals;
}

}  // namespace

int NumberDisplayLength(double value, std::string_view formatCode) {
    if (!std::isfinite(value)) return 7;
    // Only the part before the first semicolon is measured, for negative values too.
    const std::string_view section = formatCode.substr(0, formatCode.find(';'));
    if (IsDateOrTimeCode(section)) return static_cast<int>(section.size());
    if (section.empty() || section == "General" || section == "@") {
        char text[32];
        const int length = std::snprintf(text, sizeof text, "%.10g", value);
        return std::min(length, 11);
    }
    const int decimals = DecimalsOf(section);
    const double rounded = std::fabs(value) * std::pow(10.0, decimals);
    // Rounding comes before the digits are counted so that a carry is seen: 999.996 with two
    // decimals becomes 1000, and under "#,##0.00" takes 4 digits, 1 separator and 3 for the
    // decimals, 8 in all.
    const double whole = std::floor(std::round(rounded) / std::pow(10.0, decimals));
    // Values below 1 still show one digit, and log10 never gets a zero.
    const int digits = whole < 1.0 ? 1 : static_cast<int>(std::floor(std::log10(whole))) + 1;
    const bool grouped = section.find(',') != std::string_view::npos;
    int length = digits + (grouped ? (digits - 1) / 3 : 0) + (decimals > 0 ? decimals + 1 : 0);
    // A negative value that rounds to zero, such as -0.001 with two decimals, gets no room for a
    // sign.
    if (value < 0 && std::round(rounded) != 0) ++length;
    return length;
}

double FittingWidth(int characters, int fontSize, bool bold) {
    if (characters <= 0) return 0.0;
    // Ten characters at 14 pt give 10 × 14 / 11 + 1 = 13.73, rounded up to the next quarter:
    // 13.75.
    const double scale = static_cast<double>(EffectiveSize(fontSize)) / DefaultFontSize * (bold ? 1.1 : 1.0);
    // One character's worth of margin, as the spreadsheet program leaves around fitted text.
    return std::min(MaxColumnWidth, std::ceil((characters * scale + 1.0) * 4.0) / 4.0);
}

double FittingRowHeight(int fontSize) {
    // 1.25 × size + 1.25 points: 15 for 11 pt, 11.25 for 8 pt, 18.75 for 14 pt, as fitted rows measure.
    return 1.25 * EffectiveSize(fontSize) + 1.25;
}

int LongestLineLength(std::string_view text) {
    int longest = 0;
    int current = 0;
    for (unsigned char c : text) {
        if (c == '\n') {
            longest = std::max(longest, current);
            current = 0;
        } else if (c != '\r' && (c & 0xC0) != 0x80) {
            ++current;
        }
    }
    // The last line has no newline after it to trigger the comparison, so it is compared here.
    return std::max(longest, current);
}

}  // namespace tulma
