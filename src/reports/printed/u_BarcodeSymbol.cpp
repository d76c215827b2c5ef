/*
 * Renders a text as a QR code or Code 128 image through zint: the symbol is configured, encoded
 * into zint's own bitmap, then copied into a QImage that no longer depends on it.
 */
#include "reports/printed/u_BarcodeSymbol.h"

#include <zint.h>

#include <algorithm>
#include <memory>

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {

// Lets unique_ptr release the symbol on every exit, including the throws.
struct TSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

QImage BarcodeImage(const std::string& text, TBarcodeKind kind, int modulePx) {
    std::unique_ptr<zint_symbol, TSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw Exception("Čárový kód nelze vytvořit: nedostatek paměti.");
    const bool qr = kind == TBarcodeKind::QrCode;
    symbol->symbology = qr ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->show_hrt = 0;
    // In zint's raster output one module is two pixels at scale 1.
    symbol->scale = static_cast<float>(modulePx > 0 ? modulePx : 1) / 2.0f;
    // Quiet zones, counted in modules.
    symbol->whitespace_width = qr ? 4 : 10;
    symbol->whitespace_height = qr ? 4 : 0;
    if (!qr) symbol->height = 30.0f;
    const int error = ZBarcode_Encode_and_Buffer(symbol.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                                 static_cast<int>(text.size()), 0);
    // Codes below ZINT_ERROR are warnings and still produce an image.
    if (error >= ZINT_ERROR || symbol->bitmap == nullptr)
        throw Exception(std::string("Čárový kód nelze vytvořit: ") + symbol->errtxt);
    const int width = symbol->bitmap_width, height = symbol->bitmap_height;
    QImage image(width, height, QImage::Format_RGB888);
    // Copied row by row because QImage pads scan lines to four bytes: 5 pixels take 15 bytes in
    // zint's bitmap but 16 in the image.
    for (int y = 0; y < height; ++y)
        std::copy_n(symbol->bitmap + static_cast<size_t>(y) * width * 3, static_cast<size_t>(width) * 3, image.scanLine(y));
    return image;
}

}  // namespace tulma
