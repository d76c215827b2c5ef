/*
 * Turns report elements into page items: an element first tells its height, then prints itself
 * into a page at a given origin. Text elements share one path, in which Text() supplies the string
 * and Fitted() breaks it into lines for both PrintHeight() and Print(). Images, lines and frames
 * add a single item directly. An element's Rect is relative to the origin and is moved by it when
 * printed.
 */
#include "reports/printed/u_PageEngineElements.h"

#include <algorithm>

#include "reports/printed/u_PageEngineMetrics.h"
#include "store/u_MemTable.h"

namespace tulma {

namespace {

// A line feed becomes a space and a carriage return vanishes, so a CR LF pair leaves one space,
// not two.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '\n', ' ');
    std::erase(text, '\r');
    return text;
}

TPageItem TextItem(QRectF rect, std::string text, const TPageFont& font, TTextAlign align) {
    TPageItem item;
    // Measured before text is moved into the item, after which its content is unspecified.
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
    const TFittedText& fitted = Fitted(context);
    if (fitted.Lines.size() <= 1) return Rect.height();
    // Several lines can raise the designed height but not reduce it: in a 10 mm element 3 lines of
    // 4 mm give 12 mm, while 2 lines still give 10 mm.
    return std::max(Rect.height(), static_cast<double>(fitted.Lines.size()) * LineHeightMm(fitted.Font));
}

void TTextElement::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    const QRectF at = Rect.translated(origin);
    const TFittedText& fitted = Fitted(context);
    // An empty text draws nothing; leaving it out keeps the pages of long reports small.
    if (fitted.Lines.size() == 1 && fitted.Lines[0].empty()) return;
    if (fitted.Lines.size() == 1) {
        page.Items.push_back(TextItem(at, fitted.Lines[0], fitted.Font, Align));
        return;
    }
    const double lineHeight = LineHeightMm(fitted.Font);
    for (size_t i = 0; i < fitted.Lines.size(); ++i) {
        const QRectF lineRect(at.left(), at.top() + static_cast<double>(i) * lineHeight, at.width(), lineHeight);
        page.Items.push_back(TextItem(lineRect, fitted.Lines[i], fitted.Font, Align));
    }
}

// The band asks for the height and then prints the same record: the fit is worked out once for both.
const TFittedText& TTextElement::Fitted(const TPrintContext& context) const {
    std::string text = Text(context);
    if (!Stretch) text = OneLine(std::move(text));
    // The text is fetched anew on each call, as the record may have changed, but the fit is reused
    // while text, width, font and wrapping stay the same. A refit replaces the result that earlier
    // returned references point to.
    if (!fit_ || fit_->Text != text || fit_->WidthMm != Rect.width() || !(fit_->Font == Font) || fit_->Wrap != Stretch)
        fit_ = TFitMemo{text, Rect.width(), Font, Stretch, FitText(text, Font, Rect.width(), Stretch)};
    return fit_->Result;
}

std::string TDataField::Text(const TPrintContext& context) const {
    if (context.DataSet == nullptr || context.DataSet->IsEmpty()) return {};
    return context.DataSet->FieldByName(FieldName).DisplayText();
}

std::string TPageNumberField::Text(const TPrintContext& context) const {
    return Prefix + std::to_string(context.PageNumber);
}

void TPageNumberField::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    // The page may already hold items of other elements, so the mark for the page total goes just
    // to those added from this index on.
    const size_t first = page.Items.size();
    TTextElement::Print(context, origin, page);
    if (WithPageTotal)
        for (size_t i = first; i < page.Items.size(); ++i) page.Items[i].AppendsPageTotal = true;
}

void TReportImage::Print(const TPrintContext& context, QPointF origin, TPage& page) const {
    TPageItem item;
    item.Kind = TPageItemKind::Image;
    item.Picture = Picture;
    // A directly set Picture wins over PictureId, and PictureId over PictureField. The resolver is
    // asked only when no Picture is set and an identifier was found.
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
        // The largest size with the picture's proportions that fits, centred: a square picture in
        // a 40 by 20 mm element prints 20 by 20 mm, 10 mm in from the left.
        QSizeF size = QSizeF(item.Picture.size()).scaled(at.size(), Qt::KeepAspectRatio);
        at = QRectF(at.center().x() - size.width() / 2, at.center().y() - size.height() / 2, size.width(), size.height());
    }
    item.Rect = at;
    page.Items.push_back(std::move(item));
}

namespace {

void PrintShape(TPageItemKind kind, const QRectF& rect, double penWidthMm, TPage& page) {
    TPageItem item;
    item.Kind = kind;
    item.Rect = rect;
    item.PenWidthMm = penWidthMm;
    page.Items.push_back(std::move(item));
}

}  // namespace

void TReportLine::Print(const TPrintContext&, QPointF origin, TPage& page) const {
    PrintShape(TPageItemKind::Line, Rect.translated(origin), PenWidthMm, page);
}

void TReportFrame::Print(const TPrintContext&, QPointF origin, TPage& page) const {
    PrintShape(TPageItemKind::Rect, Rect.translated(origin), PenWidthMm, page);
}

}  // namespace tulma
