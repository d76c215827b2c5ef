#include "reports/printed/u_PageEnginePainter.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <functional>

#include "foundation/u_Exceptions.h"
#include "reports/printed/u_PageEngineMetrics.h"

namespace tulma {

namespace {

constexpr double kMmPerInch = 25.4;

// A text this much wider than its rectangle is still painted unclipped: glyph ink may reach a little past
// the advance width, and the slack stays below the gap between columns.
constexpr double kClipSlackMm = 0.4;

// Draws one page in the measuring device's pixels; the painter's transform takes them onto the device.
class TPagePainter {
public:
    // scale: the painter's scale from measuring pixels to device pixels.
    TPagePainter(QPainter& painter, double scale)
        : painter_(painter), measurePxPerMm_(MeasurePxPerMm()), minimumPen_(1.0 / scale) {}

    QRectF ToMeasure(const QRectF& mm) const {
        return QRectF(mm.left() * measurePxPerMm_, mm.top() * measurePxPerMm_, mm.width() * measurePxPerMm_,
                      mm.height() * measurePxPerMm_);
    }

    // The text with the measuring font, so the glyphs take exactly the widths the layout measured on every
    // device, placed on its baseline by its measured width; only a text wider than its rectangle is clipped
    // (to the width; a line further down, so descenders are never cut).
    void Text(const TPageItem& item) {
        if (!textPen_) {
            painter_.setPen(Qt::black);
            textPen_ = true;
        }
        if (!haveFont_ || !(font_ == item.Font)) {
            painter_.setFont(PaintFont(item.Font, painter_.device()));
            font_ = item.Font;
            ascent_ = AscentMm(item.Font) * measurePxPerMm_;
            haveFont_ = true;
        }
        const QString text = QString::fromStdString(item.Text);
        const QRectF rect = ToMeasure(item.Rect);
        const double width =
            (item.TextWidthMm >= 0 ? item.TextWidthMm : TextWidthMm(item.Font, item.Text)) * measurePxPerMm_;
        double x = rect.left();
        if (item.Align == TTextAlign::Right) x = rect.right() - width;
        if (item.Align == TTextAlign::Center) x = rect.left() + (rect.width() - width) / 2;
        const QPointF baseline(x, rect.top() + ascent_);
        if (width <= rect.width() + kClipSlackMm * measurePxPerMm_) {
            painter_.drawText(baseline, text);
            return;
        }
        painter_.save();
        painter_.setClipRect(rect.adjusted(0, -rect.height(), 0, rect.height()), Qt::IntersectClip);
        painter_.drawText(baseline, text);
        painter_.restore();
    }

    void Shape(const TPageItem& item) {
        QPen pen(Qt::black);
        // At least one device pixel, so thin rules stay visible on the screen.
        pen.setWidthF(std::max(item.PenWidthMm * measurePxPerMm_, minimumPen_));
        painter_.setPen(pen);
        textPen_ = false;
        painter_.setBrush(Qt::NoBrush);
        const QRectF rect = ToMeasure(item.Rect);
        if (item.Kind == TPageItemKind::Line)
            painter_.drawLine(rect.topLeft(), rect.bottomRight());
        else
            painter_.drawRect(rect);
    }

    void Image(const TPageItem& item) { painter_.drawImage(ToMeasure(item.Rect), item.Picture); }

private:
    QPainter& painter_;
    double measurePxPerMm_;
    double minimumPen_;
    TPageFont font_;
    double ascent_ = 0.0;
    bool haveFont_ = false;
    bool textPen_ = false;
};

void PaintPages(QPainter& painter, const TPageStore& store, int fromPage, int toPage, double pxPerMm,
                const std::function<void()>& newPage) {
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage) newPage();
        PaintPage(painter, store, page - 1, pxPerMm);
    }
}

}  // namespace

void PaintPage(QPainter& painter, const TPageStore& store, int pageIndex, double pxPerMm, QPointF origin) {
    const TPage& page = store.Page(pageIndex);
    const double scale = MeasureToDeviceScale(pxPerMm);
    if (scale <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    painter.translate(origin);
    painter.scale(scale, scale);
    TPagePainter pagePainter(painter, scale);
    for (const TPageItem& item : page.Items) {
        switch (item.Kind) {
            case TPageItemKind::Text: pagePainter.Text(item); break;
            case TPageItemKind::Line:
            case TPageItemKind::Rect: pagePainter.Shape(item); break;
            case TPageItemKind::Image: pagePainter.Image(item); break;
        }
    }
    painter.restore();
}

void WritePdf(const TPageStore& store, const std::string& path) {
    const QString fileName = QString::fromStdString(path);
    {
        QFile probe(fileName);
        if (!probe.open(QIODevice::WriteOnly)) throw Exception("Soubor '" + path + "' nelze zapsat.");
    }
    QPdfWriter writer(fileName);
    writer.setResolution(600);
    writer.setTitle(QString::fromStdString(store.Title));
    writer.setCreator(QStringLiteral("TULMA"));
    writer.setPageLayout(QPageLayout(PageSizeOf(store), store.Orientation, QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&writer)) throw Exception("Soubor '" + path + "' nelze zapsat.");
    const double pxPerMm = writer.resolution() / kMmPerInch;
    PaintPages(painter, store, 1, store.PageCount(), pxPerMm, [&writer] { writer.newPage(); });
    painter.end();
}

std::pair<int, int> ResolvePrintRange(int fromPage, int toPage, int pageCount) {
    int first = fromPage <= 0 ? 1 : fromPage;
    int last = toPage <= 0 ? pageCount : toPage;
    first = std::clamp(first, 1, std::max(1, pageCount));
    last = std::clamp(last, first, std::max(1, pageCount));
    return {first, last};
}

QPageSize PageSizeOf(const TPageStore& store) {
    return store.PaperMm.isEmpty() ? QPageSize(QPageSize::A4) : QPageSize(store.PaperMm, QPageSize::Millimeter);
}

void ApplyPageSettings(const TPageStore& store, QPrinter& printer) {
    if (!store.PaperMm.isEmpty()) printer.setPageSize(PageSizeOf(store));
    printer.setDuplex(store.Duplex ? QPrinter::DuplexShortSide : QPrinter::DuplexNone);
    printer.setPageOrientation(store.Orientation);
}

void PrintPages(const TPageStore& store, QPrinter& printer, int fromPage, int toPage) {
    if (store.PageCount() == 0) return;
    const auto [first, last] = ResolvePrintRange(fromPage, toPage, store.PageCount());
    ApplyPageSettings(store, printer);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) throw Exception("Tisk sestavy nelze zahájit.");
    const double pxPerMm = printer.resolution() / kMmPerInch;
    PaintPages(painter, store, first, last, pxPerMm, [&printer] { printer.newPage(); });
    painter.end();
}

}  // namespace tulma
