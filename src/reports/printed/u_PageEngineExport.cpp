/*
 * Writes a finished report as PDF, CSV, HTML or plain text. CSV and HTML are built from the
 * store's detail tables and so carry no page layout, while plain text is rebuilt from the
 * positions of the text items on each page, and PDF is left to WritePdf. The three text formats
 * are composed in memory as UTF-8 before WriteFile opens the target, so a failure while composing
 * leaves an existing file untouched.
 */
#include "reports/printed/u_PageEngineExport.h"

#include <QString>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "foundation/u_Exceptions.h"
#include "reports/printed/u_PageEnginePainter.h"

namespace tulma {

namespace {

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" pipe becomes "5"" pipe".
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char ch : text) {
        if (ch == '"') quoted += '"';
        quoted += ch;
    }
    return quoted + "\"";
}

std::string CsvLine(const std::vector<std::string>& fields) {
    std::string line;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i > 0) line += ',';
        line += CsvField(fields[i]);
    }
    return line + "\r\n";
}

std::string Html(const std::string& text) { return QString::fromStdString(text).toHtmlEscaped().toStdString(); }

// Counts UTF-16 units rather than bytes, so that an accented letter such as č, two bytes in UTF-8,
// takes one column.
int CodePoints(const std::string& text) { return QString::fromStdString(text).size(); }

// Plain-text columns are 2 mm wide, about the width of a 10 pt character.
constexpr double kTextColumnMm = 2.0;

std::string PageAsText(const TPageStore& store, int pageIndex) {
    // Items whose tops round to the same half millimetre share a line: 10.1 and 10.2 mm both give
    // key 20, while 10.3 mm gives 21. The map's ascending keys put the lines in order from top to
    // bottom.
    std::map<int, std::vector<const TPageItem*>> lines;  // by top position in half millimetres
    for (const auto* item : store.TextItems(pageIndex))
        if (!item->Text.empty()) lines[static_cast<int>(std::lround(item->Rect.top() * 2))].push_back(item);
    std::string text;
    for (auto& [top, items] : lines) {
        // The placement below only moves to the right, so items must come in order of their left
        // edges.
        std::sort(items.begin(), items.end(),
                  [](const auto* a, const auto* b) { return a->Rect.left() < b->Rect.left(); });
        std::string line;
        int length = 0;
        for (const auto* item : items) {
            const int width = CodePoints(item->Text);
            int column = static_cast<int>(std::lround(item->Rect.left() / kTextColumnMm));
            if (item->Align == TTextAlign::Right)
                column = static_cast<int>(std::lround(item->Rect.right() / kTextColumnMm)) - width;
            else if (item->Align == TTextAlign::Center)
                column = static_cast<int>(std::lround(item->Rect.center().x() / kTextColumnMm)) - width / 2;
            // Keeps at least one space after the previous text, and keeps the first item from
            // starting left of column 0. If the text so far ends at column 12 and the item wants
            // column 10, it goes to 13. This also keeps column - length from going negative before
            // the cast to size_t.
            column = std::max(column, length == 0 ? 0 : length + 1);
            line.append(static_cast<size_t>(column - length), ' ');
            line += item->Text;
            // Tracked in columns, because line.size() would count bytes and push text after
            // accented letters out of place.
            length = column + width;
        }
        text += line + "\n";
    }
    return text;
}

void WriteFile(const std::string& path, const std::string& content) {
    // Binary mode keeps the line ends as composed; in text mode Windows would turn the "\r\n" of
    // CSV into "\r\r\n".
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw Exception("Soubor '" + path + "' nelze zapsat.");
    out << content;
    // Closing flushes the buffer, so an error such as a full disk may show only now; hence the
    // second check.
    out.close();
    if (!out) throw Exception("Soubor '" + path + "' nelze zapsat.");
}

}  // namespace

// The list is built once and lives until the program ends, so callers may keep the reference. A
// new format needs an entry here and a case in SaveStoreAs.
const std::vector<TExportFormatInfo>& ExportFormats() {
    static const std::vector<TExportFormatInfo> formats = {
        {TExportFormat::Pdf, "Dokument PDF (*.pdf)", "pdf"},
        {TExportFormat::Csv, "Hodnoty oddělené čárkou (*.csv)", "csv"},
        {TExportFormat::Html, "Stránka HTML (*.html)", "html"},
        {TExportFormat::Text, "Prostý text (*.txt)", "txt"},
    };
    return formats;
}

std::string CsvText(const TPageStore& store) {
    // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding and show
    // accented letters correctly.
    std::string text = "\xEF\xBB\xBF";
    bool first = true;
    for (const auto& table : store.DetailTables()) {
        // A blank line separates tables, since each may have different columns. There is none
        // before the first or after the last.
        if (!first) text += "\r\n";
        first = false;
        text += CsvLine(table.Captions);
        for (const auto& row : table.Rows) text += CsvLine(row);
    }
    return text;
}

std::string HtmlText(const TPageStore& store) {
    std::string html = "<!DOCTYPE html>\n<html lang=\"cs\">\n<head>\n<meta charset=\"utf-8\">\n<title>" + Html(store.Title) +
                       "</title>\n</head>\n<body>\n<h1>" + Html(store.Title) + "</h1>\n";
    for (const auto& table : store.DetailTables()) {
        // A table that is untitled or named like the report gets no heading, as the h1 already
        // shows that title.
        if (!table.Title.empty() && table.Title != store.Title) html += "<h2>" + Html(table.Title) + "</h2>\n";
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n<tr>";
        for (const auto& caption : table.Captions) html += "<th>" + Html(caption) + "</th>";
        html += "</tr>\n";
        for (const auto& row : table.Rows) {
            html += "<tr>";
            for (const auto& cell : row) html += "<td>" + Html(cell) + "</td>";
            html += "</tr>\n";
        }
        html += "</table>\n";
    }
    return html + "</body>\n</html>\n";
}

std::string PlainText(const TPageStore& store) {
    std::string text;
    for (int page = 0; page < store.PageCount(); ++page) {
        // The form feed stands between pages only, so a store with one page contains none of these
        // separators.
        if (page > 0) text += "\f";
        text += PageAsText(store, page);
    }
    return text;
}

void SaveStoreAs(const TPageStore& store, const std::string& path, TExportFormat format) {
    switch (format) {
        case TExportFormat::Pdf: WritePdf(store, path); return;
        case TExportFormat::Csv: WriteFile(path, CsvText(store)); return;
        case TExportFormat::Html: WriteFile(path, HtmlText(store)); return;
        case TExportFormat::Text: WriteFile(path, PlainText(store)); return;
    }
}

}  // namespace tulma
