// Saving a page store to files: PDF of the pages, and the exports a reader of a report expects — the
// detail rows as CSV or an HTML table, and the pages as plain text.
#pragma once

#include <string>
#include <vector>

#include "reports/printed/u_PageStore.h"

namespace tulma {

enum class TExportFormat { Pdf, Csv, Html, Text };

struct TExportFormatInfo {
    TExportFormat Format;
    std::string FilterName;  // the save dialog's filter entry, such as "Dokument PDF (*.pdf)"
    std::string Extension;   // without the dot
};

// Every format in the order the save dialog offers them; PDF first.
const std::vector<TExportFormatInfo>& ExportFormats();

// The detail rows of every band report in store as comma-separated values (UTF-8 with a byte-order
// mark): a caption line, then one line per row; the tables of a composite follow each other after an
// empty line. Fields holding ",", '"' or a line break are quoted with doubled quotes.
std::string CsvText(const TPageStore& store);
// The same rows as an HTML document: the title, then one table per band report, every text escaped.
std::string HtmlText(const TPageStore& store);
// The pages as plain text: each page's texts placed on lines by their position, pages separated by a
// form feed.
std::string PlainText(const TPageStore& store);

// Writes store to path in format. Exception "Soubor '<path>' nelze zapsat." when it cannot be written.
void SaveStoreAs(const TPageStore& store, const std::string& path, TExportFormat format);

}  // namespace tulma
