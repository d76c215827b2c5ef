/*
 * Builds the bands that printed reports share and fills them with labels. AddStandardFrame reads
 * the printable width once and passes it to one helper per band; each helper measures its fonts
 * first, derives the band's height from the line heights, then places labels at millimetre offsets
 * inside the band. The returned TStandardFrame holds plain pointers to elements created through
 * the report and its bands, so a caller can adjust them afterwards, as ShowPageTotal does. The
 * logo is read from disk while the title is being built.
 */
#include "reports/printed/u_PageEngineFrame.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

#include "managers/u_ProgramFiles.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

namespace {

// The logo's 105 × 70 pixels at 96 per inch: 105 * 25.4 / 96 is about 27.8 mm, and the height
// comes to about 18.5 mm.
constexpr double kLogoWidthMm = 105.0 * 25.4 / 96.0;
constexpr double kLogoHeightMm = 70.0 * 25.4 / 96.0;
// Space between a caption and its value.
constexpr double kCaptionGapMm = 1.5;

TReportLabel& AddLabel(TBand& band, const std::string& name, QRectF rect, const std::string& caption,
                       TPageFont font, TTextAlign align = TTextAlign::Left) {
    auto& label = band.Add<TReportLabel>(name, rect, caption);
    label.Font = font;
    label.Align = align;
    return label;
}

// The width of the widest caption of pairs in font, plus the gap before the values.
double CaptionColumnWidth(const std::vector<TCaptionValue>& pairs, const TPageFont& font) {
    double widest = 0.0;
    for (const auto& pair : pairs) widest = std::max(widest, TextWidthMm(font, pair.first));
    return widest + kCaptionGapMm;
}

TBand& AddPageHeader(TBandReport& report, const TStandardFrameTexts& texts, double width) {
    const TPageFont bold(10, true);
    const TPageFont plain(10);
    const double line = LineHeightMm(bold);
    // Leaves 1 mm above and below the line; the bold font's line height serves the plain labels
    // too, so they all share one rectangle height.
    auto& header = report.AddBand(TBandKind::PageHeader, line + 2);
    header.Frame.Bottom = true;
    const double dateWidth = texts.StateDate.empty() ? 0.0 : TextWidthMm(plain, texts.StateDate) + 2;
    // The date's width is set aside first, so the label of a long report name ends where the date
    // begins.
    const double nameWidth = std::min(TextWidthMm(bold, texts.ReportName) + 6, width - dateWidth);
    AddLabel(header, "lblReportName", QRectF(0, 1, nameWidth, line), texts.ReportName, bold);
    double x = nameWidth;
    const size_t count = texts.HeaderFields.size();
    for (size_t i = 0; i < count; ++i) {
        const auto& [caption, value] = texts.HeaderFields[i];
        const double captionWidth = TextWidthMm(plain, caption) + kCaptionGapMm;
        // Every field but the last takes what its value needs; the last one the rest of the line.
        const double rest = width - dateWidth - x - captionWidth;
        // With a 190 mm width, a 30 mm date and a 60 mm name, a first field with a 20 mm caption
        // has a rest of 80; its 25 mm value takes 31, so x moves to 111. A second, last field with
        // a 15 mm caption gets the remaining 34.
        const double valueWidth = i + 1 == count ? rest : std::min(rest, TextWidthMm(plain, value) + 6);
        const std::string index = i == 0 ? std::string() : std::to_string(i);
        AddLabel(header, "lblHeaderCaption" + index, QRectF(x, 1, captionWidth, line), caption, plain);
        // rest turns negative once the line is used up; the value then gets zero width, and x does
        // not move backwards.
        AddLabel(header, "lblHeaderValue" + index, QRectF(x + captionWidth, 1, std::max(0.0, valueWidth), line), value,
                 plain);
        x += captionWidth + std::max(0.0, valueWidth);
    }
    if (!texts.StateDate.empty())
        AddLabel(header, "lblStateDate", QRectF(width - dateWidth, 1, dateWidth, line), texts.StateDate, plain,
                 TTextAlign::Right);
    return header;
}

// logo is set only when texts.WithLogo holds; otherwise it keeps the caller's value, which is
// nullptr in AddStandardFrame.
TBand& AddTitle(TBandReport& report, const TStandardFrameTexts& texts, double width, TReportImage*& logo) {
    const TPageFont titleFont(14, true);
    const TPageFont plain(10);
    const double titleLine = LineHeightMm(titleFont);
    const double line = LineHeightMm(plain);
    const double left = texts.WithLogo ? kLogoWidthMm + 5 : 0.0;
    const double textHeight = titleLine + 1 + static_cast<double>(texts.Headings.size()) * line;
    const double logoHeight = texts.WithLogo ? kLogoHeightMm : 0.0;
    // Logo and text both start 2 mm down, so the extra 4 leaves 2 mm below the taller of them.
    auto& title = report.AddBand(TBandKind::Title, std::max(logoHeight, textHeight) + 4);
    title.Frame.Bottom = true;
    if (texts.WithLogo) {
        logo = &title.Add<TReportImage>("imgLogo", QRectF(0, 2, kLogoWidthMm, kLogoHeightMm));
        logo->Picture = LoadProgramLogo();
    }
    const std::string& titleText = texts.TitleText.empty() ? texts.ReportName : texts.TitleText;
    AddLabel(title, "lblTitle", QRectF(left, 2, width - left, titleLine), titleText, titleFont);
    AddCaptionValueLines(title, texts.Headings, left, 2 + titleLine + 1, width - left, "lblHeading");
    if (texts.IdentifierInTitle) {
        const TPageFont small(7);
        const double smallLine = LineHeightMm(small);
        AddLabel(title, "lblReportId", QRectF(width * 0.6, 2, width * 0.4, smallLine), texts.ReportId, small,
                 TTextAlign::Right);
        AddLabel(title, "lblSystem", QRectF(width * 0.6, 2 + smallLine, width * 0.4, smallLine),
                 "Tisková sestava systému TULMA", small, TTextAlign::Right);
    }
    return title;
}

TBand& AddPageFooter(TBandReport& report, const TStandardFrameTexts& texts, double width, TPageNumberField*& pageNumber) {
    const TPageFont plain(8);
    const TPageFont small(7);
    const double line = LineHeightMm(plain);
    const double smallLine = LineHeightMm(small);
    // Two text lines with 1 mm above and below; the first is split into 25, 50 and 25 percent of
    // the width, the second holds the system name.
    auto& footer = report.AddBand(TBandKind::PageFooter, 1 + line + smallLine + 1);
    footer.Frame.Top = true;
    pageNumber = &footer.Add<TPageNumberField>("sysPageNumber", QRectF(0, 1, width * 0.25, line));
    pageNumber->Prefix = "Strana: ";
    pageNumber->Font = plain;
    AddLabel(footer, "lblProcessed", QRectF(width * 0.25, 1, width * 0.5, line), "Zpracováno: " + texts.ProcessedAt,
             plain, TTextAlign::Center);
    AddLabel(footer, "lblReportId", QRectF(width * 0.75, 1, width * 0.25, smallLine), texts.ReportId, small,
             TTextAlign::Right);
    AddLabel(footer, "lblSystem", QRectF(0, 1 + line, width * 0.5, smallLine), "Tisková sestava systému TULMA", small);
    return footer;
}

}  // namespace

double AddCaptionValueLines(TBand& band, const std::vector<TCaptionValue>& lines, double left, double top,
                            double width, const std::string& names) {
    const TPageFont plain(10);
    const double line = LineHeightMm(plain);
    const double captionWidth = CaptionColumnWidth(lines, plain);
    double y = top;
    int index = 0;
    for (const auto& [caption, value] : lines) {
        const std::string n = std::to_string(index);
        AddLabel(band, names + n, QRectF(left, y, captionWidth, line),
                 caption, plain);
        auto& valueLabel = AddLabel(band, names + "Value" + n,
                                    QRectF(left + captionWidth, y, width - captionWidth, line), value, plain);
        valueLabel.Stretch = true;
        // Advances by one unstretched line, so the result leaves out any growth of a wrapped
        // value: three pairs from top 10 with 4 mm lines give 22, and an empty list gives top.
        y += line;
        ++index;
    }
    return y;
}

TStandardFrame AddStandardFrame(TBandReport& report, const TStandardFrameTexts& texts) {
    const double width = report.PrintableWidthMm();
    TStandardFrame frame;
    if (texts.WithPageHeader) frame.PageHeader = &AddPageHeader(report, texts, width);
    frame.Title = &AddTitle(report, texts, width, frame.Logo);
    if (texts.WithFooter) frame.PageFooter = &AddPageFooter(report, texts, width, frame.PageNumber);
    return frame;
}

// Does nothing for a frame built with WithFooter false, whose PageNumber stays nullptr.
void ShowPageTotal(const TStandardFrame& frame, bool show) {
    if (frame.PageNumber != nullptr) frame.PageNumber->WithPageTotal = show;
}

// Strips the file name and its bmp folder because LoadLogoFrom appends bmp/logo.bmp itself:
// /x/bmp/logo.bmp becomes /x.
QImage LoadProgramLogo() {
    // The folder that holds "bmp/logo.bmp": beside the program, or the share folder of an installed one.
    return LoadLogoFrom(FindProgramFile("bmp/logo.bmp").parent_path().parent_path().string());
}

QImage LoadLogoFrom(const std::string& folder) {
    const QString path = QDir(QString::fromStdString(folder)).filePath(QStringLiteral("bmp/logo.bmp"));
    if (!QFileInfo::exists(path)) return {};
    QImage logo;
    if (!logo.load(path)) return {};
    return logo;
}

}  // namespace tulma
