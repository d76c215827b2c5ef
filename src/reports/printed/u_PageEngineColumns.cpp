/*
 * Turns lists of column descriptions into the elements of a report's header and detail bands.
 * Captions and detail elements are placed by the same walk from left to right, so they line up
 * only when both bands get the same columns with the same widths. Widths are taken as given; a
 * caller who wants the line to fill the paper runs FitColumns first and passes its result on. Each
 * line builder returns its bottom edge, which becomes the next line's top and finally sets the
 * band's height.
 */
#include "reports/printed/u_PageEngineColumns.h"

#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

namespace {

// The total padding above and below the lines, not the lower part alone: captions start at 0.5 mm,
// which leaves 1.0 mm beneath them. The row padding splits the same way into 0.4 and 0.4 mm.
constexpr double kCaptionPaddingMm = 1.5;
constexpr double kRowPaddingMm = 0.8;
constexpr double kTickBoxMm = 3.5;

// Creates the element that suits the column's kind within the cell rect. Align, Stretch and Bold
// affect only the two text kinds; icons and tick boxes sit at the cell's top left corner.
void AddDetailElement(TBand& band, const TColumnLayout& column, QRectF rect) {
    switch (column.Kind) {
        case TColumnKind::Field: {
            auto& field = band.Add<TDataField>(column.ElementName(), rect, column.FieldName);
            field.Font = TPageFont(ColumnFont().SizePt, column.Bold);
            field.Align = column.Align;
            field.Stretch = column.Stretch;
            return;
        }
        case TColumnKind::Computed: {
            // The caption starts empty, so the column prints nothing until something sets it.
            auto& label = band.Add<TReportLabel>(column.Name, rect, "");
            label.Font = TPageFont(ColumnFont().SizePt, column.Bold);
            label.Align = column.Align;
            label.Stretch = column.Stretch;
            return;
        }
        case TColumnKind::Icon: {
            const double side = std::min(rect.width(), rect.height());
            auto& icon = band.Add<TReportImage>(column.Name, QRectF(rect.left(), rect.top(), side, side));
            icon.KeepAspect = true;
            return;
        }
        case TColumnKind::TickBox: {
            // The box never exceeds the cell, so a narrow column or a low line makes it smaller
            // than kTickBoxMm.
            const double side = std::min({rect.width(), rect.height(), kTickBoxMm});
            band.Add<TReportFrame>(column.Name, QRectF(rect.left(), rect.top(), side, side));
            return;
        }
    }
}

}  // namespace

TColumnLayout FieldColumn(std::string caption, std::string fieldName, double widthMm, TTextAlign align, bool stretch) {
    TColumnLayout column;
    column.Caption = std::move(caption);
    column.FieldName = std::move(fieldName);
    column.WidthMm = widthMm;
    column.Align = align;
    column.Stretch = stretch;
    return column;
}

// FieldName stays empty here, so passing TColumnKind::Field would give an element called just
// "fld" bound to no field name.
TColumnLayout ElementColumn(std::string caption, TColumnKind kind, std::string name, double widthMm, TTextAlign align) {
    TColumnLayout column;
    column.Caption = std::move(caption);
    column.Kind = kind;
    column.Name = std::move(name);
    column.WidthMm = widthMm;
    column.Align = align;
    return column;
}

TPageFont ColumnFont() { return TPageFont(8); }
TPageFont ColumnCaptionFont() { return TPageFont(8, true); }

double AddCaptionLine(TBand& band, const std::vector<TColumnLayout>& columns, double top, double left) {
    const TPageFont font = ColumnCaptionFont();
    const double line = LineHeightMm(font);
    double x = left;
    for (const auto& column : columns) {
        auto& label = band.Add<TReportLabel>("lbl" + column.ElementName(), QRectF(x, top, column.WidthMm, line),
                                             column.Caption);
        label.Font = font;
        label.Align = column.Align;
        // Widths of 20 and 30 mm from left 0 put the columns at 0 and 21 mm. AddDetailLine must
        // advance by the same amount, or captions drift away from their data.
        x += column.WidthMm + kColumnGapMm;
    }
    return top + line;
}

double AddDetailLine(TBand& band, const std::vector<TColumnLayout>& columns, double top, double left) {
    const double line = LineHeightMm(ColumnFont());
    double x = left;
    for (const auto& column : columns) {
        AddDetailElement(band, column, QRectF(x, top, column.WidthMm, line));
        x += column.WidthMm + kColumnGapMm;
    }
    // The bottom counts one text line only. A Stretch column that wraps grows past it at print
    // time, when its element reports its own height.
    return top + line;
}

TBand& AddColumnHeader(TBandReport& report, const std::vector<std::vector<TColumnLayout>>& lines) {
    // The band starts with height 0 because its height is known only once the lines are placed.
    auto& header = report.AddBand(TBandKind::ColumnHeader, 0);
    double y = 0.5;
    for (const auto& line : lines) y = AddCaptionLine(header, line, y);
    header.Height = y + kCaptionPaddingMm - 0.5;
    header.Frame.Bottom = true;
    return header;
}

TBand& AddDetail(TBandReport& report, const std::vector<std::vector<TColumnLayout>>& lines) {
    auto& detail = report.AddBand(TBandKind::Detail, 0);
    double y = 0.4;
    for (const auto& line : lines) y = AddDetailLine(detail, line, y);
    detail.Height = y + kRowPaddingMm - 0.4;
    return detail;
}

void AddColumns(TBandReport& report, const std::vector<TColumnLayout>& columns) {
    AddColumnHeader(report, {columns});
    AddDetail(report, {columns});
}

std::vector<TColumnLayout> FitColumns(std::vector<TColumnLayout> columns, double widthMm) {
    // Besides having nothing to scale, an empty list would make size() - 1 below wrap round to a
    // huge unsigned number.
    if (columns.empty()) return columns;
    double total = 0.0;
    for (const auto& column : columns) total += column.WidthMm;
    const double available = widthMm - kColumnGapMm * static_cast<double>(columns.size() - 1);
    // Without positive widths or room beyond the gaps there is no usable factor, so the columns
    // come back unchanged.
    if (total <= 0.0 || available <= 0.0) return columns;
    // Gaps keep their size and only the widths scale, up or down. Widths 20, 30 and 50 in 190 mm
    // have 188 mm available, so the factor 1.88 gives 37.6, 56.4 and 94 mm.
    const double factor = available / total;
    for (auto& column : columns) column.WidthMm *= factor;
    return columns;
}

}  // namespace tulma
