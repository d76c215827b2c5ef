/*
 * Keeps named cell and data formats in two lists and looks them up without regard to ASCII case.
 * Adding under an existing name replaces the old entry, and looking up an unknown name yields a
 * shared default, so callers always get a usable reference.
 */
#include "reports/spreadsheet/u_rastor_Style.h"

#include <algorithm>
#include <cctype>

#include "foundation/u_TextUtils.h"

namespace tulma {

namespace {

bool SameName(std::string_view a, std::string_view b) { return SameTextIgnoringAsciiCase(a, b); }

template <class Format>
void Replace(std::vector<std::pair<std::string, std::unique_ptr<Format>>>& list, std::string_view name,
             std::unique_ptr<Format> format) {
    // Erasing before appending keeps one entry per name: adding "Title" removes "title" and frees
    // its format, so references to the old one become invalid.
    std::erase_if(list, [&](const auto& entry) { return SameName(entry.first, name); });
    list.emplace_back(std::string(name), std::move(format));
}

template <class Format>
const Format* Find(const std::vector<std::pair<std::string, std::unique_ptr<Format>>>& list, std::string_view name) {
    for (const auto& entry : list)
        if (SameName(entry.first, name)) return entry.second.get();
    return nullptr;
}

}  // namespace

const TRastor_CellFormat& TRastor_Style::DefaultCellFormat() {
    // Built on first use and kept until the program ends, so the returned reference outlives any
    // style.
    static const TRastor_CellFormat format;
    return format;
}

const TRastor_DataFormat& TRastor_Style::DefaultDataFormat() {
    static const TRastor_DataFormat format;
    return format;
}

void TRastor_Style::AddCellFormat(std::string_view name, std::unique_ptr<TRastor_CellFormat> format) {
    // A null format becomes a default one, so the name is still registered.
    if (!format) format = std::make_unique<TRastor_CellFormat>();
    Replace(cellFormats_, name, std::move(format));
}

void TRastor_Style::AddDataFormat(std::string_view name, std::unique_ptr<TRastor_DataFormat> format) {
    if (!format) format = std::make_unique<TRastor_DataFormat>();
    Replace(dataFormats_, name, std::move(format));
}

const TRastor_CellFormat& TRastor_Style::GetCellFormat(std::string_view name) const {
    const TRastor_CellFormat* format = Find(cellFormats_, name);
    return format ? *format : DefaultCellFormat();
}

const TRastor_DataFormat& TRastor_Style::GetDataFormat(std::string_view name) const {
    const TRastor_DataFormat* format = Find(dataFormats_, name);
    return format ? *format : DefaultDataFormat();
}

}  // namespace tulma
