// The elements a band of the page layout engine holds: labels, data-bound fields, page numbers, images,
// lines and frames. Positions are millimetres relative to the band's top left corner.
#pragma once

#include <QImage>
#include <QRectF>
#include <functional>
#include <optional>
#include <string>

#include "reports/printed/u_PageEngineMetrics.h"
#include "reports/printed/u_PageStore.h"

namespace tulma {

class TMemTable;

// Turns a picture identifier (for instance a row's state icon) into an image; a null image prints nothing.
using TPictureResolver = std::function<QImage(const std::string& pictureId)>;

// What an element may read while it prints: the data set on its current record (none for a report
// without data), the number of the page being laid out and the report's picture resolver.
struct TPrintContext {
    const TMemTable* DataSet = nullptr;
    int PageNumber = 1;
    const TPictureResolver* Pictures = nullptr;
};

class TReportElement {
public:
    TReportElement(std::string name, QRectF rect) : Name(std::move(name)), Rect(rect) {}
    virtual ~TReportElement() = default;
    TReportElement(const TReportElement&) = delete;
    TReportElement& operator=(const TReportElement&) = delete;

    std::string Name;
    QRectF Rect;
    // A hidden element prints nothing and takes no room.
    bool Visible = true;

    // The height the element takes for the current record, never less than Rect's height.
    virtual double PrintHeight(const TPrintContext& context) const;
    // Appends the element's drawing items to page, with the band's top left corner at origin (paper mm).
    virtual void Print(const TPrintContext& context, QPointF origin, TPage& page) const = 0;
    // The text the element contributes to a detail row; empty for elements that show no text.
    virtual std::string RowText(const TPrintContext&) const { return {}; }
};

// A text element; its text never leaves the element's width (see FitText). With Stretch it wraps its text
// at word boundaries and grows downwards; without it the text stays on one line, in a smaller font when
// needed, and wraps and grows only when even that is too wide. A grown element pushes the band's bottom
// and the elements below it down.
class TTextElement : public TReportElement {
public:
    using TReportElement::TReportElement;

    TPageFont Font;
    TTextAlign Align = TTextAlign::Left;
    bool Stretch = false;

    // The text for the current record.
    virtual std::string Text(const TPrintContext& context) const = 0;

    double PrintHeight(const TPrintContext& context) const override;
    void Print(const TPrintContext& context, QPointF origin, TPage& page) const override;
    std::string RowText(const TPrintContext& context) const override { return Text(context); }

private:
    struct TFitMemo {
        std::string Text;
        double WidthMm;
        TPageFont Font;
        bool Wrap;
        TFittedText Result;
    };
    const TFittedText& Fitted(const TPrintContext& context) const;
    mutable std::optional<TFitMemo> fit_;
};

// Fixed text; band events may change Caption before each record.
class TReportLabel : public TTextElement {
public:
    TReportLabel(std::string name, QRectF rect, std::string caption)
        : TTextElement(std::move(name), rect), Caption(std::move(caption)) {}
    std::string Caption;
    std::string Text(const TPrintContext&) const override { return Caption; }
};

// A field of the report's data set on its current record, shown in its display text (the field's display
// format applied; null shows empty). A field name the data set lacks raises the data set's Exception.
class TDataField : public TTextElement {
public:
    TDataField(std::string name, QRectF rect, std::string fieldName)
        : TTextElement(std::move(name), rect), FieldName(std::move(fieldName)) {}
    std::string FieldName;
    std::string Text(const TPrintContext& context) const override;
};

// The number of the page being laid out, after Prefix, as one text ("Strana: 3"); pages are numbered across
// a composite report. With WithPageTotal the text ends in " / N", N being the pages of the whole store.
class TPageNumberField : public TTextElement {
public:
    using TTextElement::TTextElement;
    std::string Prefix;
    bool WithPageTotal = false;
    std::string Text(const TPrintContext& context) const override;
    std::string RowText(const TPrintContext&) const override { return {}; }
    void Print(const TPrintContext& context, QPointF origin, TPage& page) const override;
};

// An image scaled into Rect: Picture when set, else the picture named by PictureId, else the one named by
// the text of PictureField on the current record, both through the report's picture resolver.
class TReportImage : public TReportElement {
public:
    using TReportElement::TReportElement;
    QImage Picture;
    std::string PictureId;
    std::string PictureField;
    // Keep the picture's proportions inside Rect (centred) instead of stretching it.
    bool KeepAspect = false;
    void Print(const TPrintContext& context, QPointF origin, TPage& page) const override;
};

// A straight rule from Rect's top left to its bottom right corner: give a height of 0 for a horizontal
// rule or a width of 0 for a vertical one.
class TReportLine : public TReportElement {
public:
    using TReportElement::TReportElement;
    double PenWidthMm = 0.2;
    void Print(const TPrintContext& context, QPointF origin, TPage& page) const override;
};

// An unfilled rectangle around Rect.
class TReportFrame : public TReportElement {
public:
    using TReportElement::TReportElement;
    double PenWidthMm = 0.2;
    void Print(const TPrintContext& context, QPointF origin, TPage& page) const override;
};

}  // namespace tulma
