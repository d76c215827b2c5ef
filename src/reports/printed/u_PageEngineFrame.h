// The page frame every single printed report shares (page header, title with the logo and heading lines,
// page footer with page numbers), column layouts built from a list of columns, the program's logo and the
// two-pass total page count.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "reports/printed/u_BandReport.h"

namespace tulma {

struct TStandardFrameTexts {
    std::string ReportName;
    std::string ReportId;              // printed small in the footer, such as "TUL-220-vyp"
    std::string ToolCrib;              // after "Výdejna:" in the page header; no label when empty
    bool ShowToolCrib = false;
    std::string StateDate;             // the date of the state in the page header; no label when empty
    // Heading lines of the title band, such as {"Filtr:", "..."}, {"Řazení podle:", "..."}.
    std::vector<std::pair<std::string, std::string>> Headings;
    std::string ProcessedAt;           // printed as "Zpracováno: " + the text
};

// The frame's bands and the elements reports fill later.
struct TStandardFrame {
    TBand* PageHeader = nullptr;
    TBand* Title = nullptr;
    TBand* PageFooter = nullptr;
    TReportImage* Logo = nullptr;
    TReportLabel* PageCount = nullptr;  // "lblPageCount"
};

// Adds the page header (line below), the title (line below) and the page footer (line above) with the
// texts given, in Liberation Sans: report name bold 10 pt in the header and 14 pt in the title, headings
// 10 pt, footer 8 pt with the identifier and "Tisková sestava systému TULMA" in 7 pt. The logo is the
// program's logo when it exists.
TStandardFrame AddStandardFrame(TBandReport& report, const TStandardFrameTexts& texts);

// One column of a tabular report: the caption of the column header and the data field of the detail band.
struct TColumnSpec {
    std::string Caption;
    std::string FieldName;
    double WidthMm = 20.0;
    TTextAlign Align = TTextAlign::Left;
    bool Stretch = false;  // grows downwards with word wrap
};

// Adds a column header (bold 8 pt captions, line below) and a detail band (8 pt data fields named
// "fld" + field name) with the columns side by side from the left margin, 1 mm apart.
void AddColumns(TBandReport& report, const std::vector<TColumnSpec>& columns);

// "bmp/logo.bmp" inside folder, or a null image when it does not exist or cannot be read.
QImage LoadLogoFrom(const std::string& folder);
// LoadLogoFrom the program file's folder.
QImage LoadProgramLogo();

// "/ " followed by the number of pages.
std::string PageCountText(int pageCount);

// Sets label to the total page count text of report when counting (one extra layout pass), else empties it.
void ApplyPageCount(TBandReport& report, TReportLabel& label, bool count);
// For a composite, every part's page-count label gets the total of the whole.
void ApplyPageCount(TCompositeReport& report, const std::vector<TReportLabel*>& labels, bool count);

}  // namespace tulma
