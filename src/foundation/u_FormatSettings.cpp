#include "foundation/u_FormatSettings.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace tulma {
namespace {

TFormatSettings& CurrentSettings() {
    static TFormatSettings current = ProgramFormatSettings();
    return current;
}

// The first character of text when it is one well-formed UTF-8 character (a locale in another code set may
// give bytes that are not), else "".
std::string FirstUtf8Character(std::string_view text) {
    if (text.empty()) return {};
    auto lead = static_cast<unsigned char>(text[0]);
    size_t length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || length > text.size() || (length == 2 && lead < 0xC2)) return {};
    for (size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return {};
    return std::string(text.substr(0, length));
}

// The first character of a numeric item of the user's locale, as the environment names it (LC_ALL, then
// LC_NUMERIC, then LANG); "" when the locale is not installed or gives nothing usable.
std::string UserNumericItem(nl_item item) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
    if (locale == static_cast<locale_t>(nullptr)) return {};
    const char* value = nl_langinfo_l(item, locale);
    std::string first = value != nullptr ? FirstUtf8Character(value) : std::string();
    freelocale(locale);
    return first;
}

}  // namespace

TFormatSettings ProgramFormatSettings() {
    TFormatSettings settings;
    settings.ThousandSeparator = SystemThousandSeparator();
    return settings;
}

void SetFormatSettings() { CurrentSettings() = ProgramFormatSettings(); }

void SetFormatSettings(const TFormatSettings& settings) { CurrentSettings() = settings; }

const TFormatSettings& FormatSettings() { return CurrentSettings(); }

std::string SystemDecimalSeparator() {
    try {
        std::string separator = UserNumericItem(RADIXCHAR);
        return separator.empty() ? std::string(1, TFormatSettings{}.DecimalSeparator) : separator;
    } catch (...) {
        return ".";
    }
}

std::string SystemThousandSeparator() {
    try {
        std::string separator = UserNumericItem(THOUSEP);
        return separator.empty() ? std::string(" ") : separator;
    } catch (...) {
        return " ";
    }
}

}  // namespace tulma
