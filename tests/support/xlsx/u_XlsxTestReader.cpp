/*
 * Unpacks a workbook into memory once and answers questions about its cells from maps. The
 * constructor reads the XML entries out of the zip archive, resolves the shared strings and the
 * cell formats into plain lists, then walks the rows of sheet1.xml and stores each cell with its
 * format index. The lookups afterwards touch only those members, so the file is not needed once
 * construction has finished. Cells are keyed by (row, column), and both the last row and the cells
 * of one row rely on that ordering.
 */
#include "u_XlsxTestReader.h"

#include <zip.h>

#include <cctype>
#include <memory>
#include <pugixml.hpp>
#include <stdexcept>

namespace tulma::test {

namespace {

// Sizes the buffer from the entry's uncompressed size and treats a short read as an error. A
// missing optional entry yields an empty string, which Parse turns into an empty document.
std::string ReadEntry(zip_t* archive, const char* name, bool required) {
    zip_stat_t stat;
    if (zip_stat(archive, name, 0, &stat) != 0) {
        if (required) throw std::runtime_error(std::string("missing entry ") + name);
        return {};
    }
    // The handle is closed on every way out, the throw below included, and before the caller
    // discards the archive.
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen(archive, name, 0), &zip_fclose);
    if (!file) throw std::runtime_error(std::string("cannot open entry ") + name);
    std::string content(stat.size, '\0');
    if (zip_fread(file.get(), content.data(), stat.size) != static_cast<zip_int64_t>(stat.size))
        throw std::runtime_error(std::string("cannot read entry ") + name);
    return content;
}

// Empty input skips the parser and gives a document without nodes; lookups in it find nothing
// instead of failing. load_buffer works on its own copy, so the caller may pass a temporary
// string.
pugi::xml_document Parse(const std::string& xml) {
    pugi::xml_document document;
    if (!xml.empty() && !document.load_buffer(xml.data(), xml.size()))
        throw std::runtime_error("malformed XML in the workbook");
    return document;
}

// Number formats with these ids are implied by the file format and need no numFmt entry in
// styles.xml. An id not listed here comes back as a marker such as "builtin:22", so a failing test
// shows which one was used.
std::string BuiltInFormat(int id) {
    switch (id) {
        case 0: return "General";
        case 1: return "0";
        case 2: return "0.00";
        case 3: return "#,##0";
        case 4: return "#,##0.00";
        case 9: return "0%";
        case 10: return "0.00%";
        case 14: return "m/d/yy";
        case 49: return "@";
        default: return "builtin:" + std::to_string(id);
    }
}

// The text of a string item: plain <t> or the runs of rich text.
std::string ItemText(pugi::xml_node item) {
    if (pugi::xml_node t = item.child("t")) return t.text().get();
    std::string text;
    for (pugi::xml_node run : item.children("r")) text += run.child("t").text().get();
    return text;
}

}  // namespace

// Letters are read as a base 26 number without a zero digit: for "AB12", A gives 1, then B gives 1
// * 26 + 2 = 28, so the result is {12, 28}. Lower case works too. An empty reference gives {0, 0},
// and reading stops at the first character that does not fit.
std::pair<int, int> ParseCellReference(std::string_view reference) {
    int column = 0;
    size_t i = 0;
    while (i < reference.size() && std::isalpha(static_cast<unsigned char>(reference[i])))
        column = column * 26 + (std::toupper(static_cast<unsigned char>(reference[i++])) - 'A' + 1);
    int row = 0;
    while (i < reference.size() && std::isdigit(static_cast<unsigned char>(reference[i]))) row = row * 10 + (reference[i++] - '0');
    return {row, column};
}

TXlsxTestReader::TXlsxTestReader(const std::filesystem::path& path) {
    int error = 0;
    // Discarding rather than closing fits an archive that is only read: there are no changes to
    // write back.
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open(path.c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) throw std::runtime_error("cannot open workbook " + path.string());
    const auto sheet = Parse(ReadEntry(archive.get(), "xl/worksheets/sheet1.xml", true));
    // The only optional entry: a workbook whose texts are all inline can do without shared
    // strings.
    const auto shared = Parse(ReadEntry(archive.get(), "xl/sharedStrings.xml", false));
    const auto styles = Parse(ReadEntry(archive.get(), "xl/styles.xml", true));
    const auto workbook = Parse(ReadEntry(archive.get(), "xl/workbook.xml", true));
    sheetName_ = workbook.child("workbook").child("sheets").child("sheet").attribute("name").value();

    std::vector<std::string> sharedStrings;
    // Cells refer to these by position, so an item with no text must still take its place in the
    // list.
    for (pugi::xml_node item : shared.child("sst").children("si")) sharedStrings.push_back(ItemText(item));

    // Styles: number formats, fonts, fills, borders, then the cell formats that combine them.
    const pugi::xml_node styleSheet = styles.child("styleSheet");
    std::map<int, std::string> numberFormats;
    for (pugi::xml_node format : styleSheet.child("numFmts").children("numFmt"))
        numberFormats[format.attribute("numFmtId").as_int()] = format.attribute("formatCode").value();
    // These nodes are handles into the styles document, which therefore has to outlive them.
    std::vector<pugi::xml_node> fonts, fills, borders;
    for (pugi::xml_node font : styleSheet.child("fonts").children("font")) fonts.push_back(font);
    for (pugi::xml_node fill : styleSheet.child("fills").children("fill")) fills.push_back(fill);
    for (pugi::xml_node border : styleSheet.child("borders").children("border")) borders.push_back(border);
    // The s attribute of a cell is a position in this list, so each xf adds exactly one entry,
    // even when its font, fill or border index is out of range and the defaults stay.
    for (pugi::xml_node xf : styleSheet.child("cellXfs").children("xf")) {
        TXlsxCell look;
        const int formatId = xf.attribute("numFmtId").as_int();
        // A format code defined in the workbook wins over the built-in one with the same id.
        look.NumberFormat = numberFormats.count(formatId) ? numberFormats[formatId] : BuiltInFormat(formatId);
        const size_t fontId = xf.attribute("fontId").as_uint();
        if (fontId < fonts.size()) {
            look.FontSize = fonts[fontId].child("sz").attribute("val").as_double(11);
            look.FontColor = fonts[fontId].child("color").attribute("rgb").value();
            look.Bold = static_cast<bool>(fonts[fontId].child("b"));
        }
        const size_t fillId = xf.attribute("fillId").as_uint();
        if (fillId < fills.size()) {
            pugi::xml_node pattern = fills[fillId].child("patternFill");
            if (std::string(pattern.attribute("patternType").value()) == "solid")
                look.Fill = pattern.child("fgColor").attribute("rgb").value();
        }
        const size_t borderId = xf.attribute("borderId").as_uint();
        if (borderId < borders.size()) {
            // One edge that is missing or not thin is enough to make this false.
            bool framed = true;
            for (const char* edge : {"left", "right", "top", "bottom"})
                framed = framed && std::string(borders[borderId].child(edge).attribute("style").value()) == "thin";
            look.Border = framed;
        }
        look.Align = xf.child("alignment").attribute("horizontal").value();
        styles_.push_back(look);
    }

    const pugi::xml_node worksheet = sheet.child("worksheet");
    // One col element can cover a range: min 2 and max 4 store the same width for columns 2, 3 and
    // 4.
    for (pugi::xml_node column : worksheet.child("cols").children("col"))
        for (int c = column.attribute("min").as_int(); c <= column.attribute("max").as_int(); ++c)
            widths_[c] = column.attribute("width").as_double();
    for (pugi::xml_node row : worksheet.child("sheetData").children("row")) {
        // Only rows that state a height are stored, so RowHeight answers nullopt for the others.
        if (row.attribute("ht")) heights_[row.attribute("r").as_int()] = row.attribute("ht").as_double();
        for (pugi::xml_node cell : row.children("c")) {
            TRawCell raw;
            raw.Type = cell.attribute("t") ? cell.attribute("t").value() : "n";
            // A cell without the attribute gets 0, the first cell format.
            raw.Style = cell.attribute("s").as_int();
            raw.Formula = cell.child("f").text().get();
            if (raw.Type == "s") {
                // For shared text the value is an index into the string list, not the text; an
                // index past its end reads as empty text.
                const size_t index = cell.child("v").text().as_uint();
                raw.Text = index < sharedStrings.size() ? sharedStrings[index] : std::string();
            } else if (raw.Type == "inlineStr") {
                raw.Text = ItemText(cell.child("is"));
            } else {
                raw.Text = cell.child("v").text().get();
            }
            cells_[ParseCellReference(cell.attribute("r").value())] = raw;
        }
    }
    landscape_ = std::string(worksheet.child("pageSetup").attribute("orientation").value()) == "landscape";
    paperSize_ = worksheet.child("pageSetup").attribute("paperSize").as_int(0);
}

// Starts from a copy of the cell's resolved format and adds the content. A style index outside the
// list leaves the default look.
TXlsxCell TXlsxTestReader::Cell(std::string_view reference) const {
    auto found = cells_.find(ParseCellReference(reference));
    if (found == cells_.end()) return {};
    const TRawCell& raw = found->second;
    TXlsxCell cell = raw.Style >= 0 && static_cast<size_t>(raw.Style) < styles_.size() ? styles_[static_cast<size_t>(raw.Style)]
                                                                                      : TXlsxCell{};
    cell.Exists = true;
    cell.Type = raw.Type;
    // A value stored beside a formula is hidden, so a test cannot take it for a literal.
    cell.Text = raw.Formula.empty() ? raw.Text : std::string();
    cell.Formula = raw.Formula;
    return cell;
}

// Rows come first in the key, so the last entry of the map lies in the highest row.
int TXlsxTestReader::LastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }

std::vector<std::string> TXlsxTestReader::RowCells(int row) const {
    std::vector<std::string> references;
    // Columns start at 1, so {row, 0} sorts before every cell of the row.
    for (auto it = cells_.lower_bound({row, 0}); it != cells_.end() && it->first.first == row; ++it) {
        int column = it->first.second;
        std::string letters;
        while (column > 0) {
            // Builds the letters from the right, undoing ParseCellReference. Column 28: 27 % 26 =
            // 1 gives B, 27 / 26 = 1 remains and gives A, so "AB". The - 1 makes column 26 come
            // out as "Z".
            letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
            column = (column - 1) / 26;
        }
        references.push_back(letters + std::to_string(row));
    }
    return references;
}

std::optional<double> TXlsxTestReader::ColumnWidth(int column) const {
    auto found = widths_.find(column);
    return found == widths_.end() ? std::nullopt : std::optional<double>(found->second);
}

std::optional<double> TXlsxTestReader::RowHeight(int row) const {
    auto found = heights_.find(row);
    return found == heights_.end() ? std::nullopt : std::optional<double>(found->second);
}

}  // namespace tulma::test
