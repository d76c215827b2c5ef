#include "foundation/u_CodePage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

// Unicode code points of the bytes 0x80..0xFF; 0 marks a byte the code page leaves undefined.
constexpr std::array<char16_t, 128> kHighHalf = {
    0x20AC, 0,      0x201A, 0,      0x201E, 0x2026, 0x2020, 0x2021,
    0,      0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0,      0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// (code point, byte) pairs of the high half, sorted by code point, for the reverse lookup.
using TReverseTable = std::array<std::pair<char16_t, unsigned char>, 128>;

const TReverseTable& ReverseTable() {
    static const TReverseTable table = [] {
        TReverseTable t{};
        for (size_t i = 0; i < kHighHalf.size(); ++i) t[i] = {kHighHalf[i], static_cast<unsigned char>(0x80 + i)};
        std::sort(t.begin(), t.end());
        return t;
    }();
    return table;
}

char EncodeCodePoint(char32_t cp) {
    if (cp < 0x80) return static_cast<char>(cp);
    if (cp > 0xFFFF) return '?';
    const auto& table = ReverseTable();
    auto it = std::lower_bound(table.begin(), table.end(), std::pair<char16_t, unsigned char>(static_cast<char16_t>(cp), 0));
    if (it != table.end() && it->first == cp && cp != 0) return static_cast<char>(it->second);
    return '?';
}

}  // namespace

std::string Utf8ToCp1250(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // An offending byte decodes to a surrogate, which the code page lacks like every character beyond it.
    for (size_t i = 0; i < text.size();) out += EncodeCodePoint(DecodeUtf8(text, i));
    return out;
}

std::string Cp1250ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) {
        auto b = static_cast<unsigned char>(c);
        char32_t cp = b < 0x80 ? b : kHighHalf[b - 0x80];
        AppendUtf8(out, cp == 0 && b >= 0x80 ? U'?' : cp);
    }
    return out;
}

}  // namespace tulma

namespace tulma {

size_t FirstInvalidUtf8(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        // Runs of ASCII, the bulk of every table file, are skipped eight bytes at a time.
        while (pos + 8 <= text.size()) {
            uint64_t word;
            std::memcpy(&word, text.data() + pos, sizeof word);
            if (word & 0x8080'8080'8080'8080ULL) break;
            pos += 8;
        }
        if (pos >= text.size()) break;
        if (static_cast<unsigned char>(text[pos]) < 0x80) {
            ++pos;
            continue;
        }
        const size_t start = pos;
        const char32_t code = DecodeUtf8(text, pos);
        if (code >= kOffendingByteBase + 0x80 && code <= kOffendingByteBase + 0xFF && pos == start + 1) return start;
    }
    return std::string_view::npos;
}

}  // namespace tulma
