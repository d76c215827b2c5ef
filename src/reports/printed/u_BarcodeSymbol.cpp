/*
 * Turns a text into a barcode made of plain rectangles and scales them onto paper. BarcodeBars()
 * has zint encode the text into its vector form and copies the foreground rectangles out, so the
 * result no longer depends on the zint symbol. BarsInBox() then maps them from the symbol's units
 * into a box.
 */
#include "reports/printed/u_BarcodeSymbol.h"

#include <zint.h>

#include <memory>

#include "foundation/u_Exceptions.h"

namespace tulma {

namespace {

struct TSymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};

}  // namespace

TBarcodeBars BarcodeBars(const std::string& text, TBarcodeKind kind) {
    std::unique_ptr<zint_symbol, TSymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) throw Exception("Čárový kód nelze vytvořit: nedostatek paměti.");
    const bool qr = kind == TBarcodeKind::QrCode;
    symbol->symbology = qr ? BARCODE_QRCODE : BARCODE_CODE128;
    symbol->show_hrt = 0;
    symbol->whitespace_width = qr ? 4 : 10;
    symbol->whitespace_height = qr ? 4 : 0;
    if (!qr) symbol->height = 30.0f;
    const int error = ZBarcode_Encode_and_Buffer_Vector(
        symbol.get(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()), 0);
    // Codes below ZINT_ERROR are warnings, and the symbol is still used. The message is copied
    // into the exception before unwinding deletes the symbol that holds errtxt.
    if (error >= ZINT_ERROR || symbol->vector == nullptr)
        throw Exception(std::string("Čárový kód nelze vytvořit: ") + symbol->errtxt);
    TBarcodeBars bars;
    bars.Size = QSizeF(symbol->vector->width, symbol->vector->height);
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect != nullptr; rect = rect->next)
        // Foreground only: a coloured or white rectangle would be drawn black here.
        if (rect->colour == -1) bars.Bars.emplace_back(rect->x, rect->y, rect->width, rect->height);
    return bars;
}

std::vector<QRectF> BarsInBox(const TBarcodeBars& symbol, const QRectF& box) {
    std::vector<QRectF> placed;
    // An empty size would make the scales divide by zero. For a symbol 100 units wide in a 50 mm
    // box, a bar at 10 lands 5 mm from the box's left.
    if (symbol.Size.isEmpty()) return placed;
    const double scaleX = box.width() / symbol.Size.width();
    const double scaleY = box.height() / symbol.Size.height();
    placed.reserve(symbol.Bars.size());
    for (const QRectF& bar : symbol.Bars)
        placed.emplace_back(box.left() + bar.left() * scaleX, box.top() + bar.top() * scaleY, bar.width() * scaleX,
                            bar.height() * scaleY);
    return placed;
}

}  // namespace tulma
