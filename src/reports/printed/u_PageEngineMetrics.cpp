#include "reports/printed/u_PageEngineMetrics.h"

#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <functional>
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
    explicit TFontMeasure(const TPageFont& font) : Metrics(ToQFont(font), &MeasureDevice()) {
        // The device turns points into a whole number of pixels, as the font database does for it.
        QFont sized = ToQFont(font);
        sized.setPixelSize(qRound(font.SizePt * kMeasureDpi / 72.0));
        Raw = QRawFont::fromFont(sized);
    }
    QFontMetricsF Metrics;
    QRawFont Raw;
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

const QRawFont& MeasureRawFont(const TPageFont& font) { return MeasureOf(font).Raw; }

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

namespace {

// Font sizes are tried in steps of a quarter point, so a report measures only a few sizes of each font.
constexpr double kFontSizeStepPt = 0.25;
// Measured widths may differ from the exact limit by rounding; a box this much narrower still takes a text.
constexpr double kFitToleranceMm = 0.01;

// The largest font of font's family and style, not below the smallest share of its size, in which the
// widest of the texts (widestMm wide in font, widest(f) in font f) is at most widthMm wide; font itself
// when it fits already, the smallest size when none does.
TPageFont ShrunkToFit(const TPageFont& font, double widestMm, double widthMm,
                      const std::function<double(const TPageFont&)>& widest) {
    if (widestMm <= widthMm + kFitToleranceMm || widthMm <= 0) return font;
    const double smallest = font.SizePt * kSmallestFontShare;
    // Glyph widths scale with the size (no hinting): start at the proportional size and step down.
    double size = std::floor(font.SizePt * widthMm / widestMm / kFontSizeStepPt) * kFontSizeStepPt;
    TPageFont candidate = font;
    for (candidate.SizePt = std::max(size, smallest); ; candidate.SizePt -= kFontSizeStepPt) {
        if (candidate.SizePt <= smallest + 1e-9) {
            candidate.SizePt = smallest;
            return candidate;
        }
        if (widest(candidate) <= widthMm + kFitToleranceMm) return candidate;
    }
}

double WidestWordMm(const TPageFont& font, const std::string& text) {
    double widest = 0.0;
    const QStringList words = QString::fromStdString(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
    for (const QString& word : words) widest = std::max(widest, TextWidthMm(font, word.toStdString()));
    return widest;
}

}  // namespace

TFittedText FitText(const std::string& text, const TPageFont& font, double widthMm, bool wrap) {
    const bool oneLine = text.find('\n') == std::string::npos;
    const double width = oneLine ? TextWidthMm(font, text) : widthMm + 1.0;
    if (oneLine && width <= widthMm + kFitToleranceMm) return {font, {text}};
    if (!wrap && oneLine) {
        const TPageFont smaller =
            ShrunkToFit(font, width, widthMm, [&text](const TPageFont& f) { return TextWidthMm(f, text); });
        if (TextWidthMm(smaller, text) <= widthMm + kFitToleranceMm) return {smaller, {text}};
    }
    const TPageFont wrapped = ShrunkToFit(font, WidestWordMm(font, text), widthMm,
                                          [&text](const TPageFont& f) { return WidestWordMm(f, text); });
    return {wrapped, WrapText(text, wrapped, widthMm)};
}

double MeasurePxPerMm() { return MmToPx(1.0); }

double MeasureToDeviceScale(double pxPerMm) { return pxPerMm / MmToPx(1.0); }

}  // namespace tulma
