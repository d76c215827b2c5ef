// The barcode symbols of the labels, drawn by zint: Code 128 for linear labels, QR as the option.
#pragma once

#include <QImage>
#include <string>

namespace tulma {

enum class TBarcodeKind { Code128 = 0, QrCode = 1 };

// The symbol of text, black on white, each module modulePx pixels wide, with its quiet zone and no human
// readable text (the label prints the text itself). Exception "Čárový kód nelze vytvořit: <reason>" when
// zint refuses the text.
QImage BarcodeImage(const std::string& text, TBarcodeKind kind, int modulePx = 4);

}  // namespace tulma
