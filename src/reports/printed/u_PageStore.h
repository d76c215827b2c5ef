// The page store: the laid-out pages of a report as lists of drawing items in millimetres, from which the
// preview, the printer, the PDF writer and the exports all work, so every output shows the same pages.
#pragma once

#include <QImage>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tulma {

enum class TTextAlign { Left, Right, Center };

// A font by family, size in points and weight; the engine's fonts are always given this way.
struct TPageFont {
    TPageFont() = default;
    explicit TPageFont(double sizePt, bool bold = false, bool italic = false)
        : SizePt(sizePt), Bold(bold), Italic(italic) {}

    std::string Family = "Liberation Sans";
    double SizePt = 10.0;
    bool Bold = false;
    bool Italic = false;

    friend bool operator==(const TPageFont&, const TPageFont&) = default;
};

enum class TPageItemKind { Text, Line, Rect, Image, Bars };

// One drawing instruction. Rect is in millimetres from the top left corner of the paper.
// Text: one line of text (never empty), drawn top-aligned in Rect with Align and clipped to Rect's width.
// Line: from Rect's top left to its bottom right corner (a horizontal or vertical rule).
// Rect: an unfilled frame. Image: Picture scaled into Rect. Bars: the filled black rectangles of Bars (a
// barcode symbol, in millimetres on the paper), Rect being the symbol's box.
struct TPageItem {
    TPageItemKind Kind = TPageItemKind::Text;
    QRectF Rect;
    std::string Text;
    TPageFont Font;
    TTextAlign Align = TTextAlign::Left;
    double PenWidthMm = 0.2;
    QImage Picture;
    std::string PictureId;  // the picture identifier an image came from, when it came from one
    std::shared_ptr<const std::vector<QRectF>> Bars;
    // Text only: the advance width of Text in Font as laid out (millimetres), -1 when not measured; the
    // painter places right-aligned and centred text by it and clips only text wider than its Rect.
    double TextWidthMm = -1.0;
    // Text only: the total page count is appended (" / N") once the whole store is laid out.
    bool AppendsPageTotal = false;
};

struct TPage {
    std::vector<TPageItem> Items;
};

// The rows one band report printed in its detail band, as texts, with the column captions matched to them;
// the exports write these instead of guessing columns from positions.
struct TDetailTable {
    std::string Title;
    std::vector<std::string> Captions;
    std::vector<std::vector<std::string>> Rows;
};

// "/ " followed by the number of pages.
std::string PageCountText(int pageCount);

class TPageStore {
public:
    // The title shown in the preview's caption; may be empty.
    std::string Title;
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    bool Duplex = false;
    // True once every page has been laid out; the preview prints and saves only a finished store.
    bool Finished = false;

    // The paper in millimetres, width and height as it stands upright; empty = A4 (label printers take
    // their label's size).
    QSizeF PaperMm;
    // The paper size in millimetres for the orientation.
    QSizeF PaperSizeMm() const;

    int PageCount() const { return layout_ ? laidOutCount_ : static_cast<int>(pages_.size()); }
    // Page index 0..PageCount()-1; an index outside raises Exception.
    const TPage& Page(int index) const;
    TPage& Page(int index);
    // Appends an empty page and returns it; Exception for a store laid out on demand.
    TPage& AddPage();
    void Clear();

    // Fills page pageIndex (given empty); the same index always gives the same page.
    using TPageLayout = std::function<void(int pageIndex, TPage& page)>;
    // Makes the store one of pageCount pages laid out on demand by layout, for sets of pages too many to
    // hold at once: Page lays a page out when it is not held, and only the kHeldPages pages asked for last
    // are held, so the store's memory stays bounded whatever its page count. A reference Page returned
    // stays valid until kHeldPages other pages have been asked for; changes to a page are lost when it is
    // let go. Pages added before are dropped.
    void SetPageLayout(int pageCount, TPageLayout layout);
    static constexpr size_t kHeldPages = 8;
    // Appends " " + PageCountText(PageCount()) to every text item marked AppendsPageTotal and clears the
    // mark, so the total needs no second layout pass: it never changes where anything stands. Pages laid
    // out on demand are not marked: their layout knows the page count.
    void ApplyPageTotal();

    std::vector<TDetailTable>& DetailTables() { return tables_; }
    const std::vector<TDetailTable>& DetailTables() const { return tables_; }

    // Every text item of the page, in the order drawn (for inspection and the text exports).
    std::vector<const TPageItem*> TextItems(int pageIndex) const;
    // The first text item of the page whose text equals text, or nullptr.
    const TPageItem* FindText(int pageIndex, const std::string& text) const;
    // The texts of all items of the page, in the order drawn.
    std::vector<std::string> Texts(int pageIndex) const;

private:
    std::vector<TPage> pages_;
    std::vector<TDetailTable> tables_;
    // A store laid out on demand: its layout, its page count and the pages held, the last asked first.
    TPageLayout layout_;
    int laidOutCount_ = 0;
    mutable std::list<std::pair<int, TPage>> held_;
};

}  // namespace tulma
