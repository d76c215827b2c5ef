/*
 * Reads, cuts, compares and prints text as UTF-8 characters, and converts numbers to and from
 * text. DecodeUtf8 alone decides what counts as a character; splitting, measuring and cutting
 * reach it through Utf8CharLength, while lowering and prefix tests call it directly and AppendUtf8
 * turns its values back into bytes. Numbers are read by from_chars behind checks that narrow what
 * it accepts. A display format passes through SplitSections and ReadSection, the value through
 * RoundedDigits, and FormatFloat joins the two. The one object kept between calls is the constant
 * table inside FoldDiacritics, built at its first use.
 */
#include "foundation/u_TextUtils.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "foundation/u_Exceptions.h"
#include "foundation/u_FormatSettings.h"

namespace tulma {
namespace {

// Without the cast, a signed char would make the bytes from 0x80 up negative and so "blank", and
// trimming would eat accented letters.
bool IsBlankByte(char c) { return static_cast<unsigned char>(c) <= ' '; }

// An offending byte: one character of its own, decoded to a value no well-formed text gives.
char32_t Offending(std::string_view s, size_t& pos) {
    // Exactly one byte is consumed, so decoding resumes at the very next one. Byte 0xC3 gives
    // 0xDCC3.
    return kOffendingByteBase + static_cast<unsigned char>(s[pos++]);
}

// The characters of s as views into it.
std::vector<std::string_view> SplitCharacters(std::string_view s) {
    std::vector<std::string_view> chars;
    // A character takes at least one byte, so the byte count is an upper bound and the vector
    // never reallocates. The views stay valid only while the text behind s does.
    chars.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        size_t length = Utf8CharLength(s, pos);
        chars.push_back(s.substr(pos, length));
        pos += length;
    }
    return chars;
}

std::string EncodeUtf8(char32_t c) {
    std::string out;
    AppendUtf8(out, c);
    return out;
}

std::string Repeat(std::string_view unit, int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += unit;
    return out;
}

// Bytes outside A-Z, those of multi-byte characters included, come back unchanged, so it can run
// over UTF-8 byte by byte.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The accented letters the search form folds, and their plain letters at the same positions.
constexpr std::string_view kAccented = "áéíóúůýčďéěňřšťžÁÉÍÓÚŮÝČĎÉĚŇŘŠŤŽ";
// One byte here answers one character of kAccented, so both must keep the same order and count
// (32). "é" stands twice in each case there, and "e" is repeated here to match.
constexpr std::string_view kPlain = "aeiouuycdeenrstzAEIOUUYCDEENRSTZ";

}  // namespace

// A failed sequence costs only its first byte; the bytes after it are judged afresh. E2 82 41
// gives 0xDCE2, 0xDC82 and then "A". pos moves only when a result is settled, so each failure path
// still starts from the lead byte.
char32_t DecodeUtf8(std::string_view s, size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    size_t length = 0;
    char32_t codePoint = 0;
    char32_t smallest = 0;  // below it the sequence is an overlong form
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, codePoint = lead & 0x1F, smallest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, codePoint = lead & 0x0F, smallest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, codePoint = lead & 0x07, smallest = 0x10000;
    } else {
        return Offending(s, pos);
    }
    // Must precede the loop, which reads s[pos + i] unchecked. As pos < s.size(), the subtraction
    // cannot wrap.
    if (s.size() - pos < length) return Offending(s, pos);
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(s[pos + i]);
        if ((next & 0xC0) != 0x80) return Offending(s, pos);
        // Each continuation byte adds six bits: "ž" is C5 BE, so 0x05 becomes (0x05 << 6) | 0x3E =
        // 0x17E.
        codePoint = (codePoint << 6) | (next & 0x3F);
    }
    // The lead byte alone cannot rule these out: E0 80 80 is overlong, F4 90 80 80 lies above
    // U+10FFFF and ED A0 80 is a surrogate. Refusing surrogates also keeps the values from
    // Offending distinct from every decoded character.
    if (codePoint < smallest || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
        return Offending(s, pos);
    pos += length;
    return codePoint;
}

size_t Utf8CharLength(std::string_view s, size_t pos) {
    if (static_cast<unsigned char>(s[pos]) < 0x80) return 1;
    size_t end = pos;
    // Decodes with a copy of the position. The result is at least 1, which is what makes the loops
    // that step by it end.
    DecodeUtf8(s, end);
    return end - pos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c >= kOffendingByteBase + 0x80 && c <= kOffendingByteBase + 0xFF) {
        // Tested before the three-byte branch, which would otherwise take 0xDCC3 and write three
        // bytes in place of the single byte 0xC3.
        out += static_cast<char>(c - kOffendingByteBase);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // U+20AC is split into 4, 6 and 6 bits: 0x2, 0x02 and 0x2C, written as E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

std::vector<std::string_view> Utf8Characters(std::string_view s) { return SplitCharacters(s); }

std::string IfThenStr(bool condition, std::string_view a, std::string_view b) {
    return std::string(condition ? a : b);
}

bool StrEquals(std::string_view a, std::string_view b) { return a == b; }

// Going byte by byte cannot split a character, since every byte of a multi-byte one is above ' '.
// The result points into the caller's text and must not outlive it.
std::string_view TrimView(std::string_view s) {
    while (!s.empty() && IsBlankByte(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlankByte(s.back())) s.remove_suffix(1);
    return s;
}

std::string Trim(std::string_view s) { return std::string(TrimView(s)); }

bool IsBlank(std::string_view s) { return std::all_of(s.begin(), s.end(), IsBlankByte); }

bool TryParseInteger(std::string_view s, int64_t& value) {
    // from_chars takes a leading "-" but not "+"; after a "+" no second sign may follow.
    if (!s.empty() && s.front() == '+') {
        s.remove_prefix(1);
        if (!s.empty() && s.front() == '-') return false;
    }
    // Parsed into a local, so value is written only after every check has passed.
    int64_t parsed = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), parsed, 10);
    // from_chars stops quietly at the first byte it cannot use, so "12x" parses as 12; comparing
    // end with the end of s refuses it. Overflow arrives as an error code.
    if (s.empty() || error != std::errc() || end != s.data() + s.size()) return false;
    value = parsed;
    return true;
}

int64_t StrToInt64Default(std::string_view s, int64_t defaultValue) {
    int64_t value = defaultValue;
    // The returned bool can be ignored because a failed parse leaves value at the default set
    // above.
    TryParseInteger(s, value);
    return value;
}

int StrToIntDefault(std::string_view s, int defaultValue) {
    int64_t value = StrToInt64Default(s, int64_t{INT32_MAX} + 1);
    if (value < INT32_MIN || value > INT32_MAX) return defaultValue;
    return static_cast<int>(value);
}

int TrimStrToIntDefault(std::string_view s, int defaultValue) { return StrToIntDefault(Trim(s), defaultValue); }

bool TryParseDecimal(std::string_view s, double& value) {
    // Only sign, digits, one point and an exponent: from_chars alone would also take "inf", "nan" and hex.
    size_t pos = 0;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
    // Digits on both sides of the point count together, so ".5" and "5." pass while "." and "-" do
    // not.
    size_t mantissaDigits = 0;
    bool point = false;
    for (; pos < s.size(); ++pos) {
        char c = s[pos];
        if (c >= '0' && c <= '9') {
            ++mantissaDigits;
        } else if (c == '.' && !point) {
            // A second point falls through to the break, and the end-of-text check then refuses
            // "1.2.3".
            point = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0) return false;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        size_t exponentDigits = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') ++pos, ++exponentDigits;
        // An "e" must be followed by digits, so "1e" and "1e+" fail here.
        if (exponentDigits == 0) return false;
    }
    if (pos != s.size()) return false;
    // from_chars does not take a leading "+". The scan above has passed one sign at most and found
    // a digit, so s is not empty and no second sign can follow.
    if (s.front() == '+') s.remove_prefix(1);
    double parsed = 0.0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), parsed);
    // The scan checks only the shape; a well-shaped "1e999" is refused here by the range error.
    if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

double ParseDecimal(std::string_view s) {
    // A copy, because the separators are rewritten in it while the error message still quotes s as
    // it was given. "1,5" is read as 1.5, but "1.234,5" turns into "1.234.5" and raises: thousands
    // separators are not accepted.
    std::string text(TrimView(s));
    if (text.empty()) return 0.0;
    // Either separator stands for the decimal point.
    std::replace(text.begin(), text.end(), ',', '.');
    double value = 0.0;
    if (!TryParseDecimal(text, value)) throw Exception("'" + std::string(s) + "' není platné číslo");
    return value;
}

// The comparison is strict, so a difference of exactly tolerance counts as different, and a
// tolerance of 0 matches nothing. NaN on either side gives false.
bool SameAmount(double a, double b, double tolerance) { return std::fabs(a - b) < tolerance; }

std::string PadLeft(std::string_view s, int n, char32_t ch) {
    std::string head = Utf8Left(s, n);
    // head holds at most n characters, so missing is never negative; max covers a negative n, for
    // which head is empty. PadLeft("7", 3, U'0') has 2 missing and gives "007".
    int missing = std::max(0, n) - Utf8Length(head);
    return Repeat(EncodeUtf8(ch), missing) + head;
}

std::string PadRight(std::string_view s, int n, char32_t ch) {
    std::string head = Utf8Left(s, n);
    int missing = std::max(0, n) - Utf8Length(head);
    return head + Repeat(EncodeUtf8(ch), missing);
}

std::string RemoveChars(std::string_view s, std::string_view set) {
    // Whole characters are compared, not bytes: "á" (C3 A1) and "é" (C3 A9) share a lead byte, and
    // removing one must leave the other intact.
    auto removed = SplitCharacters(set);
    std::string out;
    for (std::string_view c : SplitCharacters(s))
        if (std::find(removed.begin(), removed.end(), c) == removed.end()) out += c;
    return out;
}

std::string TranslateChars(std::string_view s, std::string_view from, std::string_view to) {
    auto fromChars = SplitCharacters(from);
    auto toChars = SplitCharacters(to);
    std::string out;
    out.reserve(s.size());
    for (std::string_view c : SplitCharacters(s)) {
        auto found = std::find(fromChars.begin(), fromChars.end(), c);
        auto index = static_cast<size_t>(found - fromChars.begin());
        // The index test covers a to shorter than from: with from "abc" and to "x", "a" becomes
        // "x" while "b" and "c" stay.
        out += (found != fromChars.end() && index < toChars.size()) ? toChars[index] : c;
    }
    return out;
}

std::string FoldDiacritics(std::string_view s) {
    // Filters fold every row they test, so the table is built once and the text is walked once.
    static const auto table = [] {
        // The views point into kAccented, which lives as long as the program, so the static table
        // can keep them.
        std::vector<std::pair<std::string_view, char>> pairs;
        auto accented = SplitCharacters(kAccented);
        for (size_t i = 0; i < accented.size(); ++i) {
            // A repeated letter is skipped, but i still advances, which keeps the later letters in
            // step with kPlain.
            bool seen = std::any_of(pairs.begin(), pairs.end(), [&](const auto& p) { return p.first == accented[i]; });
            if (!seen) pairs.emplace_back(accented[i], kPlain[i]);
        }
        return pairs;
    }();
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) {
        size_t length = Utf8CharLength(s, pos);
        std::string_view c = s.substr(pos, length);
        pos += length;
        // One byte means ASCII or an offending byte; LowerAscii leaves the latter as it is.
        if (length == 1) {
            out += LowerAscii(c[0]);
            continue;
        }
        auto found = std::find_if(table.begin(), table.end(), [&](const auto& p) { return p.first == c; });
        if (found != table.end()) {
            // The table keeps the case, so "Ž" becomes "Z" here and then "z". Characters not in
            // the table are copied with their case: "Ö" and "ö" stay different.
            out += LowerAscii(found->second);
        } else {
            out += c;
        }
    }
    return out;
}

std::string SearchForm(std::string_view s) { return FoldDiacritics(s); }

// Values outside the listed ranges come back unchanged, those DecodeUtf8 gives for offending bytes
// among them, so LowerCase writes such bytes back as they were.
char32_t LowerLetter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 32;  // U+00D7 is the multiplication sign
    // Must come before the even-odd rule below, which would turn U+0130 into U+0131, the dotless
    // i.
    if (c == 0x130) return U'i';                    // capital I with dot above
    // Capital and small letters alternate here with capitals on even values: U+010C "Č" gives
    // U+010D. U+0138 and U+0149 have no partner in this block and are left out; after U+0138 the
    // capitals are odd (U+0147 "Ň" gives U+0148), and after U+0149 even again.
    if (c >= 0x100 && c <= 0x137) return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0 ? c + 1 : c;
    if (c == 0x178) return 0xFF;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1 ? c + 1 : c;
    return c;
}

std::string LowerCase(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (size_t pos = 0; pos < s.size();) AppendUtf8(out, LowerLetter(DecodeUtf8(s, pos)));
    return out;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // Each text has its own position, because matching characters can differ in byte length:
    // U+0130 takes two bytes and equals the one-byte "i". An empty prefix gives true.
    size_t t = 0;
    size_t p = 0;
    while (p < prefix.size()) {
        if (t >= text.size()) return false;
        if (LowerLetter(DecodeUtf8(text, t)) != LowerLetter(DecodeUtf8(prefix, p))) return false;
    }
    return true;
}

std::string JoinStrings(const std::vector<std::string>& items, std::string_view separator, std::string_view prefix,
                        std::string_view suffix) {
    std::string out;
    // Items "a" and "b" with separator ", " and "'" as prefix and suffix give "'a', 'b'".
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += separator;
        out += prefix;
        out += items[i];
        out += suffix;
    }
    return out;
}

bool ChoiceToBoolean(int value) {
    if (value == 0) return true;
    if (value == 1) return false;
    throw Exception("Neočekávaná hodnota");
}

namespace {

// Day numbers of 1.1.0001 and of the day after 31.12.9999: the range a date text can show.
constexpr double kFirstShownDay = -693593.0;
constexpr double kAfterLastShownDay = 2958466.0;

bool CanShow(TDateTime date) {
    double v = date.Value();
    // The lower bound sits a day below the first day so that a value such as -693593.75, whose
    // whole part is still -693593, passes. The upper bound is exclusive: 2958465.99 passes,
    // 2958466 does not.
    return std::isfinite(v) && v > kFirstShownDay - 1.0 && v < kAfterLastShownDay;
}

// The text format gives for date, or "" for the zero date and for a date that cannot be shown.
template <typename Format>
std::string ShownDate(TDateTime date, Format format) {
    if (date.IsZero() || !CanShow(date)) return {};
    try {
        // The range check has run by now; whatever the formatter still throws becomes an empty
        // text.
        return format(date);
    } catch (...) {
        return {};
    }
}

}  // namespace

std::string DateText(TDateTime date) {
    return ShownDate(date, [](TDateTime d) { return d.ShortDateText(); });
}

std::string DateTimeText(TDateTime dateTime) {
    return ShownDate(dateTime, [](TDateTime d) { return d.DateTimeText(); });
}

int Utf8Length(std::string_view s) {
    int count = 0;
    // "Kůň" takes 5 bytes and counts as 3. The time grows with the length of the text, so the
    // result is worth keeping when needed twice.
    for (size_t pos = 0; pos < s.size(); pos += Utf8CharLength(s, pos)) ++count;
    return count;
}

std::string Utf8Left(std::string_view s, int n) {
    size_t pos = 0;
    for (int i = 0; i < n && pos < s.size(); ++i) pos += Utf8CharLength(s, pos);
    return std::string(s.substr(0, pos));
}

namespace {

std::string NonFiniteText(double value) {
    if (std::isnan(value)) return "NAN";
    return value < 0 ? "-INF" : "INF";
}

// The decimal digits of |value| rounded to 15 significant digits, with the position of the decimal point:
// value = 0.<digits> x 10^pointPosition. Zero gives "0" with pointPosition 1.
struct TDecimalDigits {
    std::string Digits;
    int PointPosition = 1;
};

// Expects a finite value; FormatFloat sends the others away first. 14 decimals in scientific form
// make 15 significant digits: 12.5 is written "1.25000000000000e+01", giving Digits
// "125000000000000" and PointPosition 2.
TDecimalDigits SignificantDigits(double value) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    size_t e = text.find('e');
    TDecimalDigits d;
    for (char c : text.substr(0, e))
        if (c != '.') d.Digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars would refuse the "+" and leave exponent at 0.
    if (!exponentText.empty() && exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // Scientific form has one digit before the point and this form has none, hence the extra 1.
    d.PointPosition = exponent + 1;
    if (d.Digits.find_first_not_of('0') == std::string::npos) return {"0", 1};
    return d;
}

// The integer and fraction digits of |value| rounded half away from zero to the given number of decimals.
std::pair<std::string, std::string> RoundedDigits(double value, int decimals) {
    TDecimalDigits d = SignificantDigits(value);
    // For 2.675 and 2 decimals PointPosition is 1, so 3 digits are kept; the next one is "5" and
    // "267" becomes "268". The binary value lies just under 2.675, but the 15-digit text has
    // already absorbed that.
    long keep = static_cast<long>(d.PointPosition) + decimals;  // digits kept from the start of Digits
    std::string digits = d.Digits;
    int point = d.PointPosition;
    // The first significant digit lies beyond the place that decides rounding: 0.0004 with 2
    // decimals has PointPosition -3 and keep -1, so the result is zero. A keep of 0 can still
    // round up: 0.006 gives 0.01.
    if (keep < 0) {
        digits = "0";
        point = 1;
    } else if (static_cast<size_t>(keep) < digits.size()) {
        bool up = digits[static_cast<size_t>(keep)] >= '5';
        digits.resize(static_cast<size_t>(keep));
        if (up) {
            long i = keep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
            if (i >= 0) {
                ++digits[static_cast<size_t>(i)];
            } else {
                // The carry ran through every kept digit, or none was kept. 9.995 with 2 decimals
                // turns "999" into "000", then "1000" with the point moved to 2: "10" and "00".
                digits.insert(digits.begin(), '1');
                ++point;
            }
        }
    }
    // Lay the digits out around the point.
    if (point <= 0) {
        // Zeros between the point and the first digit: "1" with point -1 becomes "01", the
        // fraction of 0.01.
        digits.insert(0, static_cast<size_t>(-point), '0');
        point = 0;
    }
    // Fills up missing decimals, and also the integer places of numbers longer than the 15 digits
    // held.
    if (static_cast<long>(digits.size()) < point + decimals) digits.resize(static_cast<size_t>(point + decimals), '0');
    std::string integer = digits.substr(0, static_cast<size_t>(point));
    std::string fraction = digits.substr(static_cast<size_t>(point), static_cast<size_t>(decimals));
    size_t firstSignificant = integer.find_first_not_of('0');
    // Values below one get an empty integer part; the "0" placeholders of the format decide
    // whether a zero is shown.
    integer = firstSignificant == std::string::npos ? std::string() : integer.substr(firstSignificant);
    return {integer, fraction};
}

// One section of a display format, read once.
struct TFormatSection {
    std::string Prefix;  // literal text before the first placeholder
    std::string Suffix;  // literal text after it
    bool HasPlaceholders = false;
    bool Grouping = false;
    int IntegerZeros = 0;   // "0" placeholders before the point
    int DecimalZeros = 0;   // "0" placeholders after the point
    int DecimalDigits = 0;  // all placeholders after the point
};

std::vector<std::string_view> SplitSections(std::string_view format) {
    std::vector<std::string_view> sections;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Inside quotes a ";" is plain text, and only the same quote character closes them. The
        // quotes stay in the views for ReadSection to strip. At least one section is always
        // returned, which FormatFloat relies on.
        if (quote != 0) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == ';') {
            sections.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    sections.push_back(format.substr(start));
    return sections;
}

TFormatSection ReadSection(std::string_view text) {
    TFormatSection section;
    bool afterPoint = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Chosen anew for each character: text goes to Prefix until the first placeholder, and
        // from then on to Suffix, even when it stands between placeholders.
        std::string& literal = section.HasPlaceholders ? section.Suffix : section.Prefix;
        if (c == '"' || c == '\'') {
            size_t end = text.find(c, i + 1);
            // An unclosed quote runs to the end of the section.
            if (end == std::string_view::npos) end = text.size();
            literal += text.substr(i + 1, end - i - 1);
            i = end;
        } else if (c == '0' || c == '#') {
            section.HasPlaceholders = true;
            if (afterPoint) {
                ++section.DecimalDigits;
                // Records the place of the last "0", so a "#" before it is shown as well: "0.#0"
                // always gives two decimals.
                if (c == '0') section.DecimalZeros = section.DecimalDigits;
            } else if (c == '0') {
                ++section.IntegerZeros;
            }
        } else if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (c == ',' && !afterPoint) {
            section.Grouping = true;
        } else {
            literal += c;
        }
    }
    return section;
}

std::string GroupThousands(const std::string& integer, const std::string& separator) {
    std::string out;
    size_t length = integer.size();
    for (size_t i = 0; i < length; ++i) {
        // Expects bare digits, as the sign is added later. A separator goes where a multiple of
        // three digits remains: "1234567" splits before "2" and "5".
        if (i > 0 && (length - i) % 3 == 0) out += separator;
        out += integer[i];
    }
    return out;
}

}  // namespace

std::string FloatToText(double value) {
    std::string text;
    AppendFloatText(text, value);
    return text;
}

void AppendFloatText(std::string& out, double value) {
    if (!std::isfinite(value)) {
        out += NonFiniteText(value);
        return;
    }
    // Also catches negative zero, which to_chars would write as "-0".
    if (value == 0.0) {
        out += '0';
        return;
    }
    char buffer[64];
    // 15 digits hide binary residue: 0.1 + 0.2 gives "0.3". General format also drops trailing
    // zeros.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    size_t e = text.find('e');
    if (e == std::string_view::npos) {
        out += text;
        return;
    }
    // The exponent without "+" and leading zeros: "1.5e-07" gives "1.5E-7", "1e+20" gives "1E20".
    out += text.substr(0, e);
    out += 'E';
    std::string_view exponent = text.substr(e + 1);
    if (exponent.front() == '-') out += '-';
    if (exponent.front() == '-' || exponent.front() == '+') exponent.remove_prefix(1);
    // Should the exponent hold nothing but zeros, the search gives npos and min keeps the last
    // digit.
    exponent.remove_prefix(std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    out += exponent;
}

void AppendIntegerText(std::string& out, int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so the conversion always fits.
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

std::string FormatFloat(std::string_view format, double value) { return FormatFloat(format, value, FormatSettings()); }

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
    if (!std::isfinite(value)) return NonFiniteText(value);
    if (format.empty()) return FloatToText(value);
    auto sections = SplitSections(format);
    std::string_view chosen = sections[0];
    bool signShown = true;
    if (value < 0 && sections.size() > 1 && !sections[1].empty()) {
        chosen = sections[1];
        // The second section brings its own mark for negatives: -5 with "0.00;(0.00)" gives the
        // digits 5 and 00 in brackets and no minus. An empty section falls back to the first one,
        // with the minus.
        signShown = false;
    } else if (value == 0.0 && sections.size() > 2 && !sections[2].empty()) {
        chosen = sections[2];
    }
    TFormatSection section = ReadSection(chosen);
    if (!section.HasPlaceholders) return section.Prefix + section.Suffix;

    auto [integer, fraction] = RoundedDigits(value, section.DecimalDigits);
    // Taken before the zero filling below, after which integer would no longer be empty. It keeps
    // -0.001 with "0.00" from showing a minus in front of zeros.
    bool roundsToZero = integer.empty() && fraction.find_first_not_of('0') == std::string::npos;
    // Drops zeros only down to the decimals that must be shown: 2.5 with "0.0##" goes from "500"
    // to "5".
    while (static_cast<int>(fraction.size()) > section.DecimalZeros && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();
    if (static_cast<int>(integer.size()) < section.IntegerZeros)
        integer.insert(0, static_cast<size_t>(section.IntegerZeros) - integer.size(), '0');
    // Grouping follows the zero filling, so filled-in zeros are grouped too.
    if (section.Grouping) integer = GroupThousands(integer, settings.ThousandSeparator);

    std::string out = section.Prefix;
    if (signShown && value < 0 && !roundsToZero) out += '-';
    out += integer;
    // No digits, no separator: 3 with "0.##" gives "3".
    if (!fraction.empty()) {
        out += settings.DecimalSeparator;
        out += fraction;
    }
    out += section.Suffix;
    return out;
}

bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b) {
    // Folding maps one byte to one byte, so texts of different byte length cannot match.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

std::string_view CzechPlural(long long count, std::string_view one, std::string_view few, std::string_view many) {
    // Negating in unsigned arithmetic also works for the smallest long long, whose size does not
    // fit the signed type.
    const unsigned long long size = count < 0 ? 0ULL - static_cast<unsigned long long>(count) : count;
    if (size == 1) return one;
    if (size >= 2 && size <= 4) return few;
    return many;
}

std::string CzechCount(long long count, std::string_view one, std::string_view few, std::string_view many) {
    return std::to_string(count) + " " + std::string(CzechPlural(count, one, few, many));
}

}  // namespace tulma
