// Barcode labels: what each label carries, how many sit on a page at which pitch, the label printer's
// paper, the options dialog's layout check and memory, and the symbols decoding back to their code texts
// (rendered to a PNG and read by zbarimg, where zbar-tools is installed).
#include <gtest/gtest.h>

#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <set>

#include "managers/u_ScanCode.h"
#include "reports/printed/u_PageEnginePainter.h"
#include "reports/printed/u_rp_stitky.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

using reporttest::TPrintedReportFixture;

// Lays out label texts into a page store and checks the barcode items' number and place, or paints
// or exports the pages and lets external tools read the symbols back. Other tests follow the label
// texts from the report options and the layout through the dialog into its memory. That memory
// lies in the user settings and outlives a test, so the fixture clears it on both sides. Tests
// that need a missing tool are skipped, not failed.
class Labels : public TPrintedReportFixture {
protected:
    // New report options start from the remembered layout, so a layout left by an earlier run
    // could change what a test gets.
    Labels() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).remove(QStringLiteral("Labels"));
    }
    ~Labels() override {
        // The group is removed while test mode is still on, the same state in which the
        // constructor removed it and the test wrote it.
        QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).remove(QStringLiteral("Labels"));
        QStandardPaths::setTestModeEnabled(false);
    }

    // Codes start at 1001 and differ from label to label, so any count gives distinct symbols.
    static std::vector<TLabelText> Numbered(int count) {
        std::vector<TLabelText> labels;
        for (int i = 1; i <= count; ++i) labels.push_back({ArticleScanCode(1000 + i), {"Materiál " + std::to_string(i)}});
        return labels;
    }
    // The pointers lead into the store's own page items, so they are good only while the store
    // keeps that page. They come in item order, which the sheet test takes as label order.
    static std::vector<const TPageItem*> Symbols(const TPageStore& store, int page) {
        std::vector<const TPageItem*> symbols;
        for (const TPageItem& item : store.Page(page).Items)
            if (item.Kind == TPageItemKind::Bars) symbols.push_back(&item);
        return symbols;
    }
    // The codes zbarimg reads from page 0 rendered at 12 pixels per millimetre; none when zbarimg is missing.
    std::optional<std::multiset<std::string>> Decoded(const TPageStore& store) {
        // A missing program gives nullopt, which is different from an empty set: the first lets
        // the caller skip, the second means that nothing could be read.
        const QString zbarimg = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
        if (zbarimg.isEmpty()) return std::nullopt;
        const double pxPerMm = 12.0;
        const QSizeF paper = store.PaperSizeMm();
        // An A4 sheet becomes 2520 by 3564 pixels. A new QImage has undefined content, so it is
        // filled with white before painting.
        QImage image(int(paper.width() * pxPerMm), int(paper.height() * pxPerMm), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        PaintPage(painter, store, 0, pxPerMm);
        // Painting has to be finished before the image is saved.
        painter.end();
        const QString file = QString::fromStdString((TempDir() / "labels.png").string());
        EXPECT_TRUE(image.save(file));
        QProcess zbar;
        // With --raw each output line is the bare code without the symbol type in front, and -q
        // leaves out the statistics, so every line can be taken as a code.
        zbar.start(zbarimg, {QStringLiteral("--raw"), QStringLiteral("-q"), file});
        EXPECT_TRUE(zbar.waitForFinished(60000));
        // A multiset makes the order in which zbarimg finds the symbols irrelevant, but still
        // notices a code read twice.
        std::multiset<std::string> codes;
        for (const QString& line : QString::fromUtf8(zbar.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            codes.insert(line.trimmed().toStdString());
        return codes;
    }
};

TEST_F(Labels, ASheetPlacesItsColumnsAndRowsAtThePitchOfItsLayout) {
    struct TCase {
        int Columns, Rows;
        double Left, Top, Right, Bottom, GapX, GapY;
        int Count;
        std::vector<int> PerPage;
    };
    // The counts try the page breaks: 30 labels on 3 x 8 give 24 and 6, 10 on 2 x 5 fill one page
    // without an empty one after it, and 41 on 4 x 10 spill a single label over.
    const TCase cases[] = {{3, 8, 7, 13, 7, 13, 2.5, 0, 30, {24, 6}},
                           {2, 5, 10, 10, 10, 10, 5, 4, 10, {10}},
                           {4, 10, 0, 0, 0, 0, 0, 0, 41, {40, 1}}};
    for (const TCase& c : cases) {
        TLabelSheetLayout layout;
        layout.Columns = c.Columns;
        layout.Rows = c.Rows;
        layout.MarginLeft = c.Left, layout.MarginTop = c.Top, layout.MarginRight = c.Right, layout.MarginBottom = c.Bottom;
        layout.GapX = c.GapX, layout.GapY = c.GapY;
        auto store = LayoutLabels(Numbered(c.Count), layout);
        ASSERT_EQ(store->PageCount(), int(c.PerPage.size())) << c.Columns << "x" << c.Rows;
        EXPECT_EQ(store->PaperSizeMm(), QSizeF(210, 297));
        // Labels share what margins and gaps leave over. In the first case the width is (210 - 14
        // - 2 * 2.5) / 3, about 63.67 mm, and the height (297 - 26) / 8 = 33.875 mm.
        const double width = (210 - c.Left - c.Right - c.GapX * (c.Columns - 1)) / c.Columns;
        const double height = (297 - c.Top - c.Bottom - c.GapY * (c.Rows - 1)) / c.Rows;
        for (int page = 0; page < store->PageCount(); ++page) {
            const auto symbols = Symbols(*store, page);
            ASSERT_EQ(int(symbols.size()), c.PerPage[size_t(page)]);
            for (size_t n = 0; n < symbols.size(); ++n) {
                // Each symbol sits inside its label's box, the boxes a pitch apart.
                const double boxLeft = c.Left + double(n % size_t(c.Columns)) * (width + c.GapX);
                // Labels fill a row before the next one starts. In the first case label 4 has
                // column 4 % 3 = 1 and row 4 / 3 = 1, so its box begins near 73.17 mm from the
                // left and 46.875 mm from the top.
                const double boxTop = c.Top + double(n / size_t(c.Columns)) * (height + c.GapY);
                const QRectF box(boxLeft, boxTop, width, height);
                EXPECT_TRUE(box.contains(symbols[n]->Rect)) << "label " << n << " of page " << page;
            }
        }
    }
}

TEST_F(Labels, ALabelPrinterGetsOneLabelPerPageOfTheLabelsSize) {
    TLabelSheetLayout layout;
    // In this mode the paper is the label itself, so three labels make three pages and the A4 size
    // plays no part.
    layout.SingleLabel = true;
    layout.LabelWidth = 50;
    layout.LabelHeight = 25;
    auto store = LayoutLabels(Numbered(3), layout);
    EXPECT_EQ(store->PageCount(), 3);
    EXPECT_EQ(store->PaperSizeMm(), QSizeF(50, 25));
    EXPECT_EQ(PageSizeOf(*store).size(QPageSize::Millimeter), QSizeF(50, 25));
    // A height of 10 mm is under the 15 mm limit. Problem returns the message for the user, and
    // LayoutLabels refuses the same layout by throwing.
    layout.LabelHeight = 10;
    EXPECT_EQ(layout.Problem(), "Štítek musí mít šířku a výšku alespoň 15 mm.");
    EXPECT_THROW(LayoutLabels(Numbered(1), layout), Exception);
}

TEST_F(Labels, TheSymbolsOfARenderedSheetDecodeBackToTheirCodes) {
    for (TBarcodeKind kind : {TBarcodeKind::Code128, TBarcodeKind::QrCode}) {
        TLabelSheetLayout layout;
        layout.Symbology = kind;
        // One label for each kind of code. The article number 9999999999 does not fit into 32
        // bits, so a narrowing anywhere on the way would change the decoded text.
        const std::vector<TLabelText> labels = {{PieceScanCode(20, 1), {"20 / 001", "Inv. č.: INV-001", "Vrtačka"}},
                                                {ArticleScanCode(9999999999), {"Materiál"}},
                                                {StoragePlaceScanCode(12), {"Regál A"}}};
        // The store is a temporary that lives to the end of this statement, which is enough
        // because Decoded returns copies of the texts.
        auto decoded = Decoded(*LayoutLabels(labels, layout));
        if (!decoded) GTEST_SKIP() << "zbarimg (zbar-tools) is not installed; the symbols are not decoded";
        EXPECT_EQ(*decoded, (std::multiset<std::string>{"P:20/1", "A:9999999999", "M:12"})) << int(kind);
    }
}

// A sheet written to PDF and rasterised at a low resolution (a fax, a cheap scan, a screen at page zoom):
// every label's piece code decodes from its own label, and the symbols are drawn shapes, not pictures. QR
// modules are about 1 mm and read at 80 dpi; Code 128 modules on a 63 mm label are 0.3 to 0.45 mm, about
// one pixel at 80 dpi, which no reader resolves, so Code 128 is read at 120 dpi.
TEST_F(Labels, PieceCodesOfASheetWrittenToPdfDecodeAtLowResolution) {
    for (const char* tool : {"zbarimg", "pdftoppm", "pdfimages"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            GTEST_SKIP() << tool << " (zbar-tools, poppler-utils) is not installed";
    std::vector<TLabelText> labels;
    // The 24 labels fill exactly one sheet of the default layout. The first number grows from 37
    // to 37 * 24 * 24 = 21312, so the codes differ in length and the Code 128 symbols in density.
    for (int i = 1; i <= 24; ++i)
        labels.push_back({PieceScanCode(37 * i * i, i * 41 % 1000), {"Vrtačka příklepová", "Inv. č.: INV-" + std::to_string(i)}});
    const std::vector<std::pair<TBarcodeKind, int>> cases = {{TBarcodeKind::QrCode, 80}, {TBarcodeKind::Code128, 120}};
    for (const auto& [kind, dpi] : cases) {
        SCOPED_TRACE(dpi);
        TLabelSheetLayout layout;
        layout.Symbology = kind;
        const QString pdf = QString::fromStdString((TempDir() / "stitky.pdf").string());
        WritePdf(*LayoutLabels(labels, layout), pdf.toStdString());
        QProcess images;
        images.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf});
        ASSERT_TRUE(images.waitForFinished(30000));
        // The list of pdfimages opens with two header lines, so two line breaks mean that no
        // picture follows.
        EXPECT_EQ(QString::fromUtf8(images.readAllStandardOutput()).count('\n'), 2) << "no picture below the header";
        const QString prefix = QString::fromStdString((TempDir() / "stitky").string());
        QProcess raster;
        // With -singlefile the output is named prefix.png without a page number, which is the name
        // loaded below.
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, prefix});
        ASSERT_TRUE(raster.waitForFinished(60000));
        const QImage sheet(prefix + QStringLiteral(".png"));
        ASSERT_FALSE(sheet.isNull());
        // A scanner reads one label at a time: each label's box is decoded on its own.
        const double pxPerMm = dpi / 25.4;
        for (size_t n = 0; n < labels.size(); ++n) {
            // The box comes from the layout's own origin and size, so this also checks that the
            // symbol lies in the label it belongs to. A symbol reaching out of its box would be
            // cut off and not decode.
            const QRectF box(layout.LabelOrigin(int(n)), layout.LabelSize());
            // Millimetres turn into pixels at dpi / 25.4, about 3.15 per mm at 80 dpi and 4.72 at
            // 120.
            const QRect pixels(int(box.left() * pxPerMm), int(box.top() * pxPerMm), int(box.width() * pxPerMm),
                               int(box.height() * pxPerMm));
            const QString file = prefix + QString::number(n) + QStringLiteral(".png");
            ASSERT_TRUE(sheet.copy(pixels).save(file));
            QProcess zbar;
            zbar.start(QStandardPaths::findExecutable(QStringLiteral("zbarimg")), {QStringLiteral("--raw"), QStringLiteral("-q"), file});
            ASSERT_TRUE(zbar.waitForFinished(60000));
            // Trimming removes the line break after the code. The whole output must equal the
            // code, so a second symbol in the crop would fail too.
            EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed().toStdString(), labels[n].Code) << "label " << n;
        }
    }
}

// Pages laid out on demand are the same pages whenever they are asked for, in any order.
TEST_F(Labels, ASheetLaidOutAPageAtATimeGivesTheSamePagesAgain) {
    // 20 full pages of 24 labels and 5 more make 485 labels on 21 pages.
    auto store = LayoutLabels(Numbered(24 * 20 + 5), TLabelSheetLayout());
    ASSERT_EQ(store->PageCount(), 21);
    // The texts and the rectangle are kept as copies, so the later comparison does not depend on
    // what the store does with page 0 in between.
    const std::vector<std::string> firstTexts = store->Texts(0);
    const QRectF firstSymbol = Symbols(*store, 0).front()->Rect;
    // Going backwards asks for each page before the ones in front of it, so a layout that relied
    // on the previous page would show.
    for (int page = store->PageCount() - 1; page >= 0; --page) EXPECT_FALSE(store->Texts(page).empty());
    EXPECT_EQ(store->Texts(0), firstTexts);
    EXPECT_EQ(Symbols(*store, 0).front()->Rect, firstSymbol);
    EXPECT_EQ(Symbols(*store, 20).size(), 5u);
    // Pages count from 0, so 20 is the last one and 21 throws.
    EXPECT_THROW(store->Page(21), Exception);
}

TEST_F(Labels, PieceArticleAndPlaceLabelsCarryTheirCodesAndLines) {
    TqrpOptionsStitky options;
    options.Subject = TLabelSubject::Pieces;
    options.ToolCribId = 1;
    options.ArticleId = 2;
    std::vector<TLabelText> labels = LabelsOf(options);  // pieces 1 and 3; 2 is discarded
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].Code, "P:20/1");
    EXPECT_EQ(labels[1].Code, "P:20/3");
    EXPECT_EQ(labels[0].Lines.at(1), "Inv. č.: INV-001");
    EXPECT_EQ(labels[0].Lines.back(), "Vrtačka");
    // A piece named by its id is printed even though it is discarded; only the listing of a whole
    // article leaves it out.
    options.PieceId = 2;
    labels = LabelsOf(options);
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].Code, "P:20/2");

    // ArticleId and PieceId are still set from above, but they do not narrow the article labels:
    // all three articles come.
    options.Subject = TLabelSubject::Articles;
    labels = LabelsOf(options);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0].Code, "A:3");
    EXPECT_EQ(labels[2].Lines.back(), "Šroub M8");

    options.Subject = TLabelSubject::StoragePlaces;
    labels = LabelsOf(options);
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[1].Code, "M:2");
    // A storage place label has the place's name first and its description below.
    EXPECT_EQ(labels[1].Lines, (std::vector<std::string>{"Regál A", "Vlevo u dveří"}));
}

TEST_F(Labels, TheReportPreviewsTheSheetOrSaysThereIsNothingToPrint) {
    auto options = OptionsFor<TqrpOptionsStitky>("TUL-500-stk");
    options->Subject = TLabelSubject::StoragePlaces;
    const TPageStore* store = Run("TUL-500-stk", *options);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Symbols(*store, 0).size(), 3u);
    // No storage place matches crib 99. Run then gives no store at all instead of an empty page,
    // and the user gets an information message.
    options->StoragePlaceFilter->ToolCribId = 99;
    EXPECT_EQ(Run("TUL-500-stk", *options), nullptr);
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Info),
              std::vector<std::string>{"Není co tisknout: výběr neobsahuje žádný štítek."});
}

TEST_F(Labels, TheDialogRefusesLabelsThatDoNotFitAndRemembersTheLayout) {
    // The using declarations make the two methods callable from the test, which plays the part of
    // the code that opens and closes the dialog.
    struct TOpenDialog : TdlgReportOptionsStitky {
        using TdlgReportOptionsStitky::LoadOptions;
        using TdlgReportOptionsStitky::StoreOptions;
    };
    TqrpOptionsStitky options;
    TOpenDialog dialog;
    dialog.LoadOptions(options);
    EXPECT_TRUE(dialog.btOk()->isEnabled());
    // Thirty rows leave at most 297 / 30 = 9.9 mm for a label, under the 15 mm limit, so OK is
    // disabled as soon as the value changes. The boxes are found by object name, so renaming them
    // in the dialog breaks this test.
    dialog.findChild<QSpinBox*>("edRows")->setValue(30);
    EXPECT_FALSE(dialog.btOk()->isEnabled());
    dialog.findChild<QSpinBox*>("edRows")->setValue(10);
    dialog.findChild<QSpinBox*>("edColumns")->setValue(4);
    EXPECT_TRUE(dialog.btOk()->isEnabled());
    // Storing writes the layout to the options and to the memory as well; the checks below read
    // both, then a new options object that starts from the memory.
    dialog.StoreOptions(options);
    EXPECT_EQ(options.Layout.Columns, 4);
    const TLabelSheetLayout remembered = TLabelSheetLayout::Remembered();
    EXPECT_EQ(remembered.Columns, 4);
    EXPECT_EQ(remembered.Rows, 10);
    EXPECT_EQ(TqrpOptionsStitky().Layout.Columns, 4);
}

// The README's picture of a label sheet: written only when TULMA_SCREENSHOT_DIR names a folder.
TEST_F(Labels, Screenshot) {
    const QString dir = qEnvironmentVariable("TULMA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "TULMA_SCREENSHOT_DIR is not set";
    TqrpOptionsStitky options;
    options.Subject = TLabelSubject::Pieces;
    options.ToolCribId = 1;
    options.ArticleId = 2;
    std::vector<TLabelText> labels = LabelsOf(options);
    // The same options serve all three subjects in turn. The 2 pieces, 3 places and 3 articles
    // make 8 labels, which fit on page 0, the only one painted.
    options.Subject = TLabelSubject::StoragePlaces;
    for (TLabelText& label : LabelsOf(options)) labels.push_back(std::move(label));
    options.Subject = TLabelSubject::Articles;
    for (TLabelText& label : LabelsOf(options)) labels.push_back(std::move(label));
    auto store = LayoutLabels(labels, TLabelSheetLayout());
    // The top of the sheet, where the labels are, at about 200 dpi.
    const double pxPerMm = 8.0;
    // The image is 1680 by 960 pixels and covers just the upper 120 mm; what the page has below
    // that falls outside and is not drawn.
    QImage image(int(210 * pxPerMm), int(120 * pxPerMm), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintPage(painter, *store, 0, pxPerMm);
    painter.end();
    EXPECT_TRUE(image.save(dir + "/label-sheet.png"));
}

}  // namespace
}  // namespace tulma
