// Translation of the renderer's number format templates into spreadsheet file format codes. Templates
// write " " for the thousands separator and "." for the decimal separator; a file stores "," and "."
// and the spreadsheet program shows them with the user's own separators.
#pragma once

#include <string>
#include <string_view>

namespace tulma {

// The format code for a template: "" stays "" (general), "@" stays "@", "### ### ### ##0.000" becomes
// "#,##0.000"; spaces between digit placeholders become the grouping comma, quoted and escaped literals
// and every other character are kept as they stand, section by section.
std::string XlsxNumberFormat(std::string_view formatTemplate);

}  // namespace tulma
