#include "reports/printed/u_PageEngineFrame.h"

#include <QDir>
#include <QFileInfo>

#include "managers/u_ProgramFiles.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

namespace {

constexpr double kLogoWidthMm = 105.0 * 25.4 / 96.0;
constexpr double kLogoHeightMm = 70.0 * 25.4 / 96.0;

TPageFont Font(double sizePt, bool bold = false) {
    TPageFont font;
    font.SizePt = sizePt;
    font.Bold = bold;
    return font;
}

TReportLabel& AddLabel(TBand& band, const std::string& name, QRectF rect, const std::string& caption,
                       TPageFont font, TTextAlign align = TTextAlign::Left) {
    auto& label = band.Add<TReportLabel>(name, rect, caption);
    label.Font = font;
    label.Align = align;
    return label;
}

TBand& AddPageHeader(TBandReport& report, const TStandardFrameTexts& texts, double width) {
    const double line = LineHeightMm(Font(10, true));
    auto& header = report.AddBand(TBandKind::PageHeader, line + 2);
    header.Frame.Bottom = true;
    AddLabel(header, "lblReportName", QRectF(0, 1, width * 0.4, line), texts.ReportName, Font(10, true));
    if (texts.ShowToolCrib) {
        AddLabel(header, "lblToolCribCaption", QRectF(width * 0.4, 1, 16, line), "Výdejna:", Font(10));
        AddLabel(header, "lblToolCrib", QRectF(width * 0.4 + 16, 1, width * 0.4 - 16, line), texts.ToolCrib, Font(10));
    }
    if (!texts.StateDate.empty())
        AddLabel(header, "lblStateDate", QRectF(width * 0.8, 1, width * 0.2, line), texts.StateDate, Font(10),
                 TTextAlign::Right);
    return header;
}

TBand& AddTitle(TBandReport& report, const TStandardFrameTexts& texts, double width, TReportImage*& logo) {
    const double titleLine = LineHeightMm(Font(14, true));
    const double line = LineHeightMm(Font(10));
    const double left = kLogoWidthMm + 5;
    const double textHeight = titleLine + 1 + static_cast<double>(texts.Headings.size()) * line;
    auto& title = report.AddBand(TBandKind::Title, std::max(kLogoHeightMm, textHeight) + 4);
    title.Frame.Bottom = true;
    logo = &title.Add<TReportImage>("imgLogo", QRectF(0, 2, kLogoWidthMm, kLogoHeightMm));
    logo->Picture = LoadProgramLogo();
    AddLabel(title, "lblTitle", QRectF(left, 2, width - left, titleLine), texts.ReportName, Font(14, true));
    double y = 2 + titleLine + 1;
    int index = 0;
    for (const auto& [caption, value] : texts.Headings) {
        AddLabel(title, "lblHeading" + std::to_string(index), QRectF(left, y, 30, line), caption, Font(10));
        auto& valueLabel = AddLabel(title, "lblHeadingValue" + std::to_string(index),
                                    QRectF(left + 30, y, width - left - 30, line), value, Font(10));
        valueLabel.Stretch = true;
        y += line;
        ++index;
    }
    return title;
}

TBand& AddPageFooter(TBandReport& report, const TStandardFrameTexts& texts, double width, TReportLabel*& pageCount) {
    const double line = LineHeightMm(Font(8));
    const double small = LineHeightMm(Font(7));
    auto& footer = report.AddBand(TBandKind::PageFooter, 1 + line + small + 1);
    footer.Frame.Top = true;
    AddLabel(footer, "lblPage", QRectF(0, 1, 11, line), "Strana:", Font(8));
    auto& number = footer.Add<TPageNumberField>("sysPageNumber", QRectF(12, 1, 8, line));
    number.Font = Font(8);
    pageCount = &AddLabel(footer, "lblPageCount", QRectF(20, 1, 20, line), "", Font(8));
    AddLabel(footer, "lblProcessed", QRectF(width * 0.25, 1, width * 0.5, line), "Zpracováno: " + texts.ProcessedAt,
             Font(8), TTextAlign::Center);
    AddLabel(footer, "lblReportId", QRectF(width * 0.75, 1, width * 0.25, small), texts.ReportId, Font(7),
             TTextAlign::Right);
    AddLabel(footer, "lblSystem", QRectF(0, 1 + line, width * 0.5, small), "Tisková sestava systému TULMA", Font(7));
    return footer;
}

}  // namespace

TStandardFrame AddStandardFrame(TBandReport& report, const TStandardFrameTexts& texts) {
    const double width = report.PrintableWidthMm();
    TStandardFrame frame;
    frame.PageHeader = &AddPageHeader(report, texts, width);
    frame.Title = &AddTitle(report, texts, width, frame.Logo);
    frame.PageFooter = &AddPageFooter(report, texts, width, frame.PageCount);
    return frame;
}

void AddColumns(TBandReport& report, const std::vector<TColumnSpec>& columns) {
    const TPageFont captionFont = Font(8, true);
    const TPageFont bodyFont = Font(8);
    const double captionLine = LineHeightMm(captionFont);
    const double bodyLine = LineHeightMm(bodyFont);
    auto& header = report.AddBand(TBandKind::ColumnHeader, captionLine + 1.5);
    header.Frame.Bottom = true;
    auto& detail = report.AddBand(TBandKind::Detail, bodyLine + 0.8);
    double x = 0;
    for (const auto& column : columns) {
        AddLabel(header, "lbl" + column.FieldName, QRectF(x, 0.5, column.WidthMm, captionLine), column.Caption,
                 captionFont, column.Align);
        auto& field = detail.Add<TDataField>("fld" + column.FieldName, QRectF(x, 0.4, column.WidthMm, bodyLine),
                                             column.FieldName);
        field.Font = bodyFont;
        field.Align = column.Align;
        field.Stretch = column.Stretch;
        x += column.WidthMm + 1;
    }
}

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

std::string PageCountText(int pageCount) { return "/ " + std::to_string(pageCount); }

void ApplyPageCount(TBandReport& report, TReportLabel& label, bool count) {
    label.Caption.clear();
    if (count) label.Caption = PageCountText(report.CountPages());
}

void ApplyPageCount(TCompositeReport& report, const std::vector<TReportLabel*>& labels, bool count) {
    for (auto* label : labels) label->Caption.clear();
    if (!count) return;
    const std::string text = PageCountText(report.CountPages());
    for (auto* label : labels) label->Caption = text;
}

}  // namespace tulma
