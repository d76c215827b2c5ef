// What leaves the page store: PDF files (read back with pdftotext), printed page ranges and the exports.
#include <gtest/gtest.h>

#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fstream>
#include <sstream>

#include "reports/printed/u_BandReport.h"
#include "reports/printed/u_PageEngineExport.h"
#include "reports/printed/u_PageEngineColumns.h"
#include "reports/printed/u_PageEngineFrame.h"
#include "reports/printed/u_PageEngineMetrics.h"
#include "reports/printed/u_PageEnginePainter.h"
#include "u_ReportTestTables.h"

namespace tulma {
namespace {

using reporttest::NumberedRows;
using reporttest::TextTable;

// Runs a two-column report with the standard frame through Prepare and hands back its pages. The
// report dies when this returns while the tests go on reading the store, so the pages must not
// depend on it. countPages has to reach the frame before Prepare lays the pages out.
std::unique_ptr<TPageStore> SampleStore(int rows, bool countPages = true) {
    TBandReport report("Aktuální stav skladu");
    TStandardFrameTexts texts;
    texts.ReportName = "Aktuální stav skladu";
    texts.ReportId = "TUL-120-sts";
    texts.ProcessedAt = "15.03.2024 10:00:00";
    const auto frame = AddStandardFrame(report, texts);
    AddColumns(report, {{"Číslo", "no", 25}, {"Název", "name", 90}});
    report.SetOwnedDataSet(TextTable({"no", "name"}, NumberedRows(rows)));
    ShowPageTotal(frame, countPages);
    return report.Prepare();
}

// Reads in binary mode so that line ends and the byte order mark arrive unchanged. A file that
// can't be opened gives an empty string, so a check for non-empty text also catches an export that
// was never written.
std::string ReadAll(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a PDF file as pdftotext reads it (pages separated by form feeds).
std::string PdfText(const QString& path) {
    QProcess process;
    // -layout keeps the cells of a row on one line, which the searches for a name followed by a
    // line break rely on, and the final "-" sends the text to standard output. If the tool fails
    // to start, the result is an empty string and the counts below come out as zero.
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput()).toStdString();
}

// Counts matches that don't overlap, since each search resumes behind the last match: "aa" occurs
// twice in "aaaa". part must not be empty, because an empty match would never move the search
// forward.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

TEST(PageOutput, PdfCarriesEveryPageWithItsCzechTexts) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    QTemporaryDir dir;
    const auto store = SampleStore(100);
    const QString path = dir.filePath(QStringLiteral("sestava.pdf"));
    SaveStoreAs(*store, path.toStdString(), TExportFormat::Pdf);

    const std::string text = PdfText(path);
    const int pages = store->PageCount();
    ASSERT_GE(pages, 2);
    // pdftotext closes each page with a form feed, the last one included, so their number equals
    // the page count.
    EXPECT_EQ(Occurrences(text, "\f"), pages);
    EXPECT_EQ(Occurrences(text, "Tisková sestava systému TULMA"), pages);
    // pdftotext drops the narrow space of "/ N"; the total still follows every page number.
    std::string compact = text;
    std::erase(compact, ' ');
    // The word after the total pins down its end: with 3 pages, "/3Zpracováno" can't match a total
    // such as 30.
    EXPECT_EQ(Occurrences(compact, "/" + std::to_string(pages) + "Zpracováno"), pages);
    // The line break keeps row 1 from being found in "kůň 10" or "kůň 100". Row 100 is the last
    // one, so no longer number can stand in for it below.
    EXPECT_NE(text.find("Žluťoučký kůň 1\n"), std::string::npos);
    EXPECT_NE(text.find("Žluťoučký kůň 100"), std::string::npos);
    EXPECT_NE(text.find("Zpracováno: 15.03.2024 10:00:00"), std::string::npos);
}

TEST(PageOutput, PdfToAnUnwritablePlaceIsRefused) {
    const auto store = SampleStore(1);
    // The folder doesn't exist, so no file can be created. Both formats have to tell the caller by
    // an exception instead of returning as if the file were saved.
    EXPECT_THROW(SaveStoreAs(*store, "/nonexistent-folder/x.pdf", TExportFormat::Pdf), Exception);
    EXPECT_THROW(SaveStoreAs(*store, "/nonexistent-folder/x.csv", TExportFormat::Csv), Exception);
}

TEST(PageOutput, PrintRangeTakesZeroAsTheEnds) {
    struct TCase {
        int From, To, Count;
        std::pair<int, int> Pages;
    };
    // A zero start becomes page 1 and a zero end the last page. An end past the last page is cut
    // back: 4 to 9 of 5 gives 4 to 5.
    const std::vector<TCase> cases = {
        {0, 0, 5, {1, 5}}, {2, 0, 5, {2, 5}}, {0, 3, 5, {1, 3}}, {2, 4, 5, {2, 4}}, {4, 9, 5, {4, 5}}, {0, 0, 1, {1, 1}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePrintRange(c.From, c.To, c.Count), c.Pages) << c.From << ".." << c.To << " of " << c.Count;
}

TEST(PageOutput, PrintingARangeSendsOnlyThosePages) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    QTemporaryDir dir;
    const auto store = SampleStore(150);
    // The range printed below ends at page 3, so the sample has to fill at least that many pages.
    ASSERT_GE(store->PageCount(), 3);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir.filePath(QStringLiteral("tisk.pdf"));
    printer.setOutputFileName(path);
    PrintPages(*store, printer, 2, 3);
    const std::string text = PdfText(path);
    EXPECT_EQ(Occurrences(text, "\f"), 2);
    EXPECT_EQ(text.find("Žluťoučký kůň 1\n"), std::string::npos);
    // PrintPages counts pages from 1 but Texts from 0, so Texts(1) belongs to page 2, the first
    // one sent. Row 1 stands on page 1 and must therefore be absent.
    EXPECT_NE(text.find(store->Texts(1).back()), std::string::npos);
}

// A page with one text item of the text's exact measured width, or (wide) a far wider one, painted at dpi.
QImage PaintedText(const std::string& text, const TPageFont& font, double dpi, bool wide) {
    TPageStore store;
    TPageItem item;
    item.Kind = TPageItemKind::Text;
    item.Text = text;
    item.Font = font;
    // Position and size are in millimetres. The tight box leaves no spare width at all, while the
    // wide one adds 50 mm, so only the tight one could cut the text.
    item.Rect = QRectF(10, 10, TextWidthMm(font, text) + (wide ? 50 : 0), LineHeightMm(font));
    store.AddPage().Items.push_back(item);
    const double pxPerMm = dpi / 25.4;
    // The image covers 120 by 25 mm. At 96 dpi a millimetre is about 3.78 pixels, which gives 453
    // by 94 after truncation.
    QImage image(static_cast<int>(120 * pxPerMm), static_cast<int>(25 * pxPerMm), QImage::Format_RGB32);
    // An inch is 0.0254 m and the added half rounds to the nearest whole number: 96 dpi becomes
    // 3780 dots per metre. Qt sizes fonts given in points by the device's resolution, so the image
    // has to state the same dpi as the scale passed to PaintPage.
    const int dotsPerMeter = static_cast<int>(dpi / 0.0254 + 0.5);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels; without the fill two equal paintings could compare as
    // different.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, store, 0, pxPerMm);
    painter.end();
    return image;
}

// A line measured to fill its column paints within it on the screen at any zoom, on a 600-dpi PDF and on
// a printer: clipping it at the column's edge takes nothing away.
TEST(PageOutput, TextPaintsWithinItsMeasuredWidthOnEveryDevice) {
    const std::vector<std::pair<std::string, TPageFont>> texts = {
        {"Rukavice pro práci", TPageFont(8)},
        {"Filtr - úložná místa: práci", TPageFont(10)},
        {"ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", TPageFont(8, true)},
    };
    for (const double dpi : {72.0, 96.0, 120.0, 150.0, 300.0, 600.0}) {
        for (const auto& [text, font] : texts) {
            const QImage tight = PaintedText(text, font, dpi, false);
            const QImage wide = PaintedText(text, font, dpi, true);
            // Both images have the same size and the text starts at the same point, so a single
            // differing pixel means that the box width changed what was painted.
            EXPECT_TRUE(tight == wide) << text << " at " << dpi << " dpi";
        }
    }
}

TEST(PageOutput, CsvHoldsTheDetailRowsQuotedWhereNeeded) {
    TBandReport report("Seznam");
    AddColumns(report, {{"Číslo", "no", 25}, {"Název", "name", 90}});
    report.SetOwnedDataSet(TextTable({"no", "name"}, {{"1", "Šroub, M8"}, {"2", "Matice \"M8\""}, {"3", "dva\nřádky"}}));
    const auto store = report.Prepare();
    // The text starts with the UTF-8 byte order mark, in a literal of its own so that the hex
    // escape ends there whatever the heading begins with. A comma, a quote or a line break puts
    // the cell in quotes and inner quotes are doubled. The break inside the cell stays a bare \n
    // while rows end with \r\n.
    EXPECT_EQ(CsvText(*store), "\xEF\xBB\xBF" "Číslo,Název\r\n1,\"Šroub, M8\"\r\n2,\"Matice \"\"M8\"\"\"\r\n3,\"dva\nřádky\"\r\n");
}

TEST(PageOutput, HtmlEscapesTextAndPlainTextKeepsPagesApart) {
    // The title holds all three characters that HTML has to escape: <, > and &.
    TBandReport report("Nářadí <a> & spol.");
    report.AddBand(TBandKind::PageHeader, 6).Add<TReportLabel>("lblHead", QRectF(0, 0, 80, 5), "Hlavička");
    AddColumns(report, {{"Číslo", "no", 25}, {"Název", "name", 90}});
    report.SetOwnedDataSet(TextTable({"no", "name"}, NumberedRows(80)));
    const auto store = report.Prepare();
    ASSERT_GE(store->PageCount(), 2);

    const std::string html = HtmlText(*store);
    EXPECT_NE(html.find("<h1>Nářadí &lt;a&gt; &amp; spol.</h1>"), std::string::npos);
    // Row 80 is the last one, so finding it shows that the export goes past the first page.
    EXPECT_NE(html.find("<tr><td>n80</td><td>Žluťoučký kůň 80</td></tr>"), std::string::npos);

    const std::string text = PlainText(*store);
    // Here the form feed stands between pages, not after each as in pdftotext's output, so there
    // is one fewer than pages.
    EXPECT_EQ(Occurrences(text, "\f"), store->PageCount() - 1);
    EXPECT_EQ(Occurrences(text, "Hlavička"), store->PageCount());
    // The trailing space tells n1 from n10 to n19.
    EXPECT_NE(text.find("n1 "), std::string::npos);
    EXPECT_NE(text.find("Žluťoučký kůň 80\n"), std::string::npos);

    QTemporaryDir dir;
    // Goes through the list of formats itself, so a format added there is saved and checked here
    // without a change to the test.
    for (const auto& format : ExportFormats()) {
        const QString path = dir.filePath(QStringLiteral("export.") + QString::fromStdString(format.Extension));
        SaveStoreAs(*store, path.toStdString(), format.Format);
        EXPECT_FALSE(ReadAll(path).empty()) << format.Extension;
    }
    EXPECT_EQ(ReadAll(dir.filePath(QStringLiteral("export.html"))), html);
}

}  // namespace
}  // namespace tulma
