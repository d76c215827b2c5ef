// Paints the pages of a page store on any QPainter device at any scale, and writes them to a PDF file or
// sends a page range to a printer; the preview, the printer and the PDF file thus show identical pages.
#pragma once

#include <QPointF>
#include <string>
#include <utility>

#include "reports/printed/u_PageStore.h"

class QPainter;
class QPageSize;
class QPrinter;

namespace tulma {

// Draws the items of page pageIndex with the paper's top left corner at origin (device pixels) and
// pxPerMm device pixels per millimetre. Exception for a page the store lacks.
void PaintPage(QPainter& painter, const TPageStore& store, int pageIndex, double pxPerMm, QPointF origin = {});

// The store's paper: A4, or its own PaperMm.
QPageSize PageSizeOf(const TPageStore& store);

// Writes every page of store to a PDF file at path (the store's paper and orientation, fonts embedded).
// Exception "Soubor '<path>' nelze zapsat." when the file cannot be written.
void WritePdf(const TPageStore& store, const std::string& path);

// The pages to print for a range chosen in the print dialog: 0 as the first page means 1, 0 as the last
// page means the last page of the store; the result is clamped to 1..pageCount.
std::pair<int, int> ResolvePrintRange(int fromPage, int toPage, int pageCount);

// Prints pages fromPage..toPage (1-based, inclusive, as ResolvePrintRange gives them) on printer, which
// takes the store's orientation and duplex. Exception when the printer cannot start.
void PrintPages(const TPageStore& store, QPrinter& printer, int fromPage, int toPage);

// Applies the store's page orientation and duplex wish to printer (horizontal duplex or simplex).
void ApplyPageSettings(const TPageStore& store, QPrinter& printer);

}  // namespace tulma
