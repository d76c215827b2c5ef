// The preview window: status and caption texts, page keys and buttons, zoom, saving, printing, and a
// screenshot of a short example report for a look at the real thing.
#include <gtest/gtest.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "foundation/u_UserInteraction.h"
#include "widgets/u_StandardDialogTexts.h"
#include "reports/framework/u_frm_Preview.h"
#include "reports/printed/u_BandReport.h"
#include "reports/printed/u_PageEngineColumns.h"
#include "reports/printed/u_PageEngineFrame.h"
#include "support/u_TestEnvironment.h"
#include "u_FakeReports.h"
#include "u_ReportTestTables.h"

namespace tulma {
namespace {

using reporttest::TScopedRunner;

// Builds a store by hand, without a report, so the window can be tested on an exact number of
// pages. Each page carries one text with its own number, which the saving test later looks for in
// the exported file.
std::unique_ptr<TPageStore> PagesStore(int pages, std::string title = "Výpůjčky") {
    auto store = std::make_unique<TPageStore>();
    store->Title = std::move(title);
    for (int i = 1; i <= pages; ++i) {
        TPageItem item;
        item.Rect = QRectF(20, 20, 100, 6);
        item.Text = "Strana " + std::to_string(i);
        store->AddPage().Items.push_back(item);
    }
    // Set here because no report run fills this store.
    store->Finished = true;
    return store;
}

// The name is the button's object name. It has to exist, because the result of the search is used
// without a check.
bool Enabled(const TfrmPreview& preview, const char* name) {
    return preview.findChild<QToolButton*>(QLatin1String(name))->isEnabled();
}

TEST(PreviewWindow, ShowsPageCountInCaptionAndStatusAndEnablesOnlyUsefulButtons) {
    const auto store = PagesStore(3);
    TfrmPreview preview(store.get());
    EXPECT_EQ(preview.windowTitle().toStdString(), "Výpůjčky - počet stran: 3 z 3");
    EXPECT_EQ(preview.StatusText().toStdString(), "Stránka 1 z 3");
    EXPECT_EQ(preview.findChild<QToolButton*>(QStringLiteral("Print"))->toolTip().toStdString(), "Tisk na tiskárnu");
    EXPECT_EQ(preview.findChild<QToolButton*>(QStringLiteral("SaveReport"))->toolTip().toStdString(), "Export do souboru");
    EXPECT_EQ(preview.findChild<QToolButton*>(QStringLiteral("CloseWindow"))->toolTip().toStdString(), "Zavři okno");
    // The window opens fitted to the page width, without any click.
    EXPECT_TRUE(preview.findChild<QToolButton*>(QStringLiteral("ZoomToWidth"))->isChecked());
    struct TState {
        int Page;
        bool Back, Forward;
    };
    // The states must stay in ascending page order, because the loop moves only forward with
    // NextPageClick(). First page, middle and last cover the combinations of the back and forward
    // buttons; printing and saving remain available on all three.
    for (const auto& state : std::vector<TState>{{1, false, true}, {2, true, true}, {3, true, false}}) {
        while (preview.CurrentPage() < state.Page) preview.NextPageClick();
        EXPECT_EQ(preview.StatusText().toStdString(), "Stránka " + std::to_string(state.Page) + " z 3");
        EXPECT_EQ(Enabled(preview, "FirstPage"), state.Back);
        EXPECT_EQ(Enabled(preview, "PreviousPage"), state.Back);
        EXPECT_EQ(Enabled(preview, "NextPage"), state.Forward);
        EXPECT_EQ(Enabled(preview, "LastPage"), state.Forward);
        EXPECT_TRUE(Enabled(preview, "Print"));
        EXPECT_TRUE(Enabled(preview, "SaveReport"));
    }
}

// Maximized is a request only a window manager carries out; the window covers the work area without one.
TEST(PreviewWindow, CoversTheWorkAreaEvenWithoutAWindowManager) {
    const auto store = PagesStore(1);
    TfrmPreview preview(store.get());
    EXPECT_TRUE(preview.windowState() & Qt::WindowMaximized);
    ASSERT_NE(preview.screen(), nullptr);
    // Checked before the window is shown, so the constructor itself has to set the geometry; the
    // maximized flag alone would not change it.
    EXPECT_EQ(preview.geometry(), preview.screen()->availableGeometry());
}

TEST(PreviewWindow, PageKeysTurnPagesAndOnlyPlainCtrlJumpsToTheEnds) {
    struct TCase {
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        int From, To;
    };
    // From and To are page numbers from 1 in a store of five pages. Ctrl with Shift turns a single
    // page just like the plain key, and the last two rows show that turning past either end stays
    // on the page.
    const std::vector<TCase> cases = {
        {Qt::Key_PageDown, Qt::NoModifier, 2, 3},
        {Qt::Key_PageDown, Qt::ControlModifier, 2, 5},
        {Qt::Key_PageDown, Qt::ControlModifier | Qt::ShiftModifier, 2, 3},
        {Qt::Key_PageUp, Qt::NoModifier, 3, 2},
        {Qt::Key_PageUp, Qt::ControlModifier, 3, 1},
        {Qt::Key_PageUp, Qt::ControlModifier | Qt::ShiftModifier, 3, 2},
        {Qt::Key_Home, Qt::NoModifier, 4, 1},
        {Qt::Key_End, Qt::NoModifier, 2, 5},
        {Qt::Key_PageDown, Qt::NoModifier, 5, 5},
        {Qt::Key_PageUp, Qt::NoModifier, 1, 1},
    };
    const auto store = PagesStore(5);
    TfrmPreview preview(store.get());
    // The window has to be visible for the Escape check at the end to mean anything.
    preview.show();
    for (const auto& c : cases) {
        // Each case starts over from page 1 and steps forward to its From page, so the cases do
        // not depend on each other's result.
        preview.FirstPageClick();
        while (preview.CurrentPage() < c.From) preview.NextPageClick();
        QTest::keyClick(&preview, c.Key, c.Modifiers);
        EXPECT_EQ(preview.CurrentPage(), c.To) << "key " << c.Key << " modifiers " << c.Modifiers << " from " << c.From;
    }
    // Keys reaching the scrolling page area turn pages too instead of scrolling.
    preview.FirstPageClick();
    // A scroll area handles Page Down itself by scrolling. Sending the key to its viewport checks
    // that the window gets hold of it first.
    QTest::keyClick(preview.findChild<QScrollArea*>()->viewport(), Qt::Key_PageDown);
    EXPECT_EQ(preview.CurrentPage(), 2);
    QTest::keyClick(&preview, Qt::Key_Escape);
    EXPECT_FALSE(preview.isVisible());
}

TEST(PreviewWindow, ZoomStepsByTenAndFitsThePageOrItsWidth) {
    const auto store = PagesStore(1);
    TfrmPreview preview(store.get());
    // The window starts maximized, and a set size only holds once that state is cleared. The
    // comparisons below need a known window size.
    preview.setWindowState(Qt::WindowNoState);
    preview.resize(800, 600);
    preview.show();
    preview.Zoom100Click();
    EXPECT_EQ(preview.Zoom(), 100);
    preview.ZoomInClick();
    EXPECT_EQ(preview.Zoom(), 110);
    preview.ZoomOutClick();
    preview.ZoomOutClick();
    // From 110 two steps down give 90. The clicks on the page then go the same way: left raises it
    // to 100 and right brings it back to 90.
    EXPECT_EQ(preview.Zoom(), 90);
    auto* page = preview.findChild<TPageView*>(QStringLiteral("QRPreview"));
    QTest::mouseClick(page, Qt::LeftButton);
    EXPECT_EQ(preview.Zoom(), 100);
    QTest::mouseClick(page, Qt::RightButton);
    EXPECT_EQ(preview.Zoom(), 90);

    // The largest size the viewport can have, as if no scroll bars were needed, so the limit does
    // not change when a zoom step shows or hides them.
    const QSize viewport = preview.findChild<QScrollArea*>()->maximumViewportSize();
    preview.ZoomFitClick();
    EXPECT_LE(page->width(), viewport.width());
    EXPECT_LE(page->height(), viewport.height());
    preview.ZoomToWidthClick();
    EXPECT_LE(page->width(), viewport.width());
    // Being no wider than the viewport would also hold for a tiny page, so the page must fill more
    // than 80% of the width as well.
    EXPECT_GT(page->width(), viewport.width() * 8 / 10);
    // In a window 800 wide and 600 high, an upright page filling the width is taller than the
    // view. This tells the fit to width apart from the fit to the whole page.
    EXPECT_GT(page->height(), viewport.height());
}

// For the tests that need a temporary folder or read back the messages shown to the user.
class PreviewWindowFiles : public testsupport::TTestEnvironment {};

TEST_F(PreviewWindowFiles, AMissingPageStoreIsReportedAndTheWindowStillOpens) {
    // The store exists but has no pages, which is how a failed report reaches the window here.
    TPageStore empty;
    TfrmPreview preview(&empty);
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Error), std::vector<std::string>{"Nelze vytvořit sestavu!"});
    EXPECT_EQ(preview.StatusText().toStdString(), "Stránka 1 z 0");
    EXPECT_FALSE(Enabled(preview, "Print"));
    // Calls the actions directly, past the disabled button. Both have to return with nothing to
    // print or save, and no runner is set up here to answer a dialog.
    preview.PrintClick();
    preview.SaveClick();
}

TEST_F(PreviewWindowFiles, SaveOffersPdfFirstAndWritesTheChosenFormat) {
    const auto store = PagesStore(2);
    TfrmPreview preview(store.get());
    struct TCase {
        int Filter;
        const char* Name;
        const char* Expected;
    };
    // Filter is the position in the dialog's list of formats. The names check the suffix: "vystup"
    // and "text" get the one belonging to the chosen format, while "radky.csv" already has it and
    // must not get a second.
    for (const auto& c : std::vector<TCase>{{0, "vystup", "vystup.pdf"}, {1, "radky.csv", "radky.csv"}, {3, "text", "text.txt"}}) {
        std::string preselected;
        // The runner takes the place of the user: it receives the dialog that would open, fills it
        // in and returns the result. The reference cast throws if some other dialog turns up.
        TScopedRunner runner([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            preselected = files.selectedNameFilter().toStdString();
            EXPECT_EQ(files.windowTitle().toStdString(), "Uložit sestavu");
            files.selectNameFilter(files.nameFilters().at(c.Filter));
            files.selectFile(QString::fromStdString((TempDir() / c.Name).string()));
            return int(QDialog::Accepted);
        });
        preview.SaveClick();
        // PDF is offered first each time, even after another format was chosen in the previous
        // round.
        EXPECT_EQ(preselected, "Dokument PDF (*.pdf)");
        EXPECT_TRUE(std::filesystem::exists(TempDir() / c.Expected)) << c.Expected;
    }
    // A PDF file starts with this signature, so the content really has the format and not just the
    // name.
    EXPECT_EQ(ReadFile(TempDir() / "vystup.pdf").substr(0, 5), "%PDF-");
    // The text of the second page shows that saving takes the whole report and not just the page
    // on view.
    EXPECT_NE(ReadFile(TempDir() / "text.txt").find("Strana 2"), std::string::npos);
}

TEST_F(PreviewWindowFiles, PrintingWithTheRangeLeftAtZeroPrintsEveryPageInTheReportsOrientation) {
    auto store = PagesStore(3);
    store->Orientation = QPageLayout::Landscape;
    TfrmPreview preview(store.get());
    const std::string path = (TempDir() / "tisk.pdf").string();
    // Output goes to a PDF file, so the test needs no printer and the pages can be counted
    // afterwards.
    preview.Printer().setOutputFormat(QPrinter::PdfFormat);
    preview.Printer().setOutputFileName(QString::fromStdString(path));
    std::pair<int, int> offered;
    bool offersFile = false;
    TScopedRunner runner([&](QDialog& dialog) {
        auto& print = dynamic_cast<QPrintDialog&>(dialog);
        offered = {print.minPage(), print.maxPage()};
        offersFile = print.testOption(QAbstractPrintDialog::PrintToFile);
        print.printer()->setPrintRange(QPrinter::PageRange);
        // A page range from 0 to 0 is what Qt uses for a range that was not set. Taken literally
        // it would print nothing, so the window has to read it as all pages.
        print.printer()->setFromTo(0, 0);
        return int(QDialog::Accepted);
    });
    preview.PrintClick();
    EXPECT_EQ(offered, std::make_pair(1, 3));
    EXPECT_TRUE(offersFile) << "without a printer, printing to a PDF file is the only way to print";
    EXPECT_EQ(preview.Printer().pageLayout().orientation(), QPageLayout::Landscape);
    const std::string pdf = ReadFile(path);
    int pages = 0;
    // Counts the page objects in the file. The character after "/Page" is part of the search, so
    // that "/Type /Pages", the node above the pages, is not counted; the two loops cover a line
    // break and a space in that place.
    for (size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1)) ++pages;
    for (size_t at = pdf.find("/Type /Page "); at != std::string::npos; at = pdf.find("/Type /Page ", at + 1)) ++pages;
    EXPECT_EQ(pages, 3);
}

// The print and save dialogs a clerk reaches from the preview are Qt's own; they speak Czech once the
// program installs Qt's translation (where the system has it).
TEST(PreviewWindow, QtsOwnDialogsSpeakCzech) {
    const QString translations = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The translation comes with the Qt installation and not with the program, so a system without
    // it skips the test and does not fail it.
    if (!QFileInfo::exists(translations + QStringLiteral("/qtbase_cs.qm"))) GTEST_SKIP() << "Qt's Czech translation is missing";
    ASSERT_TRUE(InstallStandardDialogTexts());
    EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print").toStdString(), "Tisk");
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "&Save").toStdString(), "&Uložit");
}

// A short example report previewed through the registered preview; the screenshot lands in the build folder.
TEST(PreviewWindow, ExampleReportScreenshot) {
    TBandReport report("Aktuální stav skladu");
    TStandardFrameTexts texts;
    texts.ReportName = "Aktuální stav skladu";
    texts.ReportId = "TUL-120-sts";
    texts.HeaderFields = {{"Výdejna:", "1 - Hlavní výdejna nářadí"}};
    texts.StateDate = "15.03.2024";
    texts.Headings = {{"Filtr:", "Materiál: název začíná na „Šroub“"}, {"Dne:", "15.03.2024"}};
    texts.ProcessedAt = "15.03.2024 10:00:00";
    const auto frame = AddStandardFrame(report, texts);
    // The logo is painted here, so the example does not depend on a picture file.
    QImage logo(105, 70, QImage::Format_RGB32);
    logo.fill(QColor(40, 90, 160));
    // The frame was already added to the report, but the logo is not drawn until the layout runs,
    // so the picture can still be set here.
    frame.Logo->Picture = logo;
    // The columns take 25 + 80 + 12 + 25 = 142 mm. The first name is long and the third full of
    // accented letters, to show both in the screenshot.
    AddColumns(report, {{"Č. materiálu", "no", 25}, {"Materiál", "name", 80, TTextAlign::Left, true},
                        {"MJ", "uom", 12}, {"Množství", "amount", 25, TTextAlign::Right}});
    report.SetOwnedDataSet(reporttest::TextTable(
        {"no", "name", "uom", "amount"},
        {{"000101", "Šroub se šestihrannou hlavou M8×40, pozinkovaný", "ks", "1 250.000"},
         {"000102", "Matice šestihranná M8", "ks", "980.000"},
         {"000215", "Rukavice pracovní kožené – ěščřžýáíéůú ĚŠČŘŽÝÁÍÉŮÚ", "pár", "42.000"},
         {"000310", "Vrták do kovu ø 6,5 mm", "ks", "15.000"}}));
    ShowPageTotal(frame, true);

    const QString path = QStringLiteral(TULMA_BINARY_DIR "/report_preview.png");
    // Removes the picture of an earlier run; otherwise the check at the end could pass on an old
    // file.
    QFile::remove(path);
    // Connects the report's Preview() with the preview window. The registration is shared by the
    // whole program, so it is taken back after the preview, before other tests run.
    RegisterReportPreview();
    std::string status;
    {
        TScopedRunner runner([&](QDialog& dialog) {
            auto& preview = dynamic_cast<TfrmPreview&>(dialog);
            // Leaves the maximized state so that the screenshot has the same size on any screen.
            preview.setWindowState(Qt::WindowNoState);
            preview.resize(1000, 800);
            preview.show();
            // Called after resizing and showing, because the zoom is worked out from the current
            // width of the window.
            preview.ZoomToWidthClick();
            // Copied out because the window can be reached only inside this callback; the check
            // follows after Preview() has returned.
            status = preview.StatusText().toStdString();
            EXPECT_TRUE(preview.grab().save(path));
            return int(QDialog::Accepted);
        });
        report.Preview();
    }
    RegisterPreviewInterface(nullptr);
    EXPECT_EQ(status, "Stránka 1 z 1");
    EXPECT_TRUE(QFileInfo::exists(path));
}

}  // namespace
}  // namespace tulma
