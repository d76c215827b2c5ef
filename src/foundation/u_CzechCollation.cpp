#include "foundation/u_CzechCollation.h"

#include <unicode/ucol.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {

struct TCollatorCloser {
    void operator()(UCollator* collator) const { ucol_close(collator); }
};
using TCollatorPtr = std::unique_ptr<UCollator, TCollatorCloser>;

[[noreturn]] void RaiseCollatorError(UErrorCode status) {
    throw Exception(std::string("Nelze připravit české řazení textů (ICU: ") + u_errorName(status) + ")");
}

// The Czech collator, opened once. Secondary strength: letters decide first, then accents; letter case
// never does, so that a sort on several fields moves on to the next field for names alike but for case.
const UCollator& SharedCollator() {
    static const TCollatorPtr shared = [] {
        UErrorCode status = U_ZERO_ERROR;
        TCollatorPtr collator(ucol_open("cs_CZ", &status));
        if (U_FAILURE(status) || !collator) RaiseCollatorError(status);
        ucol_setStrength(collator.get(), UCOL_SECONDARY);
        return collator;
    }();
    return *shared;
}

// Each thread keys texts with its own clone of the shared collator, so no thread waits for another and
// no collator is used by two threads at once.
const UCollator* ThreadCollator() {
    thread_local const TCollatorPtr own = [] {
        UErrorCode status = U_ZERO_ERROR;
        TCollatorPtr clone(ucol_clone(&SharedCollator(), &status));
        if (U_FAILURE(status) || !clone) RaiseCollatorError(status);
        return clone;
    }();
    return own.get();
}

}  // namespace

std::string CzechSortKey(std::string_view text) {
    // A UTF-8 text never has more UTF-16 units than bytes; the buffer is kept for the thread's next text.
    thread_local std::u16string utf16;
    const auto bytes = static_cast<int32_t>(std::min<size_t>(text.size(), std::numeric_limits<int32_t>::max() / 2));
    utf16.resize(static_cast<size_t>(bytes));
    int32_t units = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(utf16.data(), bytes, &units, text.data(), bytes, 0xFFFD, nullptr, &status);
    if (U_FAILURE(status)) units = 0;
    const UCollator* collator = ThreadCollator();
    // Most keys fit into a guess of two bytes a character; the rest are asked for again at their size.
    std::string key(static_cast<size_t>(units) * 2 + 16, '\0');
    int32_t size = ucol_getSortKey(collator, utf16.data(), units, reinterpret_cast<uint8_t*>(key.data()),
                                   static_cast<int32_t>(key.size()));
    if (size > static_cast<int32_t>(key.size())) {
        key.resize(static_cast<size_t>(size));
        size = ucol_getSortKey(collator, utf16.data(), units, reinterpret_cast<uint8_t*>(key.data()), size);
    }
    // The key's terminating zero byte is dropped: a shorter key then still sorts before its extensions.
    key.resize(size > 0 ? static_cast<size_t>(size) - 1 : 0);
    return key;
}

bool TCzechByteOrderCheck::Add(std::string_view text) {
    // Digits outrank every such separator in the collator as in bytes, and a single separator kind is never
    // compared with another one, whose orders in the two could differ (',' and '-').
    for (char c : text) {
        if (!holds_) break;
        if (c >= '0' && c <= '9') continue;
        if (c < ' ' || c >= '0') holds_ = false;
        else if (separator_ == 0) separator_ = c;
        else holds_ = c == separator_;
    }
    return holds_;
}

int CompareCzech(std::string_view a, std::string_view b) {
    const int byKey = CzechSortKey(a).compare(CzechSortKey(b));
    if (byKey != 0) return byKey < 0 ? -1 : 1;
    const int byBytes = a.compare(b);
    return byBytes < 0 ? -1 : byBytes > 0 ? 1 : 0;
}

}  // namespace tulma
