/*
 * Takes a printed report from its frame texts to the open preview. TPrintedReport::FrameTexts
 * supplies name and identifier, TFramedReport builds a band report with the standard frame from
 * them, and the caller adds its content through Report before Prepare or Preview lays the pages
 * out. The loan pictures are drawn in code and reach the layout through PictureResolver.
 */
#include "reports/printed/u_rp_ReportKit.h"

#include <QPainter>
#include <QPainterPath>
#include <map>

#include "foundation/u_Clock.h"
#include "foundation/u_TextUtils.h"
#include "reports/printed/u_PageEnginePreview.h"

namespace tulma {

namespace {

constexpr int kPictureSize = 64;

QImage DrawPicture(const std::function<void(QPainter&)>& draw) {
    QImage image(kPictureSize, kPictureSize, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it is cleared before anything is painted.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return image;
}

QImage DrawLoanPicture(const std::string& pictureId) {
    if (pictureId == kPictureReturned)
        return DrawPicture([](QPainter& painter) {
            QPen pen(QColor(0, 128, 0));
            // A pen 9 wide reaches 4.5 past the points, so the tick spans 5.5 to 58.5 across and
            // stays inside the 64 pixel square.
            pen.setWidthF(9);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            painter.setPen(pen);
            QPainterPath tick;
            tick.moveTo(10, 34);
            tick.lineTo(26, 50);
            tick.lineTo(54, 14);
            painter.drawPath(tick);
        });
    if (pictureId == kPictureOverdue)
        return DrawPicture([](QPainter& painter) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(200, 0, 0));
            painter.drawEllipse(QRectF(4, 4, 56, 56));
            painter.setBrush(Qt::white);
            painter.drawRoundedRect(QRectF(27, 13, 10, 26), 4, 4);
            painter.drawEllipse(QRectF(27, 43, 10, 10));
        });
    return {};
}

}  // namespace

// Each picture is drawn once and shared by every row showing it: a PDF then embeds it once, not once per row.
QImage LoanPicture(const std::string& pictureId) {
    static std::map<std::string, QImage> drawn;
    // A new identifier first gets a null image; an unknown one keeps it, so later calls find it in
    // the map too.
    auto [at, added] = drawn.try_emplace(pictureId);
    if (added) at->second = DrawLoanPicture(pictureId);
    return at->second;
}

std::string ProcessedAtText() { return DateTimeText(dmCommon().CurrentDateTime()); }
std::string TodayText() { return DateText(dmCommon().CurrentDateTime()); }

TFramedReport::TFramedReport(QPageLayout::Orientation orientation, TStandardFrameTexts texts)
    : report_(std::make_unique<TBandReport>(texts.ReportName)) {
    report_->Orientation = orientation;
    report_->PictureResolver = LoanPicture;
    // FrameTexts leaves this empty, so the time shown is that of this construction, not of the
    // layout; a text the caller has set stands.
    if (texts.ProcessedAt.empty()) texts.ProcessedAt = ProcessedAtText();
    frame_ = AddStandardFrame(*report_, texts);
}

std::unique_ptr<TPageStore> TFramedReport::Prepare(bool pageTotal) {
    ShowPageTotal(frame_, pageTotal);
    return report_->Prepare();
}

void TFramedReport::Preview(bool pageTotal) {
    const auto store = Prepare(pageTotal);
    // The pages are complete: while the preview is open only they are held, not the data they came from.
    report_->SetDataSet(nullptr);
    // The preview only borrows the store, which has to live until this modal call returns.
    PreviewModal(*store);
}

TPrintedReport::TPrintedReport(std::string reportId, std::string title, TReportOptionsClass optionsClass,
                               TReportDialogClass dialogClass)
    : TVELDReport(std::move(optionsClass), std::move(dialogClass)) {
    ReportId = std::move(reportId);
    Title = std::move(title);
    // Reads the member, since the parameter title has been moved from.
    Description = {Title};
}

TStandardFrameTexts TPrintedReport::FrameTexts() const {
    TStandardFrameTexts texts;
    texts.ReportName = Title;
    texts.ReportId = ReportId;
    return texts;
}

}  // namespace tulma
