#include "reports/printed/u_PageEnginePainter.h"

#include <QFile>
#include <QGlyphRun>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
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
// Texts are drawn as glyph runs: the glyphs of consecutive texts in one font are gathered and handed to the
// device in one call, so a row of cells costs one text object and one font and pen setting instead of one
// per cell, and no text is shaped again at painting time.
class TPagePainter {
public:
    // scale: the painter's scale from measuring pixels to device pixels.
    TPagePainter(QPainter& painter, double scale)
        : painter_(painter), measurePxPerMm_(MeasurePxPerMm()), minimumPen_(1.0 / scale) {}

    QRectF ToMeasure(const QRectF& mm) const {
        return QRectF(mm.left() * measurePxPerMm_, mm.top() * measurePxPerMm_, mm.width() * measurePxPerMm_,
                      mm.height() * measurePxPerMm_);
    }

    // The text in the measuring font's glyphs at their measured advances, so they take exactly the widths
    // the layout measured on every device, placed on its baseline by its measured width; only a text wider
    // than its rectangle is clipped (to the width; a line further down, so descenders are never cut).
    void Text(const TPageItem& item) {
        if (!haveFont_ || !(font_ == item.Font)) {
            Flush();
            font_ = item.Font;
            raw_ = &MeasureRawFont(item.Font);
            ascent_ = AscentMm(item.Font) * measurePxPerMm_;
            haveFont_ = true;
        }
        const QRectF rect = ToMeasure(item.Rect);
        const double width =
            (item.TextWidthMm >= 0 ? item.TextWidthMm : TextWidthMm(item.Font, item.Text)) * measurePxPerMm_;
        double x = rect.left();
        if (item.Align == TTextAlign::Right) x = rect.right() - width;
        if (item.Align == TTextAlign::Center) x = rect.left() + (rect.width() - width) / 2;
        const QPointF baseline(x, rect.top() + ascent_);
        if (width <= rect.width() + kClipSlackMm * measurePxPerMm_) {
            AddGlyphs(item.Text, baseline);
            return;
        }
        Flush();
        painter_.save();
        painter_.setClipRect(rect.adjusted(0, -rect.height(), 0, rect.height()), Qt::IntersectClip);
        AddGlyphs(item.Text, baseline);
        Flush();
        painter_.restore();
    }

    void Shape(const TPageItem& item) {
        Flush();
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

    void Image(const TPageItem& item) {
        Flush();
        painter_.drawImage(ToMeasure(item.Rect), item.Picture);
    }

    // A symbol's bars as one filled shape: sharp at any resolution, and one drawing object in a PDF.
    void Bars(const TPageItem& item) {
        Flush();
        if (!item.Bars) return;
        QPainterPath path;
        // Neighbouring modules may share an edge or overlap: every point inside any bar is filled.
        path.setFillRule(Qt::WindingFill);
        for (const QRectF& bar : *item.Bars) path.addRect(ToMeasure(bar));
        painter_.fillPath(path, Qt::black);
    }

    // Draws the glyphs gathered so far; the page is complete once this is called after its last item.
    void Flush() {
        if (glyphs_.isEmpty()) return;
        if (!textPen_) {
            painter_.setPen(Qt::black);
            textPen_ = true;
        }
        QGlyphRun run;
        run.setRawFont(*raw_);
        run.setGlyphIndexes(glyphs_);
        run.setPositions(positions_);
        painter_.drawGlyphRun(QPointF(), run);
        glyphs_.clear();
        positions_.clear();
    }

private:
    void AddGlyphs(const std::string& text, QPointF baseline) {
        const QString chars = QString::fromStdString(text);
        int count = static_cast<int>(chars.size());
        const qsizetype start = glyphs_.size();
        glyphs_.resize(start + count);
        if (!raw_->glyphIndexesForChars(chars.constData(), count, glyphs_.data() + start, &count)) count = 0;
        glyphs_.resize(start + count);
        advances_.resize(count);
        raw_->advancesForGlyphIndexes(glyphs_.constData() + start, advances_.data(), count);
        QPointF at = baseline;
        for (int i = 0; i < count; ++i) {
            positions_.push_back(at);
            at.rx() += advances_[i].x();
        }
    }

    QPainter& painter_;
    double measurePxPerMm_;
    double minimumPen_;
    TPageFont font_;
    const QRawFont* raw_ = nullptr;
    double ascent_ = 0.0;
    bool haveFont_ = false;
    bool textPen_ = false;
    QList<quint32> glyphs_;
    QList<QPointF> positions_;
    QList<QPointF> advances_;  // of the text being added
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
            case TPageItemKind::Bars: pagePainter.Bars(item); break;
        }
    }
    pagePainter.Flush();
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
