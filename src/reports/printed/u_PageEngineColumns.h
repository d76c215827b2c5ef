// The column builder of tabular reports: a line of columns laid out left to right, turned into a line of
// bold captions in the column header and a line of data elements in the detail band. Header and detail are
// built separately, line by line, so a report may give either several lines without placing labels by hand.
#pragma once

#include <string>
#include <vector>

#include "reports/printed/u_BandReport.h"

namespace tulma {

// What a column shows in the detail band.
enum class TColumnKind {
    Field,     // the data field FieldName, element "fld" + FieldName
    Computed,  // a label named Name whose caption a band event sets per record
    Icon,      // an image named Name (a picture a band event shows or hides)
    TickBox,   // an empty square named Name, for ticking by hand
};

// One column of a line: its caption, what it shows, its width and how its text sits.
struct TColumnLayout {
    std::string Caption;
    std::string FieldName;  // Field columns
    double WidthMm = 20.0;
    TTextAlign Align = TTextAlign::Left;
    bool Stretch = false;   // grows downwards with word wrap
    TColumnKind Kind = TColumnKind::Field;
    std::string Name{};     // Computed, Icon and TickBox columns
    bool Bold = false;

    // The name of the column's element in the detail band.
    std::string ElementName() const { return Kind == TColumnKind::Field ? "fld" + FieldName : Name; }
};

// A Field column.
TColumnLayout FieldColumn(std::string caption, std::string fieldName, double widthMm,
                          TTextAlign align = TTextAlign::Left, bool stretch = false);
// A column of another kind whose element is named name.
TColumnLayout ElementColumn(std::string caption, TColumnKind kind, std::string name, double widthMm,
                            TTextAlign align = TTextAlign::Left);

// The space between two neighbouring columns.
constexpr double kColumnGapMm = 1.0;
// The body font of columns (8 pt) and their caption font (8 pt bold).
TPageFont ColumnFont();
TPageFont ColumnCaptionFont();

// Adds one line of captions (labels "lbl" + the element name, bold 8 pt) at top millimetres in band, the
// columns side by side from left; returns the line's bottom.
double AddCaptionLine(TBand& band, const std::vector<TColumnLayout>& columns, double top, double left = 0.0);
// Adds one line of the columns' detail elements (8 pt) at top millimetres in band; returns its bottom.
double AddDetailLine(TBand& band, const std::vector<TColumnLayout>& columns, double top, double left = 0.0);

// The column header band (captions, a line below) with one caption line per entry of lines.
TBand& AddColumnHeader(TBandReport& report, const std::vector<std::vector<TColumnLayout>>& lines);
// The detail band with one line of elements per entry of lines.
TBand& AddDetail(TBandReport& report, const std::vector<std::vector<TColumnLayout>>& lines);
// Both for a single line of columns.
void AddColumns(TBandReport& report, const std::vector<TColumnLayout>& columns);

// Stretches the widths of columns proportionally so that the line fills widthMm, gaps included.
std::vector<TColumnLayout> FitColumns(std::vector<TColumnLayout> columns, double widthMm);

}  // namespace tulma
