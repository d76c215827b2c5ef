// Conversion between the program's UTF-8 text and the Windows-1250 bytes it puts on disk (log file, running
// token) or into arithmetic (password digest).
#pragma once

#include <string>
#include <string_view>

namespace tulma {

// text as Windows-1250 bytes. A character the code page lacks, and each byte of an invalid UTF-8 sequence,
// becomes "?".
std::string Utf8ToCp1250(std::string_view text);

// Windows-1250 bytes as UTF-8 text. The five byte values the code page leaves undefined become "?".
std::string Cp1250ToUtf8(std::string_view bytes);

// The byte offset of the first byte of text that is not part of a well-formed UTF-8 character (by the
// decoding rules of u_TextUtils), or npos when the whole text is well-formed.
size_t FirstInvalidUtf8(std::string_view text);
inline bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8(text) == std::string_view::npos; }

}  // namespace tulma
