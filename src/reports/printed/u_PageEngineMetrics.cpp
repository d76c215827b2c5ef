#include "reports/printed/u_PageEngineMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QTextLayout>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tulma {

namespace {

constexpr double kMeasureDpi = 1200.0;
constexpr double kMmPerInch = 25.4;

// The device all measurement is done on; created on first use, after the application object exists.
const QImage& MeasureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = static_cast<int>(kMeasureDpi / kMmPerInch * 1000.0 + 0.5);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double PxToMm(double px) { return px * kMmPerInch / kMeasureDpi; }

// A font's metrics on the measuring device and the widths of the texts measured in it so far: a report
// measures its few fonts a great many times, mostly on texts that repeat (dates, units, amounts, names).
struct TFontMeasure {
    explicit TFontMeasure(const TPageFont& font) : Metrics(ToQFont(font), &MeasureDevice()) {}
    QFontMetricsF Metrics;
    std::unordered_map<std::string, double> Widths;
};
// Beyond this many texts a font's remembered widths start afresh, so memory stays bounded.
constexpr size_t kMaxRememberedWidths = 200000;

TFontMeasure& MeasureOf(const TPageFont& font) {
    static std::vector<std::pair<TPageFont, std::unique_ptr<TFontMeasure>>> cache;
    for (const auto& [known, measure] : cache)
        if (known == font) return *measure;
    cache.emplace_back(font, std::make_unique<TFontMeasure>(font));
    return *cache.back().second;
}

const QFontMetricsF& MetricsOf(const TPageFont& font) { return MeasureOf(font).Metrics; }
double MmToPx(double mm) { return mm * kMeasureDpi / kMmPerInch; }

}  // namespace

QFont ToQFont(const TPageFont& font) {
    QFont result(QString::fromStdString(font.Family));
    result.setPointSizeF(font.SizePt);
    result.setBold(font.Bold);
    result.setItalic(font.Italic);
    result.setHintingPreference(QFont::PreferNoHinting);
    result.setKerning(false);
    return result;
}

double LineHeightMm(const TPageFont& font) {
    return PxToMm(MetricsOf(font).height());
}

double AscentMm(const TPageFont& font) { return PxToMm(MetricsOf(font).ascent()); }

double TextWidthMm(const TPageFont& font, const std::string& text) {
    TFontMeasure& measure = MeasureOf(font);
    if (auto known = measure.Widths.find(text); known != measure.Widths.end()) return known->second;
    if (measure.Widths.size() >= kMaxRememberedWidths) measure.Widths.clear();
    const double width = PxToMm(measure.Metrics.horizontalAdvance(QString::fromStdString(text)));
    measure.Widths.emplace(text, width);
    return width;
}

std::vector<std::string> WrapText(const std::string& text, const TPageFont& font, double widthMm) {
    std::vector<std::string> lines;
    const QStringList paragraphs = QString::fromStdString(text).split(QLatin1Char('\n'));
    const QFont qfont = ToQFont(font);
    for (QString paragraph : paragraphs) {
        paragraph.remove(QLatin1Char('\r'));
        if (paragraph.isEmpty()) {
            lines.emplace_back();
            continue;
        }
        QTextLayout layout(paragraph, qfont, const_cast<QImage*>(&MeasureDevice()));
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(MmToPx(widthMm));
            lines.push_back(paragraph.mid(line.textStart(), line.textLength()).trimmed().toStdString());
        }
        layout.endLayout();
    }
    if (lines.empty()) lines.emplace_back();
    return lines;
}

QFont PaintFont(const TPageFont& font, const QPaintDevice* device) {
    QFont result = ToQFont(font);
    const double deviceDpi = device != nullptr && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72.0;
    // The device turns points into pixels at its own resolution; these points come out at the measuring
    // device's pixel size, rounded the same way.
    result.setPointSizeF(font.SizePt * kMeasureDpi / deviceDpi);
    return result;
}

double MeasurePxPerMm() { return MmToPx(1.0); }

double MeasureToDeviceScale(double pxPerMm) { return pxPerMm / MmToPx(1.0); }

}  // namespace tulma
