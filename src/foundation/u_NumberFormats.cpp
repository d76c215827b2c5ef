/*
 * Displays numbers by padding their decimal text with zeros and laying it into an edit mask.
 * ReadEditMask splits a mask string into body, literal rule and blank, and ApplyMask walks the
 * body while taking characters from the text in order. Pure ASCII input goes through
 * ApplyAsciiMask, anything else through the same steps on whole UTF-8 characters, so a change to
 * one walk has to be made in the other too. Tool crib numbers use neither padding nor mask.
 */
#include "foundation/u_NumberFormats.h"

#include <vector>

#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

// The parts of an edit mask: its body, whether the text carries the literals, the blank character.
struct TEditMask {
    // A view into the caller's mask string, which has to outlive this object; Blank is a copy.
    std::string_view Body;
    bool TextHoldsLiterals = true;
    std::string Blank = "_";
};

// Splits "body;S;B" at its last two unescaped ";" (a body may contain "\;" as a literal).
TEditMask ReadEditMask(std::string_view mask) {
    std::vector<size_t> separators;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\') {
            // Steps over the escaped character, so the ";" of "\;" is not taken for a separator.
            ++i;
        } else if (mask[i] == ';') {
            separators.push_back(i);
        }
    }
    TEditMask parsed;
    parsed.Body = mask;
    if (separators.empty()) return parsed;
    size_t count = separators.size();
    // In "99\-999999;0; " the separators are at 10 and 12, giving the body "99\-999999", S = "0"
    // and a space as B. A lone separator introduces S and leaves B at "_"; with three or more, the
    // earlier ones stay in the body as literals.
    size_t first = count >= 2 ? separators[count - 2] : separators[count - 1];
    size_t second = count >= 2 ? separators[count - 1] : std::string_view::npos;
    parsed.Body = mask.substr(0, first);
    std::string_view save = mask.substr(first + 1, second == std::string_view::npos ? std::string_view::npos
                                                                                      : second - first - 1);
    parsed.TextHoldsLiterals = save != "0";
    if (second != std::string_view::npos) {
        std::string_view blank = mask.substr(second + 1);
        if (!blank.empty()) parsed.Blank = Utf8Left(blank, 1);
    }
    return parsed;
}

bool IsPosition(std::string_view c) { return c.size() == 1 && std::string_view("09#LlAaCc").find(c[0]) != std::string_view::npos; }

bool IsModifier(std::string_view c) { return c == "!" || c == ">" || c == "<"; }

bool IsAscii(std::string_view s) {
    for (unsigned char c : s)
        if (c >= 0x80) return false;
    return true;
}

// The mask applied byte by byte: every number form and nearly every stored mask is plain ASCII, and this
// path builds no per-character strings (lists of thousands of article numbers run through it).
std::string ApplyAsciiMask(std::string_view text, const TEditMask& mask) {
    std::string out;
    out.reserve(mask.Body.size());
    size_t next = 0;
    for (size_t i = 0; i < mask.Body.size(); ++i) {
        char c = mask.Body[i];
        // A backslash at the very end has nothing to escape and falls through to the last branch,
        // which shows it as a literal.
        if (c == '\\' && i + 1 < mask.Body.size()) {
            out += mask.Body[++i];
            // The text's own character at a literal's place is skipped without being compared,
            // since the mask supplies what is shown.
            if (mask.TextHoldsLiterals && next < text.size()) ++next;
        } else if (c == '!' || c == '>' || c == '<') {
            continue;
        } else if (IsPosition(std::string_view(&c, 1))) {
            if (next < text.size()) out += text[next++];
            else out += mask.Blank;
        } else {
            out += c;
            if (mask.TextHoldsLiterals && next < text.size()) ++next;
        }
    }
    return out;
}

std::string ApplyMask(std::string_view text, const TEditMask& mask) {
    if (mask.Body.empty()) return std::string(text);
    if (IsAscii(text) && IsAscii(mask.Body)) return ApplyAsciiMask(text, mask);
    auto body = Utf8Characters(mask.Body);
    auto chars = Utf8Characters(text);
    size_t next = 0;
    std::string out;
    for (size_t i = 0; i < body.size(); ++i) {
        std::string_view c = body[i];
        if (c == "\\" && i + 1 < body.size()) {
            out += body[++i];
            if (mask.TextHoldsLiterals && next < chars.size()) ++next;
        } else if (IsModifier(c)) {
            continue;
        } else if (IsPosition(c)) {
            out += next < chars.size() ? std::string(chars[next++]) : mask.Blank;
        } else {
            out += c;
            if (mask.TextHoldsLiterals && next < chars.size()) ++next;
        }
    }
    return out;
}

// The mask "body;0; ": literals are inserted, unfilled positions show a space.
TEditMask DigitsOnlyMask(std::string_view body) {
    TEditMask mask;
    mask.Body = body;
    mask.TextHoldsLiterals = false;
    mask.Blank = " ";
    return mask;
}

bool HasUnescapedSemicolon(std::string_view mask) {
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] == '\\') ++i;
        else if (mask[i] == ';') return true;
    }
    return false;
}

}  // namespace

std::string FormatWithEditMask(std::string_view text, std::string_view mask) {
    return ApplyMask(text, ReadEditMask(mask));
}

std::string FormatArticleNoWith(int64_t number, int artNoLen, std::string_view artNoMask) {
    std::string padded = PadLeft(std::to_string(number), artNoLen, U'0');
    // The appended suffix supplies the last two separators, so a ";" in artNoMask itself remains
    // in the body and is shown. Masks without one skip the joining and parsing.
    if (HasUnescapedSemicolon(artNoMask)) return FormatWithEditMask(padded, std::string(artNoMask) + ";0; ");
    return ApplyMask(padded, DigitsOnlyMask(artNoMask));
}

std::string FormatPieceNo(int number) { return FormatWithEditMask(PadLeft(std::to_string(number), 3, U'0'), "000"); }

std::string FormatVoucherNo(int number) {
    // 5 becomes "00000005"; two digits fill the "99", the escaped hyphen is inserted without using
    // up a digit because S is "0", and the remaining six give "00-000005".
    return FormatWithEditMask(PadLeft(std::to_string(number), 8, U'0'), "99\\-999999;0; ");
}

std::string FormatToolCribNo(int number) { return std::to_string(number); }

std::string FormatWorkerNo(int number) { return FormatWithEditMask(PadLeft(std::to_string(number), 4, U'0'), "0000"); }

}  // namespace tulma
