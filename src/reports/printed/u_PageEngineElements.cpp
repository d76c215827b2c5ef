/*
 * Turns report elements into drawing items on a page, moving each element's band-relative Rect to
 * paper coordinates by the band's origin. Text elements supply only their Text; measuring,
 * wrapping and drawing are shared in TTextElement. PrintHeight and Print must wrap the same text
 * with the same font and width, or the height reported for an element would not match what it
 * draws.
 */
#include "reports/printed/u_PageEngineElements.h"

#include <algorithm>

#include "reports/printed/u_PageEngineMetrics.h"
#include "store/u_MemTable.h"

namespace tulma {

namespace {

// Makes text fit for a single line: "a\r\nb" becomes "a b", the line feed turning into the space
// and the carriage return disappearing.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase(text, '\r');
    return text;
}

TPageItem TextItem(QRectF rect, std::string text, const TPageFont& font, TTextAlign align) {
    TPageItem item;
    // Measured before the text is moved into the item below; afterwards text would no longer hold
    // it.
    item.TextWidthMm = TextWidthMm(font, text);
    item.Kind = TPageItemKind::Text;
    item.Rect = rect;
    item.Text = std::move(text);
    item.Font = font;
    item.Align = align;
    return item;
}

}  // namespace

double TReportElement::PrintHeight(const TPrintContext&) const { return Rect.height(); }

double TTextElement::PrintHeight(const TPrintContext& context) const {
    if (!Stretch) return Rect.height();
    const auto lines = WrapText(Text(context), Font, Rect.width());
    // Rect's height is the minimum, so a short or empty text does not shrink the element. Three
    // lines of 3.5 mm in a Rect 4 mm high give 10.5 mm.
    return std::max(Rect.height(), static_cast<double>(lines.size()) * LineHeightMm(Font));
}

void TTextElement::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    const QRectF at = Rect.translated(origin);
    const std::string text = Text(context);
    // An empty text draws nothing; leaving it out keeps the pages of long reports small.
    if (text.empty()) return;
    if (!Stretch) {
        page.Items.push_back(TextItem(at, OneLine(text), Font, Align));
        return;
    }
    const double lineHeight = LineHeightMm(Font);
    const auto lines = WrapText(text, Font, Rect.width());
    // Each wrapped line becomes an item of its own, one line height below the last, so the lines
    // may run past Rect's bottom by the amount PrintHeight has announced.
    for (size_t i = 0; i < lines.size(); ++i) {
        const QRectF lineRect(at.left(), at.top() + static_cast<double>(i) * lineHeight, at.width(), lineHeight);
        page.Items.push_back(TextItem(lineRect, lines[i], Font, Align));
    }
}

std::string TDataField::Text(const TPrintContext& context) const {
    // Checked first because an empty data set has no current record to read.
    if (context.DataSet == nullptr || context.DataSet->IsEmpty()) return {};
    return context.DataSet->FieldByName(FieldName).DisplayText();
}

std::string TPageNumberField::Text(const TPrintContext& context) const {
    return Prefix + std::to_string(context.PageNumber);
}

void TPageNumberField::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    // Remembers where this element's items begin, so that only they are flagged and not those
    // other elements have already put on the page. The total itself is not in the item's text, nor
    // in the width measured for it.
    const size_t first = page.Items.size();
    TTextElement::Print(context, origin, page);
    if (WithPageTotal)
        for (size_t i = first; i < page.Items.size(); ++i) page.Items[i].AppendsPageTotal = true;
}

void TReportImage::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    TPageItem item;
    item.Kind = TPageItemKind::Image;
    item.Picture = Picture;
    // The resolver is asked only when no Picture is set. PictureField is read only when PictureId
    // is empty, and the resolver must be both present and callable.
    if (item.Picture.isNull()) {
        item.PictureId = PictureId;
        if (item.PictureId.empty() && !PictureField.empty() && context.DataSet != nullptr && !context.DataSet->IsEmpty())
            item.PictureId = context.DataSet->FieldByName(PictureField).AsString();
        if (!item.PictureId.empty() && context.Pictures != nullptr && *context.Pictures)
            item.Picture = (*context.Pictures)(item.PictureId);
    }
    if (item.Picture.isNull()) return;
    QRectF at = Rect.translated(origin);
    if (KeepAspect) {
        // Scales up as well as down: a 64 × 32 pixel picture in a 10 × 10 mm Rect becomes 10 × 5
        // mm, with 2.5 mm free above and below.
        QSizeF size = QSizeF(item.Picture.size()).scaled(at.size(), Qt::KeepAspectRatio);
        at = QRectF(at.center().x() - size.width() / 2, at.center().y() - size.height() / 2, size.width(), size.height());
    }
    item.Rect = at;
    page.Items.push_back(std::move(item));
}

void TReportLine::Print(const TPrintContext&, QPointF origin, TPage& page) const {
    TPageItem item;
    item.Kind = TPageItemKind::Line;
    // For a line the rect carries its two end points, so a width or height of 0 is valid here.
    item.Rect = Rect.translated(origin);
    item.PenWidthMm = PenWidthMm;
    page.Items.push_back(std::move(item));
}

void TReportFrame::Print(const TPrintContext&, QPointF origin, TPage& page) const {
    TPageItem item;
    item.Kind = TPageItemKind::Rect;
    item.Rect = Rect.translated(origin);
    item.PenWidthMm = PenWidthMm;
    page.Items.push_back(std::move(item));
}

}  // namespace tulma
