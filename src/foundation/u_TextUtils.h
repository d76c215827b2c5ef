// Text and number routines every layer is written in: trimming, integer and decimal parsing, padding,
// character translation, the folded search form of Czech text, date texts and number display formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_DateTime.h"

namespace tulma {

struct TFormatSettings;

// All routines work on UTF-8 text and count characters as code points, never bytes. Only well-formed UTF-8
// makes a character: a sequence with a C0, C1 or F5..FF lead byte, an overlong form, a surrogate, a value
// above U+10FFFF, a missing continuation byte or a cut-off end is none, and each of its bytes counts as one
// character of its own, so no input makes a routine fail and no byte is lost.

// The code point of the character at pos (pos < s.size()), advancing pos past it. An offending byte b gives
// kOffendingByteBase + b, a surrogate no well-formed text decodes to, so it equals only the same byte.
constexpr char32_t kOffendingByteBase = 0xDC00;
char32_t DecodeUtf8(std::string_view s, size_t& pos);
// The byte length of the character at pos (pos < s.size()): 1 for ASCII and for an offending byte.
size_t Utf8CharLength(std::string_view s, size_t pos);
// Appends the UTF-8 form of a code point; a value DecodeUtf8 gave for an offending byte appends that byte.
void AppendUtf8(std::string& out, char32_t codePoint);

// a when condition holds, else b.
std::string IfThenStr(bool condition, std::string_view a, std::string_view b);

// Exact, case-sensitive equality (the "T"/"F" flag readers rely on it: only an upper-case T is true).
bool StrEquals(std::string_view a, std::string_view b);

// s without its leading and trailing blanks: spaces and control characters, every byte up to and including
// ' '. TrimView gives the part of s itself, for callers that only read it.
std::string Trim(std::string_view s);
std::string_view TrimView(std::string_view s);

// True when s is empty or holds only spaces and control characters.
bool IsBlank(std::string_view s);

// s as a decimal integer: an optional "+" or "-", then decimal digits and nothing else (no blanks). False,
// leaving value as it was, when s does not parse or does not fit 64 bits.
bool TryParseInteger(std::string_view s, int64_t& value);

// s as a decimal integer (TryParseInteger), or defaultValue when it does not parse or does not fit.
// Nothing is trimmed: " 5" gives the default. Never raises.
int StrToIntDefault(std::string_view s, int defaultValue);
int64_t StrToInt64Default(std::string_view s, int64_t defaultValue);

// StrToIntDefault of the trimmed s. Never raises.
int TrimStrToIntDefault(std::string_view s, int defaultValue);

// s as a plain decimal number: an optional "+" or "-", digits with at most one "." among them, an optional
// exponent ("e" or "E", an optional sign, digits); nothing else (no blanks, no ",", no "inf", "nan" or hex).
// False, leaving value as it was, when s does not parse or its value lies beyond the range of a double.
bool TryParseDecimal(std::string_view s, double& value);

// s as a decimal number typed by a user or found in a file. Both "," and "." are taken as the program's
// decimal separator; surrounding blanks are ignored; a blank text gives 0. Anything else that is not a plain
// decimal number (TryParseDecimal) raises Exception "'<s>' není platné číslo".
double ParseDecimal(std::string_view s);

// Tolerance below which two amounts or prices count as equal.
constexpr double AmountTolerance = 0.0005;

// |a - b| < tolerance. An amount is zero when SameAmount(amount, 0).
bool SameAmount(double a, double b, double tolerance = AmountTolerance);

// The first n characters of s, then ch prepended (PadLeft) or appended (PadRight) until there are n.
// A longer s is cut to its first n characters; n <= 0 gives an empty text.
std::string PadLeft(std::string_view s, int n, char32_t ch = U' ');
std::string PadRight(std::string_view s, int n, char32_t ch = U' ');

// The Czech form of a noun (or phrase) after the number count: one for 1, few for 2 to 4, many for 0, 5 and
// more (also 21, 22 ...: the standard forms, "22 položek"); negative counts by their size.
// CzechPlural(2, "položka", "položky", "položek") gives "položky".
std::string_view CzechPlural(long long count, std::string_view one, std::string_view few, std::string_view many);
// The count, a space and its CzechPlural form: "1 položka", "3 položky", "5 položek".
std::string CzechCount(long long count, std::string_view one, std::string_view few, std::string_view many);

// s without every character that occurs in set.
std::string RemoveChars(std::string_view s, std::string_view set);

// s with each character found in from replaced by the character at the same position of to (the first
// occurrence in from counts). Characters not in from, or whose position has no counterpart in to, stay.
std::string TranslateChars(std::string_view s, std::string_view from, std::string_view to);

// s with the Czech accented letters replaced by their plain letters, then the letters A-Z put in lower case:
// "ŽLUŤOUČKÝ Kůň" gives "zlutoucky kun".
std::string FoldDiacritics(std::string_view s);

// The lower-case form of a letter of the Latin blocks that hold every Czech letter (ASCII, Latin-1
// Supplement, Latin Extended-A); every other character as it is.
char32_t LowerLetter(char32_t c);
// s with every letter put in lower case by LowerLetter, accents kept: "ŽLUŤOUČKÝ Kůň" gives "žluťoučký kůň".
std::string LowerCase(std::string_view s);
// Whether text begins with prefix when both are compared in LowerCase form.
bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// The form in which filters and searches compare texts: FoldDiacritics, which already lowers A-Z.
std::string SearchForm(std::string_view s);

// Whether two texts are equal when the letters A-Z are compared without regard to case (names, keys and
// tags; other characters must match exactly).
bool SameTextIgnoringAsciiCase(std::string_view a, std::string_view b);

// Every item wrapped in prefix and suffix, items separated by separator; an empty list gives "".
std::string JoinStrings(const std::vector<std::string>& items, std::string_view separator,
                        std::string_view prefix = {}, std::string_view suffix = {});

// The answer of a two-way choice: true for 0, false for 1; any other value raises Exception
// "Neočekávaná hodnota".
bool ChoiceToBoolean(int value);

// "" for the zero date, else "dd.MM.yyyy". Never raises: a date that cannot be shown gives "".
std::string DateText(TDateTime date);
// "" for the zero date, else "dd.MM.yyyy hh:mm:ss". Never raises.
std::string DateTimeText(TDateTime dateTime);

// The number of characters of s.
int Utf8Length(std::string_view s);
// The first n characters of s (all of s when it is shorter; "" for n <= 0). Never splits a character.
std::string Utf8Left(std::string_view s, int n);
// The characters of s, each as a view into s.
std::vector<std::string_view> Utf8Characters(std::string_view s);

// The table text form of a number: general format, at most 15 significant digits, "." as decimal
// separator, no thousands separator, no trailing zeros ("12.5", "0.333333333333333", "1500"); very large
// or small magnitudes in exponent form ("1E20", "1.5E-7"). Independent of the process locale.
std::string FloatToText(double value);
// Appends FloatToText(value) to out without a temporary text (writers of whole tables).
void AppendFloatText(std::string& out, double value);
// Appends the decimal text of value ("-12", "0") to out.
void AppendIntegerText(std::string& out, int64_t value);

// A number in a display format such as ",0.000", ",0.00", "0" or "#,##0.00": digits before the point are
// placeholders ("0" always shown, "#" only when significant), a "," among them asks for thousands grouping,
// the placeholders after "." give the decimals ("0" always shown, "#" only when not a trailing zero).
// Up to three sections "positive;negative;zero" are honoured; other characters and quoted texts are copied.
// Halves are rounded away from zero on the 15-significant-digit value, so 2.675 with "0.00" gives "2.68".
// Uses the program's decimal separator and the thousands separator of FormatSettings().
std::string FormatFloat(std::string_view format, double value);
std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings);

}  // namespace tulma
