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

Qt::Alignment ToQtAlign(TTextAlign align) {
    switch (align) {
        case TTextAlign::Right: return Qt::AlignRight;
        case TTextAlign::Center: return Qt::AlignHCenter;
        case TTextAlign::Left: break;
    }
    return Qt::AlignLeft;
}

QRectF ToDevice(const QRectF& mm, double pxPerMm, QPointF origin) {
    return QRectF(origin.x() + mm.left() * pxPerMm, origin.y() + mm.top() * pxPerMm, mm.width() * pxPerMm,
                  mm.height() * pxPerMm);
}

// Paints the text with the measuring font under a scale onto the device, so that the glyphs take exactly
// the widths the layout measured on every device; a line that fitted its column when laid out fits it here.
void PaintText(QPainter& painter, const TPageItem& item, const QRectF& rect, double pxPerMm) {
    const double scale = MeasureToDeviceScale(pxPerMm);
    if (scale <= 0) return;
    painter.save();
    painter.translate(rect.topLeft());
    painter.scale(scale, scale);
    const QRectF local(0, 0, rect.width() / scale, rect.height() / scale);
    // Only the width clips: a glyph reaching a little above or below its line must not be cut.
    painter.setClipRect(local.adjusted(0, -local.height(), 0, local.height()), Qt::IntersectClip);
    painter.setFont(PaintFont(item.Font, painter.device()));
    painter.setPen(Qt::black);
    painter.drawText(local, static_cast<int>(ToQtAlign(item.Align) | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip),
                     QString::fromStdString(item.Text));
    painter.restore();
}

void PaintShape(QPainter& painter, const TPageItem& item, const QRectF& rect, double pxPerMm) {
    painter.save();
    QPen pen(Qt::black);
    pen.setWidthF(std::max(1.0, item.PenWidthMm * pxPerMm));
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    if (item.Kind == TPageItemKind::Line)
        painter.drawLine(rect.topLeft(), rect.bottomRight());
    else
        painter.drawRect(rect);
    painter.restore();
}

void PaintPages(QPainter& painter, const TPageStore& store, int fromPage, int toPage, double pxPerMm,
                const std::function<void()>& newPage) {
    for (int page = fromPage; page <= toPage; ++page) {
        if (page > fromPage) newPage();
        PaintPage(painter, store, page - 1, pxPerMm);
    }
}

}  // namespace

void PaintPage(QPainter& painter, const TPageStore& store, int pageIndex, double pxPerMm, QPointF origin) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    for (const TPageItem& item : store.Page(pageIndex).Items) {
        const QRectF rect = ToDevice(item.Rect, pxPerMm, origin);
        switch (item.Kind) {
            case TPageItemKind::Text: PaintText(painter, item, rect, pxPerMm); break;
            case TPageItemKind::Line:
            case TPageItemKind::Rect: PaintShape(painter, item, rect, pxPerMm); break;
            case TPageItemKind::Image: painter.drawImage(rect, item.Picture); break;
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
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), store.Orientation, QMarginsF(0, 0, 0, 0)));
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

void ApplyPageSettings(const TPageStore& store, QPrinter& printer) {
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
