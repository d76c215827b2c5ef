// TLabelSheetLayout, how barcode labels sit on paper (an A4 sheet of columns × rows within its margins, or
// one label per page on a label printer), remembered for the user; and the page store of a set of labels.
#pragma once

#include <QPointF>
#include <QSizeF>
#include <memory>
#include <string>
#include <vector>

#include "reports/data/u_rd_Labels.h"
#include "reports/printed/u_BarcodeSymbol.h"
#include "reports/printed/u_PageStore.h"

namespace tulma {

struct TLabelSheetLayout {
    // false: an A4 sheet (portrait) of Columns × Rows labels; true: one label of LabelWidth × LabelHeight
    // per page, the page being the label.
    bool SingleLabel = false;
    int Columns = 3;
    int Rows = 8;
    // Millimetres: the sheet's margins and the gaps between neighbouring labels.
    double MarginLeft = 7.0, MarginTop = 13.0, MarginRight = 7.0, MarginBottom = 13.0;
    double GapX = 2.5, GapY = 0.0;
    // Millimetres: the label of a label printer.
    double LabelWidth = 62.0, LabelHeight = 29.0;
    TBarcodeKind Symbology = TBarcodeKind::Code128;

    // The size of one label: the single label's, or the sheet's width and height less margins and gaps,
    // shared by the columns and rows.
    QSizeF LabelSize() const;
    // The distance from one label's top left corner to the next one's, across and down.
    QSizeF Pitch() const;
    int PerPage() const { return SingleLabel ? 1 : Columns * Rows; }
    // The top left corner of label n (0-based) of a page.
    QPointF LabelOrigin(int n) const;
    // An empty text when labels fit; otherwise why not ("Štítky se na stránku nevejdou.", or "Štítek musí
    // mít šířku a výšku alespoň 15 mm." for a label smaller than the symbol and a line need).
    std::string Problem() const;

    // The layout last confirmed by the user, from QSettings("Kavor", "TULMA") group "Labels"; the defaults
    // for what is missing or out of range.
    static TLabelSheetLayout Remembered();
    void Remember() const;
};

// The labels laid out in order, page after page; each label prints its lines (the first bold, each fitted
// to the label) and its symbol's bars: under the lines across the label for Code 128, at the left for QR.
// The store lays its pages out a page at a time as they are asked for (its memory stays bounded for any
// number of labels). Raises Exception with layout's problem, or when a symbol cannot be drawn.
std::unique_ptr<TPageStore> LayoutLabels(const std::vector<TLabelText>& labels, const TLabelSheetLayout& layout);

}  // namespace tulma
