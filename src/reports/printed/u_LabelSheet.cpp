/*
 * Lays barcode labels out on paper and keeps the chosen geometry in the user's settings.
 * LayoutLabels() first rejects a geometry that Problem() objects to and encodes the codes once as
 * a check, then hands the page store a callback that draws a page when asked. The callback places
 * a label with LabelOrigin() and LabelSize(), and AddLabel() fills that box with text lines, the
 * symbol's bars and the code. Measures are in millimetres, and positions derive from the same
 * LabelSize() that Problem() checks.
 */
#include "reports/printed/u_LabelSheet.h"

#include <QSettings>
#include <algorithm>

#include "foundation/u_Exceptions.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

namespace {

constexpr double kA4WidthMm = 210.0, kA4HeightMm = 297.0;
constexpr double kSmallestLabelMm = 15.0;
constexpr double kPaddingMm = 1.5;
constexpr double kLineHeightMm = 3.6;   // 8 pt lines
constexpr double kCodeLineHeightMm = 3.0;  // 7 pt code text

TPageItem TextItem(const std::string& text, QRectF rect, const TPageFont& font, TTextAlign align = TTextAlign::Left) {
    TPageItem item;
    item.Kind = TPageItemKind::Text;
    item.Text = text;
    item.Rect = rect;
    item.Font = font;
    item.Align = align;
    return item;
}

TPageItem BarsItem(const TBarcodeBars& symbol, QRectF rect) {
    TPageItem item;
    item.Kind = TPageItemKind::Bars;
    item.Rect = rect;
    item.Bars = std::make_shared<const std::vector<QRectF>>(BarsInBox(symbol, rect));
    return item;
}

// The text lines from top within width, as many as end above bottom. A line too wide for the label is set
// smaller or continues on the next line (FitText), so nothing is cut at the label's edge; what does not
// fit above bottom is left out.
void AddLines(TPage& page, const std::vector<std::string>& lines, double left, double top, double width, double bottom) {
    double y = top;
    // The 0.01 mm slack absorbs rounding in the repeated additions, so a line ending exactly at
    // bottom is still printed.
    for (size_t i = 0; i < lines.size() && y + kLineHeightMm <= bottom + 0.01; ++i) {
        if (lines[i].empty()) {
            y += kLineHeightMm;
            continue;
        }
        const TFittedText fitted = FitText(lines[i], TPageFont(8, i == 0), width, false);
        // Continuation lines share the fitted font of their source line and use up room that later
        // lines would have taken.
        for (const std::string& line : fitted.Lines) {
            if (y + kLineHeightMm > bottom + 0.01) break;
            TPageItem item = TextItem(line, QRectF(left, y, width, kLineHeightMm), fitted.Font);
            item.TextWidthMm = TextWidthMm(fitted.Font, line);
            page.Items.push_back(std::move(item));
            y += kLineHeightMm;
        }
    }
}

void AddLabel(TPage& page, const TLabelText& label, QRectF box, TBarcodeKind kind) {
    const QRectF inner = box.adjusted(kPaddingMm, kPaddingMm, -kPaddingMm, -kPaddingMm);
    const TBarcodeBars symbol = BarcodeBars(label.Code, kind);
    const TPageFont codeFont(7);
    if (kind == TBarcodeKind::QrCode) {
        // The square takes at most half the inner width. On the default sheet a label's inner area
        // is 60.67 by 30.88 mm, so the side is 30.33 mm and 28.83 mm remain for the text.
        const double side = std::min(inner.height(), inner.width() / 2);
        page.Items.push_back(BarsItem(symbol, QRectF(inner.left(), inner.top(), side, side)));
        const double left = inner.left() + side + kPaddingMm, width = inner.right() - left;
        AddLines(page, label.Lines, left, inner.top(), width, inner.bottom() - kCodeLineHeightMm);
        page.Items.push_back(TextItem(label.Code, QRectF(left, inner.bottom() - kCodeLineHeightMm, width, kCodeLineHeightMm), codeFont));
        return;
    }
    // Code 128: the lines at the top (as many as leave the symbol half the label), the symbol, its text.
    const int fitting = static_cast<int>((inner.height() - kCodeLineHeightMm) / 2 / kLineHeightMm);
    // With 30.88 mm of inner height, (30.88 - 3) / 2 / 3.6 gives 3 lines and leaves the symbol
    // about 16.6 mm. Source lines are counted here, so when one of them wraps, the last ones may
    // not be printed.
    const int lineCount = std::min(static_cast<int>(label.Lines.size()), std::max(1, fitting));
    const double linesBottom = inner.top() + lineCount * kLineHeightMm;
    AddLines(page, label.Lines, inner.left(), inner.top(), inner.width(), linesBottom);
    // Stretched across the label every module keeps one width, so the bars stay readable.
    const QRectF symbolRect(inner.left(), linesBottom + 0.5, inner.width(),
                            inner.bottom() - kCodeLineHeightMm - linesBottom - 0.5);
    page.Items.push_back(BarsItem(symbol, symbolRect));
    page.Items.push_back(TextItem(label.Code, QRectF(inner.left(), inner.bottom() - kCodeLineHeightMm, inner.width(),
                                                     kCodeLineHeightMm),
                                  codeFont, TTextAlign::Center));
}

// Returns fallback, not the nearest limit, for a value out of range: 12 stored columns become the
// default 3, not 10. NaN fails the comparisons and gives fallback as well.
double Clamped(double value, double low, double high, double fallback) {
    return value >= low && value <= high ? value : fallback;
}

}  // namespace

QSizeF TLabelSheetLayout::LabelSize() const {
    if (SingleLabel) return QSizeF(LabelWidth, LabelHeight);
    // There is one gap fewer than there are columns. The defaults give (210 - 14 - 5) / 3 = 63.67
    // mm by 271 / 8 = 33.88 mm. The std::max keeps a zero count from dividing by zero.
    const double width = (kA4WidthMm - MarginLeft - MarginRight - GapX * (Columns - 1)) / std::max(1, Columns);
    const double height = (kA4HeightMm - MarginTop - MarginBottom - GapY * (Rows - 1)) / std::max(1, Rows);
    return QSizeF(width, height);
}

QSizeF TLabelSheetLayout::Pitch() const {
    const QSizeF label = LabelSize();
    return SingleLabel ? label : QSizeF(label.width() + GapX, label.height() + GapY);
}

QPointF TLabelSheetLayout::LabelOrigin(int n) const {
    if (SingleLabel) return QPointF(0, 0);
    const QSizeF pitch = Pitch();
    // Labels fill a row from left to right before the next row starts. With the defaults n = 4 is
    // column 1, row 1, at 73.17 mm across and 46.88 mm down. Columns must not be zero here;
    // Problem() rejects such a sheet.
    return QPointF(MarginLeft + (n % Columns) * pitch.width(), MarginTop + (n / Columns) * pitch.height());
}

std::string TLabelSheetLayout::Problem() const {
    if (!SingleLabel && (Columns < 1 || Rows < 1 || MarginLeft < 0 || MarginTop < 0 || MarginRight < 0 ||
                         MarginBottom < 0 || GapX < 0 || GapY < 0))
        return "Štítky se na stránku nevejdou.";
    const QSizeF label = LabelSize();
    // With the default margins 18 rows give labels 15.06 mm high and pass, while 19 rows give
    // 14.26 mm and are refused.
    if (label.width() < kSmallestLabelMm || label.height() < kSmallestLabelMm)
        return SingleLabel ? "Štítek musí mít šířku a výšku alespoň 15 mm." : "Štítky se na stránku nevejdou.";
    return {};
}

TLabelSheetLayout TLabelSheetLayout::Remembered() {
    const TLabelSheetLayout d;
    TLabelSheetLayout l;
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    settings.beginGroup(QStringLiteral("Labels"));
    l.SingleLabel = settings.value("SingleLabel", d.SingleLabel).toBool();
    l.Columns = static_cast<int>(Clamped(settings.value("Columns", d.Columns).toInt(), 1, 10, d.Columns));
    l.Rows = static_cast<int>(Clamped(settings.value("Rows", d.Rows).toInt(), 1, 30, d.Rows));
    auto mm = [&settings](const char* key, double fallback, double high) {
        return Clamped(settings.value(key, fallback).toDouble(), 0, high, fallback);
    };
    l.MarginLeft = mm("MarginLeft", d.MarginLeft, 100);
    l.MarginTop = mm("MarginTop", d.MarginTop, 100);
    l.MarginRight = mm("MarginRight", d.MarginRight, 100);
    l.MarginBottom = mm("MarginBottom", d.MarginBottom, 100);
    l.GapX = mm("GapX", d.GapX, 50);
    l.GapY = mm("GapY", d.GapY, 50);
    l.LabelWidth = mm("LabelWidth", d.LabelWidth, 300);
    l.LabelHeight = mm("LabelHeight", d.LabelHeight, 300);
    l.Symbology = settings.value("Symbology", 0).toInt() == 1 ? TBarcodeKind::QrCode : TBarcodeKind::Code128;
    // Values that are in range one by one may still not fit together: 30 rows with the default
    // margins leave labels 9 mm high. The stored layout is then dropped whole, symbology included.
    if (!l.Problem().empty()) return d;
    return l;
}

// The keys and the numbers of Symbology must stay in step with Remembered(), which reads them
// back. Nothing is checked here; the ranges are applied on reading.
void TLabelSheetLayout::Remember() const {
    QSettings settings(QStringLiteral("Kavor"), QStringLiteral("TULMA"));
    settings.beginGroup(QStringLiteral("Labels"));
    settings.setValue("SingleLabel", SingleLabel);
    settings.setValue("Columns", Columns);
    settings.setValue("Rows", Rows);
    settings.setValue("MarginLeft", MarginLeft);
    settings.setValue("MarginTop", MarginTop);
    settings.setValue("MarginRight", MarginRight);
    settings.setValue("MarginBottom", MarginBottom);
    settings.setValue("GapX", GapX);
    settings.setValue("GapY", GapY);
    settings.setValue("LabelWidth", LabelWidth);
    settings.setValue("LabelHeight", LabelHeight);
    settings.setValue("Symbology", static_cast<int>(Symbology));
}

std::unique_ptr<TPageStore> LayoutLabels(const std::vector<TLabelText>& labels, const TLabelSheetLayout& layout) {
    if (const std::string problem = layout.Problem(); !problem.empty()) throw Exception(problem);
    // A symbol zint refuses is reported now, not when a page of the sheet is drawn.
    for (const TLabelText& label : labels) BarcodeBars(label.Code, layout.Symbology);
    auto store = std::make_unique<TPageStore>();
    store->Title = "Štítky s čárovým kódem";
    if (layout.SingleLabel) store->PaperMm = layout.LabelSize();
    const size_t perPage = static_cast<size_t>(layout.PerPage());
    // Rounds up, so 25 labels at 24 per page make 2 pages; without labels there is still one blank
    // page. The check at the top ensures that perPage is at least 1.
    const int pageCount = static_cast<int>(std::max<size_t>(1, (labels.size() + perPage - 1) / perPage));
    // The sheet of thousands of labels is laid out a page at a time as it is shown or written.
    auto shared = std::make_shared<const std::vector<TLabelText>>(labels);
    // The store may call this after the function has returned, so it holds a share of the copied
    // labels and its own copy of the layout; references to the arguments could dangle.
    store->SetPageLayout(pageCount, [shared, layout, perPage](int pageIndex, TPage& page) {
        const size_t first = static_cast<size_t>(pageIndex) * perPage;
        const size_t end = std::min(shared->size(), first + perPage);
        for (size_t i = first; i < end; ++i)
            AddLabel(page, (*shared)[i], QRectF(layout.LabelOrigin(static_cast<int>(i - first)), layout.LabelSize()),
                     layout.Symbology);
    });
    store->Finished = true;
    return store;
}

}  // namespace tulma
