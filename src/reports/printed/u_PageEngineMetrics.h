// Text measurement for the page layout engine: every size is measured once on a fixed high-resolution
// device and given in millimetres, so the laid-out pages do not depend on the screen or the printer; text
// is painted with the measuring font scaled onto the device, so it takes exactly the measured width there.
#pragma once

#include <QFont>

class QPaintDevice;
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

// The font to paint text of font on device with a painter scaled by MeasureToDeviceScale: the measuring
// font's pixel size, whatever the device's resolution, so glyph advances are the measured ones.
QFont PaintFont(const TPageFont& font, const QPaintDevice* device);
// Pixels of the measuring device per millimetre.
double MeasurePxPerMm();
// The painter scale from measuring-device pixels to a device drawn at pxPerMm pixels per millimetre.
double MeasureToDeviceScale(double pxPerMm);

}  // namespace tulma
