// The page frame every printed report shares (page header, title with the logo and heading lines, page
// footer with "Strana: n / N", the time of processing and the report identifier) and the program's logo.
#pragma once

#include <QImage>
#include <string>
#include <utility>
#include <vector>

#include "reports/printed/u_BandReport.h"

namespace tulma {

// A caption and its value, printed side by side ("Výdejna:" "7 - Hlavní výdejna").
using TCaptionValue = std::pair<std::string, std::string>;

struct TStandardFrameTexts {
    std::string ReportName;                 // bold in the page header, 14 pt in the title
    std::string ReportId;                   // printed small in the footer, such as "TUL-220-vyp"
    std::vector<TCaptionValue> HeaderFields;  // after the name in the page header, such as {"Výdejna:", ...}
    std::string StateDate;                  // right-aligned in the page header; nothing when empty
    std::string TitleText;                  // the title's 14 pt line; the report name when empty
    std::vector<TCaptionValue> Headings;    // heading lines of the title band, such as {"Filtr:", "..."}
    std::string ProcessedAt;                // printed as "Zpracováno: " + the text
    bool WithLogo = true;                   // the logo in the title band
    bool WithPageHeader = true;             // the page header
    bool WithFooter = true;                 // the page footer (parts of a composite report have none)
    bool IdentifierInTitle = false;         // the identifier and "Tisková sestava systému TULMA" in the title
};

// The frame's bands and the elements reports fill later; a band the texts asked not to have is nullptr.
struct TStandardFrame {
    TBand* PageHeader = nullptr;
    TBand* Title = nullptr;
    TBand* PageFooter = nullptr;
    TReportImage* Logo = nullptr;
    TPageNumberField* PageNumber = nullptr;  // "Strana: n", with " / N" when its WithPageTotal is set
};

// Adds the page header (line below), the title (line below) and the page footer (line above, also on the
// last page) with the texts given, in Liberation Sans: report name bold 10 pt in the header and 14 pt bold
// in the title, header fields and headings 10 pt, footer 8 pt with the identifier and "Tisková sestava
// systému TULMA" in 7 pt. Each caption column is as wide as its widest caption, so no caption runs into its
// value. The logo (105 × 70 px) is the program's logo when it exists.
TStandardFrame AddStandardFrame(TBandReport& report, const TStandardFrameTexts& texts);

// Adds lines of captions and values (10 pt) to band from top, the captions in one column as wide as the
// widest caption, the values wrapping; answers the bottom of the last line. The labels are named names + n
// and names + "Value" + n for the n-th line.
double AddCaptionValueLines(TBand& band, const std::vector<TCaptionValue>& lines, double left, double top,
                            double width, const std::string& names);

// Sets whether the footer's page number ends in " / N" (the total, known once every page is laid out).
void ShowPageTotal(const TStandardFrame& frame, bool show);

// "bmp/logo.bmp" inside folder, or a null image when it does not exist or cannot be read.
QImage LoadLogoFrom(const std::string& folder);
// LoadLogoFrom the program file's folder.
QImage LoadProgramLogo();

}  // namespace tulma
