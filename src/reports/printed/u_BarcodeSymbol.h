// The barcode symbols of the labels, drawn by zint: Code 128 for linear labels, QR as the option; given as
// the symbol's bars, so a page draws them as filled shapes that stay sharp at any resolution.
#pragma once

#include <QRectF>
#include <QSizeF>
#include <string>
#include <vector>

namespace tulma {

enum class TBarcodeKind { Code128 = 0, QrCode = 1 };

// A symbol as zint lays it out: its size with the quiet zone, and its dark bars (or module runs), in the
// symbol's own units from its top left corner.
struct TBarcodeBars {
    QSizeF Size;
    std::vector<QRectF> Bars;
};

// The symbol of text with its quiet zone and no human readable text (the label prints the text itself).
// Exception "Čárový kód nelze vytvořit: <reason>" when zint refuses the text.
TBarcodeBars BarcodeBars(const std::string& text, TBarcodeKind kind);

// The bars of symbol stretched into box (millimetres on the paper): every module keeps one width across
// and one height down, so the bars stay readable.
std::vector<QRectF> BarsInBox(const TBarcodeBars& symbol, const QRectF& box);

}  // namespace tulma
