// The .xlsx side of the import's file reading: the workbook is a zip archive (read with libzip) of XML parts
// (parsed with pugixml): the workbook names the sheets, its relations name each sheet's part, the shared
// strings hold the texts the cells refer to.
#include <zip.h>

#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_ImportFile.h"

namespace tulma {

namespace {

// A part larger than this is refused rather than unpacked into memory (a damaged or hostile archive).
constexpr zip_uint64_t kMaxPartBytes = zip_uint64_t{512} << 20;
// Columns beyond this are no spreadsheet's (XFD, the last column of a sheet, is 16384).
constexpr int kMaxColumns = 16384;

// Ends the archive with zip_discard, which closes it without writing anything back. unique_ptr
// calls this only for a non-null handle, so a failed zip_open needs no cleanup.
struct TZipCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using TZipArchive = std::unique_ptr<zip_t, TZipCloser>;

// The open archive and the path used in its error messages. It owns the handle through archive_,
// so it can be moved but not copied. Part reads bytes, Xml parses them, and both report a damaged
// workbook through Broken.
class TWorkbookFile {
public:
    explicit TWorkbookFile(const std::filesystem::path& path) : path_(path) {
        int error = 0;
        archive_.reset(zip_open(path.c_str(), ZIP_RDONLY, &error));
        if (!archive_) throw Exception("Soubor " + path.string() + " nelze otevřít jako sešit .xlsx.");
    }

    // With flags 0 libzip compares the full part name case-sensitively and answers -1 when it is
    // absent.
    bool Has(const std::string& name) const { return zip_name_locate(archive_.get(), name.c_str(), 0) >= 0; }

    // The part's bytes; a missing part raises unless optional, then it is empty.
    std::string Part(const std::string& name, bool optional = false) const {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat(archive_.get(), name.c_str(), 0, &stat) != 0) {
            if (optional) return {};
            throw Broken("chybí část " + name);
        }
        // The size the archive declares is checked before the buffer is allocated from it. An
        // entry without a declared size is refused as well, since the read below needs to know how
        // much to expect.
        if ((stat.valid & ZIP_STAT_SIZE) == 0 || stat.size > kMaxPartBytes) throw Broken("část " + name + " je příliš velká");
        std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(zip_fopen(archive_.get(), name.c_str(), 0), zip_fclose);
        if (!file) throw Broken("část " + name + " nelze číst");
        std::string bytes(static_cast<size_t>(stat.size), '\0');
        zip_int64_t done = 0;
        // zip_fread may deliver fewer bytes than asked, so reading goes on until the declared size
        // is reached. A result of 0 before that means the entry is shorter than declared; without
        // the check the loop would never end.
        while (done < static_cast<zip_int64_t>(bytes.size())) {
            const zip_int64_t n = zip_fread(file.get(), bytes.data() + done, bytes.size() - static_cast<size_t>(done));
            if (n <= 0) throw Broken("část " + name + " je poškozená");
            done += n;
        }
        return bytes;
    }

    pugi::xml_document Xml(const std::string& name, bool optional = false) const {
        pugi::xml_document document;
        const std::string bytes = Part(name, optional);
        // Must come before parsing, because pugixml reports an empty buffer as an error. The
        // document returned here has no nodes, so lookups in it find nothing.
        if (bytes.empty() && optional) return document;
        // load_buffer parses its own copy, so the document stays usable after bytes is gone. Nodes
        // are only handles into the document, which is why callers keep it in a local variable
        // while they walk it.
        if (!document.load_buffer(bytes.data(), bytes.size())) throw Broken("část " + name + " není platné XML");
        return document;
    }

    // Returns the exception instead of throwing it, so that each caller's throw is visible where
    // the flow ends.
    Exception Broken(const std::string& what) const {
        return Exception("Soubor " + path_.string() + " není platný sešit .xlsx (" + what + ").");
    }

private:
    std::filesystem::path path_;
    TZipArchive archive_;
};

// Element names without their namespace prefix, as writers differ in the prefixes they use.
std::string_view LocalName(const pugi::xml_node& node) {
    std::string_view name = node.name();
    const size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// The first direct child with that local name, or a null node. pugixml answers a null node's
// children, attributes and text as empty, so calls can be chained without checking each step.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view name) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (LocalName(child) == name) return child;
    return {};
}

// The attribute "r:id" of a sheet, whatever its prefix.
std::string RelationId(const pugi::xml_node& sheet) {
    for (pugi::xml_attribute a = sheet.first_attribute(); a; a = a.next_attribute()) {
        std::string_view name = a.name();
        // The colon matters: "r:id" matches, while the neighbouring attribute "sheetId" does not.
        if (name == "id" || (name.size() > 3 && name.substr(name.size() - 3) == ":id")) return a.value();
    }
    return {};
}

// The text of a string item: its <t>, or the <t> of each of its runs; phonetic runs are no part of it.
std::string ItemText(const pugi::xml_node& item) {
    // Only direct children are looked at, and pieces are joined without a separator: runs "Net "
    // and "price" give "Net price".
    std::string text;
    for (pugi::xml_node child = item.first_child(); child; child = child.next_sibling()) {
        const std::string_view name = LocalName(child);
        if (name == "t") {
            text += child.text().get();
        } else if (name == "r") {
            if (pugi::xml_node t = Child(child, "t")) text += t.text().get();
        }
    }
    return text;
}

std::vector<std::string> SharedStrings(const TWorkbookFile& file, const std::string& partName) {
    std::vector<std::string> strings;
    if (partName.empty() || !file.Has(partName)) return strings;
    const pugi::xml_document document = file.Xml(partName);
    // Cells refer to a string by its position, so an item with no text is still pushed as an empty
    // string; skipping it would shift all later indexes.
    for (pugi::xml_node item = document.document_element().first_child(); item; item = item.next_sibling())
        if (LocalName(item) == "si") strings.push_back(ItemText(item));
    return strings;
}

// "xl/" + target, or the target without its leading "/" when it is absolute within the archive.
std::string PartOfTarget(std::string_view target) {
    if (!target.empty() && target.front() == '/') return std::string(target.substr(1));
    // Relative targets start from the workbook's folder: "worksheets/sheet1.xml" gives
    // "xl/worksheets/sheet1.xml". A leading "../" leaves that folder, so "../data/s.xml" gives
    // "data/s.xml".
    std::string part = "xl/";
    while (target.substr(0, 3) == "../") target.remove_prefix(3), part.clear();
    return part + std::string(target);
}

struct TSheetParts {
    std::string Sheet;
    std::string SharedStrings;
};

// Finds the sheet in the workbook part, then follows its relation id to the part holding its
// cells. An empty sheetName takes the first sheet.
TSheetParts FindSheet(const TWorkbookFile& file, const std::string& sheetName, const std::filesystem::path& path) {
    const pugi::xml_document workbook = file.Xml("xl/workbook.xml");
    const pugi::xml_node sheets = Child(workbook.document_element(), "sheets");
    pugi::xml_node chosen;
    std::vector<std::string> names;
    for (pugi::xml_node sheet = sheets.first_child(); sheet; sheet = sheet.next_sibling()) {
        if (LocalName(sheet) != "sheet") continue;
        names.push_back(sheet.attribute("name").value());
        if (chosen) continue;
        if (sheetName.empty() || names.back() == sheetName) chosen = sheet;
    }
    // Letter case is ignored only after no exact match was found, so two sheets whose names differ
    // just in case can both be reached.
    if (!chosen && !sheetName.empty()) {
        for (pugi::xml_node sheet = sheets.first_child(); sheet && !chosen; sheet = sheet.next_sibling())
            if (LocalName(sheet) == "sheet" && LowerCase(sheet.attribute("name").value()) == LowerCase(sheetName)) chosen = sheet;
    }
    if (!chosen) {
        if (names.empty()) throw file.Broken("sešit nemá žádný list");
        throw Exception("Soubor " + path.string() + " nemá list „" + sheetName + "“ (listy: " + JoinStrings(names, ", ") + ").");
    }
    TSheetParts parts;
    const std::string id = RelationId(chosen);
    const pugi::xml_document relations = file.Xml("xl/_rels/workbook.xml.rels");
    for (pugi::xml_node r = relations.document_element().first_child(); r; r = r.next_sibling()) {
        const std::string_view type = r.attribute("Type").value();
        if (id == r.attribute("Id").value()) parts.Sheet = PartOfTarget(r.attribute("Target").value());
        // Only the end of the type URI is compared, as its beginning differs between variants of
        // the format.
        if (type.size() >= 13 && type.substr(type.size() - 13) == "sharedStrings")
            parts.SharedStrings = PartOfTarget(r.attribute("Target").value());
    }
    if (parts.Sheet.empty()) throw file.Broken("list „" + std::string(chosen.attribute("name").value()) + "“ nemá svou část");
    if (parts.SharedStrings.empty() && file.Has("xl/sharedStrings.xml")) parts.SharedStrings = "xl/sharedStrings.xml";
    return parts;
}

// The 0-based column of a cell reference ("C7" gives 2), or -1 when it has no letters.
int ColumnOfReference(std::string_view reference) {
    int column = 0;
    size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        // Letters are digits of a base 26 number running from 1 to 26: "AA10" gives 1, then 1 * 26
        // + 1 = 27, returned as 26. Checking the limit at each letter also keeps a long run of
        // letters from overflowing.
        column = column * 26 + (reference[i] - 'A' + 1);
        if (column > kMaxColumns) return -1;
    }
    return i == 0 ? -1 : column - 1;
}

// A number as the table text form writes it, so "0.1" stays "0.1" and "1E2" reads "100".
std::string NumberText(std::string_view value) {
    double number = 0;
    if (TryParseDecimal(value, number)) return FloatToText(number);
    return std::string(value);
}

// The cell's "t" attribute decides how its value is read. Styles are not consulted, so a date
// stored as a number comes out as that number.
std::string CellText(const pugi::xml_node& cell, const std::vector<std::string>& shared) {
    const std::string_view type = cell.attribute("t").value();
    if (type == "inlineStr") {
        pugi::xml_node is = Child(cell, "is");
        return is ? ItemText(is) : std::string();
    }
    const pugi::xml_node v = Child(cell, "v");
    const std::string_view value = v ? v.text().get() : "";
    if (type == "s") {
        int64_t index = -1;
        // An index that does not parse or lies outside the table gives an empty cell; the import
        // goes on.
        if (!TryParseInteger(value, index) || index < 0 || index >= static_cast<int64_t>(shared.size())) return {};
        return shared[static_cast<size_t>(index)];
    }
    if (type == "str" || type == "e") return std::string(value);
    if (type == "b") return value == "1" ? "1" : "0";
    // Reached by cells with no type, with "n", or with a type not handled above; text that is no
    // number passes through unchanged.
    return NumberText(value);
}

}  // namespace

std::vector<std::string> XlsxSheetNames(const std::filesystem::path& path) {
    const TWorkbookFile file(path);
    const pugi::xml_document workbook = file.Xml("xl/workbook.xml");
    std::vector<std::string> names;
    for (pugi::xml_node sheet = Child(workbook.document_element(), "sheets").first_child(); sheet; sheet = sheet.next_sibling())
        if (LocalName(sheet) == "sheet") names.push_back(sheet.attribute("name").value());
    return names;
}

// Reads one sheet into a table, handing its rows to AddImportRow in file order with their sheet
// row numbers, so messages can point at the row the user sees.
TImportTable ReadXlsxTable(const std::filesystem::path& path, const std::string& sheetName) {
    const TWorkbookFile file(path);
    const TSheetParts parts = FindSheet(file, sheetName, path);
    const std::vector<std::string> shared = SharedStrings(file, parts.SharedStrings);
    const pugi::xml_document sheet = file.Xml(parts.Sheet);
    const pugi::xml_node data = Child(sheet.document_element(), "sheetData");
    TImportTable table;
    int lastRow = 0;
    for (pugi::xml_node row = data.first_child(); row; row = row.next_sibling()) {
        if (LocalName(row) != "row") continue;
        const int number = row.attribute("r").as_int(lastRow + 1);
        // Keeps row numbers strictly rising. Rows marked 1, 5, unmarked and 3 are numbered 1, 5, 6
        // and 7.
        lastRow = number > lastRow ? number : lastRow + 1;
        std::vector<std::string> cells;
        int next = 0;
        for (pugi::xml_node cell = row.first_child(); cell; cell = cell.next_sibling()) {
            if (LocalName(cell) != "c") continue;
            int column = ColumnOfReference(cell.attribute("r").value());
            // A cell without a usable reference follows the one before it: after C7 it goes to
            // column 3, counted from 0.
            if (column < 0) column = next;
            if (column >= kMaxColumns) continue;
            next = column + 1;
            // Cells missing from the file leave gaps, filled here with empty texts: a row with
            // only A1 and C1 becomes three cells. The vector only grows, so a cell out of order
            // still lands in its own column.
            if (static_cast<int>(cells.size()) <= column) cells.resize(static_cast<size_t>(column) + 1);
            cells[static_cast<size_t>(column)] = CellText(cell, shared);
        }
        AddImportRow(table, std::move(cells), lastRow);
    }
    // Only AddImportRow has touched the table, so empty Columns here means that no row supplied
    // the column names.
    if (table.Columns.empty()) throw Exception("Soubor " + path.string() + ": list neobsahuje řádek s názvy sloupců.");
    return table;
}

}  // namespace tulma
