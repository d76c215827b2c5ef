// Text measurement for the page layout engine: every size is measured once on a fixed high-resolution
// device and given in millimetres, so the laid-out pages do not depend on the screen or the printer; text
// is painted as the measuring font's glyphs scaled onto the device, so it takes exactly the measured width there.
#pragma once

#include <QFont>
#include <QRawFont>

#include <string>
#include <vector>

#include "reports/printed/u_PageStore.h"

namespace tulma {

// The engine's font as a QFont sized in points, without hinting, so glyph widths scale linearly.
QFont ToQFont(const TPageFont& font);

// The height of one line of text in the font, in millimetres.
double LineHeightMm(const TPageFont& font);

// The distance from the top of a line to its baseline in the font, in millimetres.
double AscentMm(const TPageFont& font);

// The advance width of text in the font, in millimetres.
double TextWidthMm(const TPageFont& font, const std::string& text);

// text broken into lines no wider than widthMm, at word boundaries where possible (a word longer than
// the width is broken inside); explicit line breaks are kept. An empty text gives one empty line.
std::vector<std::string> WrapText(const std::string& text, const TPageFont& font, double widthMm);

// A text set into a box: its lines and the font they are set in.
struct TFittedText {
    TPageFont Font;
    std::vector<std::string> Lines;
};

// The smallest share of its size a font is made to fit a box; below it text wraps instead.
constexpr double kSmallestFontShare = 0.75;

// text set into a box widthMm wide so that no line is wider than the box (nothing is clipped):
// 1. one line in font when it fits;
// 2. unless wrap is asked for, one line in font made smaller (not below kSmallestFontShare of its size)
//    when that fits;
// 3. otherwise lines broken at word boundaries (explicit breaks kept), in the largest font down to that
//    size in which the widest word fits; a word wider still is broken inside.
TFittedText FitText(const std::string& text, const TPageFont& font, double widthMm, bool wrap);

// The measuring font of font as a raw font at the measuring device's pixel size: its glyph advances, in
// measuring pixels, add up to the widths TextWidthMm gives, so glyphs placed by them stand where text
// painted with PaintFont would.
const QRawFont& MeasureRawFont(const TPageFont& font);
// Pixels of the measuring device per millimetre.
double MeasurePxPerMm();
// The painter scale from measuring-device pixels to a device drawn at pxPerMm pixels per millimetre.
double MeasureToDeviceScale(double pxPerMm);

}  // namespace tulma
