// The program-wide date and number formats every date and number text relies on, including the table files,
// and the readers of the user's locale separators.
#pragma once

#include <string>

namespace tulma {

// The program's formats. Everything but the thousands separator is fixed; the thousands separator stays as
// the user's locale sets it (see SystemThousandSeparator).
struct TFormatSettings {
    char DateSeparator = '.';
    std::string ShortDateFormat = "dd.MM.yyyy";
    std::string ShortTimeFormat = "hh:mm";
    std::string LongTimeFormat = "hh:mm:ss";
    char DecimalSeparator = '.';
    std::string ThousandSeparator = " ";  // one character, UTF-8
    std::string CurrencyString;           // empty
    int CurrencyDecimals = 2;
};

// The program's formats with the thousands separator of the user's locale.
TFormatSettings ProgramFormatSettings();

// Makes ProgramFormatSettings the current formats (done once at start-up).
void SetFormatSettings();
// Makes settings the current formats; for callers that need other separators, such as tests.
void SetFormatSettings(const TFormatSettings& settings);

// The current formats; ProgramFormatSettings until a SetFormatSettings call says otherwise.
const TFormatSettings& FormatSettings();

// The first character of the user's locale's decimal separator (LC_NUMERIC, else LC_ALL, else LANG), or the
// program's own "." when the locale gives none or cannot be read. Never raises.
std::string SystemDecimalSeparator();

// The first character of the user's locale's thousands separator. Czech convention groups thousands with a
// space, so a locale that groups with nothing (such as "C") or cannot be read gives " ". Never raises.
std::string SystemThousandSeparator();

}  // namespace tulma
