// The page layout engine, checked through the page store it fills: which texts stand where on which page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

#include "reports/printed/u_BandReport.h"
#include "reports/printed/u_PageEngineColumns.h"
#include "reports/printed/u_PageEngineFrame.h"
#include "reports/printed/u_PageEngineMetrics.h"
#include "u_ReportTestTables.h"

namespace tulma {
namespace {

using reporttest::NumberedRows;
using reporttest::TextTable;

// Texts shared by the frame tests. The footer and heading tests look for these same literals on
// the pages, so a change here has to be followed in their expectations.
TStandardFrameTexts FrameTexts() {
    TStandardFrameTexts texts;
    texts.ReportName = "Výpůjčky";
    texts.ReportId = "TUL-220-vyp";
    texts.Headings = {{"Filtr:", "všechny doklady"}};
    texts.ProcessedAt = "15.03.2024 10:00:00";
    return texts;
}

// A report with the common frame and two columns over table.
struct TTableReport {
    // The frame goes in before the columns, and the table is handed over last. The returned frame
    // stays at hand because a test can still switch the page total through it, as long as that
    // happens before Prepare().
    explicit TTableReport(std::unique_ptr<TMemTable> table) : Report("Výpůjčky") {
        Frame = AddStandardFrame(Report, FrameTexts());
        AddColumns(Report, {{"Číslo", "no", 30}, {"Materiál", "name", 80}});
        Report.SetOwnedDataSet(std::move(table));
    }
    TBandReport Report;
    TStandardFrame Frame;
};

// Every page (1-based) on which text stands, in page order, once per occurrence.
std::vector<int> PagesWith(const TPageStore& store, const std::string& text) {
    // A text counts when it equals an item exactly, so a caption inside a longer text or a text
    // split by wrapping is not found. Store pages are counted from 0 and the result from 1. A text
    // standing twice on page 1 and once on page 2 gives {1, 1, 2}, which lets callers check both
    // where and how often.
    std::vector<int> pages;
    for (int page = 0; page < store.PageCount(); ++page)
        for (const auto& item : store.TextItems(page))
            if (item->Text == text) pages.push_back(page + 1);
    return pages;
}

// 150 rows are enough for at least three pages: a first page, one in the middle and a last one, so
// repeated headers are checked on more than one continuation page.
TEST(PageEngine, SpilledDetailRepeatsPageHeaderAndColumnHeaderButNotTitle) {
    TTableReport fixture(TextTable({"no", "name"}, NumberedRows(150)));
    const auto store = fixture.Report.Prepare();

    ASSERT_GE(store->PageCount(), 3);
    // Holds 1, 2, ... up to the page count. Comparing PagesWith() with it demands exactly one
    // occurrence on each page, because a second one would add a repeated number.
    std::vector<int> allPages(static_cast<size_t>(store->PageCount()));
    for (int i = 0; i < store->PageCount(); ++i) allPages[static_cast<size_t>(i)] = i + 1;
    EXPECT_EQ(PagesWith(*store, "Číslo"), allPages);
    EXPECT_EQ(PagesWith(*store, "Materiál"), allPages);
    // The filter headings belong to the title part and must not come back on the continuation
    // pages.
    EXPECT_EQ(PagesWith(*store, "Filtr:"), std::vector<int>{1});
    // The report name stands in every page header, and once more in the 14 pt title of the first page.
    auto namePages = PagesWith(*store, "Výpůjčky");
    EXPECT_EQ(std::count(namePages.begin(), namePages.end(), 1), 2);
    for (int page = 2; page <= store->PageCount(); ++page) EXPECT_EQ(std::count(namePages.begin(), namePages.end(), page), 1);

    // Every row once, in order, above the footer's rule.
    int expected = 1;
    const TPageItem* footerRule = nullptr;
    for (int page = 0; page < store->PageCount(); ++page) {
        // The page number text serves two purposes: its presence proves the footer on this page,
        // and its top edge is the limit that the rows may not cross.
        const TPageItem* strana = store->FindText(page, "Strana: " + std::to_string(page + 1));
        ASSERT_NE(strana, nullptr) << "page " << page + 1;
        for (const auto* item : store->TextItems(page)) {
            // Picks out the data rows, whose names are "n" and a number, from captions and footer
            // texts. The size test must come before Text[1] is read. The cast is needed because
            // isdigit is undefined for negative values, which the bytes of Czech letters become
            // where char is signed.
            if (item->Text.rfind('n', 0) != 0 || item->Text.size() < 2 || !std::isdigit(static_cast<unsigned char>(item->Text[1]))) continue;
            // The counter runs on across pages, so a row lost or printed twice at a page break
            // shows up as a mismatch at the first row after it.
            EXPECT_EQ(item->Text, "n" + std::to_string(expected));
            EXPECT_LT(item->Rect.bottom(), strana->Rect.top());
            ++expected;
        }
    }
    (void)footerRule;
    // Starting from 1 and raised once per row found, the counter ends at 151 after 150 rows. This
    // also catches rows missing at the very end, which the comparison inside the loop cannot
    // notice.
    EXPECT_EQ(expected, 151);
}

TEST(PageEngine, FooterShowsPageNumberOnEveryPageAndTheTotalWhenCounting) {
    for (const bool count : {true, false}) {
        SCOPED_TRACE(count ? "counting" : "not counting");
        // Each pass builds its own report, so the setting of the first pass cannot reach the
        // second.
        TTableReport fixture(TextTable({"no", "name"}, NumberedRows(100)));
        // Has to precede Prepare(), which lays out the footer texts. On the first of three pages
        // the footer then reads "Strana: 1 / 3" when counting and "Strana: 1" when not.
        ShowPageTotal(fixture.Frame, count);
        const auto store = fixture.Report.Prepare();
        const int pages = store->PageCount();
        ASSERT_GE(pages, 2);
        for (int page = 0; page < pages; ++page) {
            // One text, so no output can pull the number away from its caption.
            const std::string expected =
                "Strana: " + std::to_string(page + 1) + (count ? " / " + std::to_string(pages) : "");
            EXPECT_NE(store->FindText(page, expected), nullptr) << expected;
            EXPECT_NE(store->FindText(page, "Zpracováno: 15.03.2024 10:00:00"), nullptr);
            EXPECT_NE(store->FindText(page, "TUL-220-vyp"), nullptr);
            EXPECT_NE(store->FindText(page, "Tisková sestava systému TULMA"), nullptr);
        }
    }
}

// The table has its columns but no record. The headers and the footer still print, and a detail
// table without rows is still stored, so code reading DetailTables()[0] finds one even for an
// empty result.
TEST(PageEngine, EmptyDataSetPrintsOnePageWithHeadersAndNoRows) {
    TTableReport fixture(TextTable({"no", "name"}, {}));
    const auto store = fixture.Report.Prepare();
    ASSERT_EQ(store->PageCount(), 1);
    EXPECT_NE(store->FindText(0, "Číslo"), nullptr);
    EXPECT_NE(store->FindText(0, "Strana: 1"), nullptr);
    ASSERT_EQ(store->DetailTables().size(), 1u);
    EXPECT_TRUE(store->DetailTables()[0].Rows.empty());
}

// A report with no data set at all differs from one with an empty data set: here the detail band
// prints a single time, there not at all.
TEST(PageEngine, ReportWithoutDataSetPrintsItsDetailOnce) {
    TBandReport report;
    report.AddBand(TBandKind::Detail, 10).Add<TReportLabel>("lblOnce", QRectF(0, 0, 50, 5), "jednou");
    const auto store = report.Prepare();
    EXPECT_EQ(PagesWith(*store, "jednou"), std::vector<int>{1});
}

// The six rows come sorted by place, in groups of three, two and one. At 6 mm a heading and 5 mm a
// row they take 48 mm, so everything stands on the first page and positions can be compared
// directly.
TEST(PageEngine, GroupHeadingAppearsOncePerGroupAboveItsRows) {
    TBandReport report;
    auto& group = report.AddBand(TBandKind::GroupHeader, 6);
    group.GroupField = "place";
    group.Add<TDataField>("fldPlace", QRectF(0, 0, 60, 5), "place");
    report.AddBand(TBandKind::Detail, 5).Add<TDataField>("fldName", QRectF(10, 0, 60, 5), "name");
    report.SetOwnedDataSet(TextTable({"place", "name"}, {{"Regál A", "a1"}, {"Regál A", "a2"}, {"Regál A", "a3"},
                                                         {"Regál B", "b1"}, {"Regál B", "b2"}, {"Regál C", "c1"}}));
    const auto store = report.Prepare();
    for (const std::string place : {"Regál A", "Regál B", "Regál C"}) EXPECT_EQ(PagesWith(*store, place).size(), 1u) << place;
    // Pairs each heading with the first row of its group, the row it must stand directly before.
    const std::vector<std::pair<std::string, std::string>> headingAbove = {{"Regál A", "a1"}, {"Regál B", "b1"}, {"Regál C", "c1"}};
    for (const auto& [place, firstRow] : headingAbove) {
        const auto* heading = store->FindText(0, place);
        const auto* row = store->FindText(0, firstRow);
        ASSERT_NE(heading, nullptr);
        ASSERT_NE(row, nullptr);
        // Positions are measured from the top of the page, so a smaller top means higher up.
        EXPECT_LT(heading->Rect.top(), row->Rect.top());
    }
    // a3 comes before the heading of the next group.
    EXPECT_LT(store->FindText(0, "a3")->Rect.top(), store->FindText(0, "Regál B")->Rect.top());
}

// The page is filled so that a heading and an unwrapped row would still fit at its foot, but the group's
// first row wraps over three lines: heading and row move to the next page together.
TEST(PageEngine, GroupHeadingKeepsItsWrappedFirstRowOnTheSamePage) {
    // Heading and detail both have fields that may grow, so the engine has to know the grown
    // height of both bands before it decides whether the pair still fits on the page.
    TBandReport report;
    auto& group = report.AddBand(TBandKind::GroupHeader, 5);
    group.GroupField = "place";
    group.Add<TDataField>("fldPlace", QRectF(0, 0, 40, 4), "place");
    group.Add<TDataField>("fldDesc", QRectF(45, 0, 40, 4), "desc").Stretch = true;
    auto& detail = report.AddBand(TBandKind::Detail, 5);
    detail.Add<TDataField>("fldName", QRectF(10, 0, 30, 4), "name").Stretch = true;
    // From the top margin (10 mm) to the paper's bottom margin (287 mm): heading A and 52 rows of 5 mm leave
    // 12 mm, room for 5 + 5 but not for the heading above a row of three wrapped lines.
    std::vector<std::vector<std::string>> rows;
    // The 52 rows use up the first page: 277 mm between the margins, less 5 for the heading and 52
    // * 5 = 260 for the rows, leaves 12. The description stays empty so that this group's heading
    // keeps its 5 mm.
    for (int i = 1; i <= 52; ++i) rows.push_back({"Regál A", "", "kus " + std::to_string(i)});
    const std::string wrapped = "Rukavice pracovní kožené s manžetou velikost deset";
    rows.push_back({"Regál B", "u dveří", wrapped});
    report.SetOwnedDataSet(TextTable({"place", "desc", "name"}, rows));
    // Checks the premise of the test. If a change of font let the text fit on fewer lines at 30
    // mm, heading and row could both fit in the 12 mm left, and the test would no longer show what
    // it is meant to.
    ASSERT_GE(WrapText(wrapped, TPageFont(8), 30).size(), 3u);
    const auto store = report.Prepare();
    ASSERT_EQ(store->PageCount(), 2);
    // The last row of the first group still stands on page one, so the break falls between the
    // groups and not earlier.
    EXPECT_NE(store->FindText(0, "kus 52"), nullptr);
    // A heading left here would be alone at the foot of the page, parted from its row.
    EXPECT_EQ(store->FindText(0, "Regál B"), nullptr);
    EXPECT_NE(store->FindText(1, "Regál B"), nullptr);
}

// The captions differ much in length, so a fixed caption width would either run into the values or
// leave them unaligned. No data set or detail band is needed, as the headings come from the frame.
TEST(PageEngine, HeadingCaptionsAreAsWideAsTheWidestCaption) {
    TBandReport report;
    TStandardFrameTexts texts = FrameTexts();
    texts.Headings = {{"Filtr - úložná místa:", "Výdejna 7"}, {"Filtr - materiál:", "vše"}, {"Dne:", "15.03.2024"}};
    AddStandardFrame(report, texts);
    const auto store = report.Prepare();
    const TPageItem* caption = store->FindText(0, "Filtr - úložná místa:");
    ASSERT_NE(caption, nullptr);
    // Takes the right edge of the measured text, not of its box, because a long text could run
    // past its box into the value.
    const double captionRight = caption->Rect.left() + TextWidthMm(caption->Font, caption->Text);
    for (const std::string value : {"Výdejna 7", "vše", "15.03.2024"}) {
        const TPageItem* item = store->FindText(0, value);
        ASSERT_NE(item, nullptr);
        // At least half a millimetre must remain between the longest caption and each value, and
        // the next check holds all the values to one common left edge.
        EXPECT_GT(item->Rect.left(), captionRight + 0.5) << value;
        EXPECT_NEAR(item->Rect.left(), store->FindText(0, "Výdejna 7")->Rect.left(), 1e-9);
    }
}

// The first record wraps in a 25 mm field and the second does not, so the distance between the two
// "no" values gives the height the first band has grown to.
TEST(PageEngine, GrowingFieldWrapsAndPushesTheBandDown) {
    TBandReport report;
    auto& detail = report.AddBand(TBandKind::Detail, 5);
    auto& name = detail.Add<TDataField>("fldName", QRectF(0, 0, 25, 4.5), "name");
    name.Stretch = true;
    detail.Add<TDataField>("fldNo", QRectF(30, 0, 20, 4.5), "no");
    const std::string longName = "Rukavice pracovní kožené s manžetou velikost deset";
    report.SetOwnedDataSet(TextTable({"no", "name"}, {{"r1", longName}, {"r2", "krátký"}}));
    const auto store = report.Prepare();

    const auto* first = store->FindText(0, "r1");
    const auto* second = store->FindText(0, "r2");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // The wrapped lines of the first row, top to bottom, make up the whole text, each within the width.
    std::vector<const TPageItem*> lines;
    // Collects the lines of the long name by position: the name field starts at the left margin,
    // while "no" starts 30 mm further right, and whatever stands at or below the second record is
    // left out.
    for (const auto* item : store->TextItems(0))
        if (item->Rect.left() < report.Margins.left() + 1 && item->Rect.top() < second->Rect.top() - 0.01) lines.push_back(item);
    ASSERT_GE(lines.size(), 3u);
    std::string joined;
    for (const auto* line : lines) {
        EXPECT_LE(TextWidthMm(line->Font, line->Text), 25.0 + 1e-6) << line->Text;
        // Wrapping drops the space at a line break, so one space between lines restores the
        // original text. A lost or repeated word makes the comparison fail.
        joined += (joined.empty() ? "" : " ") + line->Text;
    }
    EXPECT_EQ(joined, longName);
    EXPECT_GE(second->Rect.top() + 1e-6, lines.back()->Rect.bottom());
    // The band grows by what the lines need beyond the 4.5 mm box and keeps the 0.5 mm it had
    // below it. For three lines of height h the next record therefore starts 5 + (3h - 4.5) = 3h +
    // 0.5 mm lower.
    EXPECT_NEAR(second->Rect.top() - first->Rect.top(), 5.0 + (lines.size() * LineHeightMm(name.Font) - 4.5), 1e-6);
}

// Each of the three records takes a different way through the handlers: hidden field and blank
// note, everything shown, and the whole record skipped.
TEST(PageEngine, BandEventsComputeHideAndSkipPerRecord) {
    TBandReport report;
    auto& detail = report.AddBand(TBandKind::Detail, 5);
    detail.Add<TDataField>("fldNo", QRectF(0, 0, 20, 5), "no");
    detail.Add<TReportLabel>("lblWorker", QRectF(20, 0, 60, 5), "");
    detail.Add<TDataField>("fldSecret", QRectF(80, 0, 30, 5), "secret");
    auto& note = detail.AddChild(5);
    note.Add<TReportLabel>("lblNoteCaption", QRectF(0, 0, 15, 5), "Pozn.:");
    note.Add<TDataField>("fldNote", QRectF(15, 0, 90, 5), "note");
    auto table = TextTable({"no", "last", "first", "secret", "note", "skip"},
                           {{"1", "Novák", "Jan", "tajné", "  ", ""},
                            {"2", "Dvořák", " ", "veřejné", "vrátit do pátku", ""},
                            {"3", "Svoboda", "Petr", "x", "nevidět", "T"}});
    // The pointer is taken before the table moves into the report. It stays valid because the
    // report owns the table from then on, and the handlers read through it whichever record is
    // being printed.
    TMemTable* data = table.get();
    report.SetOwnedDataSet(std::move(table));
    detail.BeforePrint = [data](TBand& band, bool& print) {
        if (data->FieldByName("skip").AsString() == "T") {
            // Skipping the detail band must skip its child band too. The third record has a note
            // that the child's own handler would print, yet "nevidět" is missing from the expected
            // texts.
            print = false;
            return;
        }
        band.Get<TReportLabel>("lblWorker").Caption =
            data->FieldByName("last").AsString() + " " + data->FieldByName("first").AsString();
        // Set for each printed record and not just when hiding, so the value from the first record
        // cannot linger and hide the field in the second.
        band.Get<TDataField>("fldSecret").Visible = data->FieldByName("secret").AsString() != "tajné";
    };
    note.BeforePrint = [data](TBand&, bool& print) {
        const std::string text = data->FieldByName("note").AsString();
        // An empty note and one made of spaces both give npos and suppress the child band, so the
        // caption "Pozn.:" does not print without a text beside it.
        print = text.find_first_not_of(' ') != std::string::npos;
    };
    const auto store = report.Prepare();
    const auto texts = store->Texts(0);
    // The whole page in print order. "Dvořák  " keeps two spaces, one put in by the handler and
    // one being the first name itself, which shows that captions are not trimmed.
    EXPECT_EQ(texts, (std::vector<std::string>{"1", "Novák Jan", "2", "Dvořák  ", "veřejné", "Pozn.:", "vrátit do pátku"}));
}

TEST(PageEngine, BandHeightSetByEventMovesTheNextRecord) {
    TBandReport report;
    auto& detail = report.AddBand(TBandKind::Detail, 5);
    detail.Add<TDataField>("fldNo", QRectF(0, 0, 20, 5), "no");
    auto table = TextTable({"no"}, {{"1"}, {"2"}});
    TMemTable* data = table.get();
    report.SetOwnedDataSet(std::move(table));
    // The height set in the handler must count for the record being printed. RecNo() starts at 1,
    // so the first band takes 20 mm and pushes the second record down by just that much.
    detail.BeforePrint = [data](TBand& band, bool&) { band.Height = data->RecNo() == 1 ? 20 : 5; };
    const auto store = report.Prepare();
    EXPECT_NEAR(store->FindText(0, "2")->Rect.top() - store->FindText(0, "1")->Rect.top(), 20.0, 1e-9);
}

// The second part has a single row that would fit below the first part's last rows. It still has
// to start on a page of its own, which makes the total firstPages + 1.
TEST(PageEngine, CompositeStartsEachPartOnANewPageAndNumbersPagesAcross) {
    TTableReport first(TextTable({"no", "name"}, NumberedRows(70)));
    TTableReport second(TextTable({"no", "name"}, {{"x1", "Poslední"}}));
    TCompositeReport composite("Skladová karta");
    composite.Add(first.Report);
    composite.Add(second.Report);
    // Switched on after the parts were added and still expected on the pages, so the composite has
    // to work with the reports themselves. Each part prints its own footer, hence the call for
    // both frames.
    ShowPageTotal(first.Frame, true);
    ShowPageTotal(second.Frame, true);
    const auto store = composite.Prepare();
    const int pages = store->PageCount();
    const int firstPages = first.Report.CountPages();
    ASSERT_GE(firstPages, 2);
    EXPECT_EQ(pages, firstPages + 1);
    EXPECT_EQ(PagesWith(*store, "x1"), std::vector<int>{pages});
    EXPECT_EQ(store->Title, "Skladová karta");
    for (int page = 0; page < pages; ++page)
        EXPECT_NE(store->FindText(page, "Strana: " + std::to_string(page + 1) + " / " + std::to_string(pages)), nullptr);
    // Each part keeps its own detail table; their rows are not merged, even though the columns are
    // the same.
    EXPECT_EQ(store->DetailTables().size(), 2u);
}

TEST(PageEngine, LandscapePagesUseTheWidePaper) {
    TBandReport report;
    // Must be set before PrintableWidthMm() is read, since the width follows the orientation: 297
    // mm of paper less 10 mm on each side gives 277.
    report.Orientation = QPageLayout::Landscape;
    EXPECT_NEAR(report.PrintableWidthMm(), 277.0, 1e-9);
    auto& detail = report.AddBand(TBandKind::Detail, 5);
    auto& right = detail.Add<TReportLabel>("lblRight", QRectF(0, 0, report.PrintableWidthMm(), 5), "vpravo");
    right.Align = TTextAlign::Right;
    const auto store = report.Prepare();
    EXPECT_EQ(store->PaperSizeMm(), QSizeF(297, 210));
    // Stored positions are measured from the edge of the paper and not from the margin: 10 + 277 =
    // 287.
    EXPECT_NEAR(store->FindText(0, "vpravo")->Rect.right(), 287.0, 1e-9);
    EXPECT_EQ(store->FindText(0, "vpravo")->Align, TTextAlign::Right);
}

// The three records cover a known picture, an identifier the resolver cannot serve, and an empty
// identifier.
TEST(PageEngine, IconsComeFromTheResolverByPictureIdentifier) {
    TBandReport report;
    auto& icon = report.AddBand(TBandKind::Detail, 5).Add<TReportImage>("imgReturned", QRectF(0, 0, 4, 4));
    icon.PictureField = "state";
    std::vector<std::string> asked;
    report.PictureResolver = [&asked](const std::string& id) {
        asked.push_back(id);
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // A null image is how the resolver says that it has no picture for the identifier.
        return id == "UNKNOWN" ? QImage() : image;
    };
    report.SetOwnedDataSet(TextTable({"state"}, {{"LOANSTATE_RETURNED"}, {"UNKNOWN"}, {""}}));
    const auto store = report.Prepare();
    // The empty identifier never reaches the resolver.
    EXPECT_EQ(asked, (std::vector<std::string>{"LOANSTATE_RETURNED", "UNKNOWN"}));
    const auto& items = store->Page(0).Items;
    // Neither the unknown nor the empty identifier leaves an item behind, so the page holds just
    // the one icon. Items is read directly because TextItems() would not show images.
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].Kind, TPageItemKind::Image);
    EXPECT_EQ(items[0].PictureId, "LOANSTATE_RETURNED");
}

TEST(PageEngine, DetailRowsCarryTheOverlappingColumnCaptions) {
    TTableReport fixture(TextTable({"no", "name"}, {{"1", "Šroub, M8"}, {"2", "Matice \"M8\""}}));
    const auto store = fixture.Report.Prepare();
    ASSERT_EQ(store->DetailTables().size(), 1u);
    const auto& table = store->DetailTables()[0];
    EXPECT_EQ(table.Captions, (std::vector<std::string>{"Číslo", "Materiál"}));
    // Commas and quotation marks stay in the stored cells exactly as in the data, without any
    // escaping.
    EXPECT_EQ(table.Rows, (std::vector<std::vector<std::string>>{{"1", "Šroub, M8"}, {"2", "Matice \"M8\""}}));
}

// The first three mistakes are refused at once: a second detail band, a child band added to the
// report and not through AddChild(), and an element fetched as the wrong type. A field missing
// from the data shows only in Prepare(), when the data set is there.
TEST(PageEngine, MisbuiltLayoutsAreRefusedWithACzechError) {
    TBandReport report;
    report.AddBand(TBandKind::Detail, 5).Add<TDataField>("fldMissing", QRectF(0, 0, 20, 5), "missing");
    EXPECT_THROW(report.AddBand(TBandKind::Detail, 5), Exception);
    EXPECT_THROW(report.AddBand(TBandKind::Child, 5), Exception);
    EXPECT_THROW(report.Get<TReportLabel>("fldMissing"), Exception);
    report.SetOwnedDataSet(TextTable({"no"}, {{"1"}}));
    EXPECT_THROW(report.Prepare(), Exception);
}

// Glyphs placed one after another by the raw font's advances end where the measured text ends, so text
// painted glyph by glyph stands exactly where the layout measured it (right-aligned columns included).
TEST(PageEngine, RawFontAdvancesAddUpToTheMeasuredWidths) {
    // Accented letters, digits, letter groups that a font may join into ligatures, and pairs that
    // it may kern. Neither is applied to the raw advances, so the sums agree only if the layout
    // measures without them too.
    const std::vector<std::string> texts = {"Rukavice pro práci", "ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY", "1 234.500",
                                            "fi fl ffi Tě Vo AV", "Příjem do výdejny", "Strana: 12 / 1363"};
    for (const TPageFont& font : {TPageFont(8), TPageFont(8, true), TPageFont(10), TPageFont(14, true),
                                  TPageFont(7, false, true)}) {
        const QRawFont& raw = MeasureRawFont(font);
        ASSERT_TRUE(raw.isValid());
        for (const std::string& text : texts) {
            const auto glyphs = raw.glyphIndexesForString(QString::fromStdString(text));
            double px = 0;
            for (const QPointF& advance : raw.advancesForGlyphIndexes(glyphs)) px += advance.x();
            // The advances are in pixels and the layout works in millimetres, hence the division.
            // The tolerance applies to the whole text, not to a single glyph.
            EXPECT_NEAR(px / MeasurePxPerMm(), TextWidthMm(font, text), 0.005) << text << " " << font.SizePt;
        }
    }
}

// A text too wide for its box is set smaller while three quarters of its size still fit, then wrapped; a
// wrapping box shrinks only as far as its widest word needs. No line is ever wider than the box.
TEST(PageEngine, FitTextShrinksThenWrapsAndNeverExceedsTheBox) {
    const TPageFont font(8, true);
    const std::string caption = "Dní po termínu";
    // Box widths are given as shares of the measured text, so the cases keep their meaning with
    // another font. At 0.9 a font of about nine tenths still fits, above the limit of three
    // quarters; at 0.6 it would have to go below it, so the text wraps at full size.
    const double width = TextWidthMm(font, caption);
    struct TCase {
        std::string Name;
        std::string Text;
        double Width;
        bool Wrap;
        size_t Lines;
        bool Smaller;
    };
    const std::vector<TCase> cases = {
        {"fits", caption, width + 1, false, 1, false},
        {"a little too wide: one smaller line", caption, width * 0.9, false, 1, true},
        {"far too wide: wrapped in its own size", caption, width * 0.6, false, 2, false},
        {"a wrapping box wraps rather than shrinks", caption, width * 0.9, true, 2, false},
        {"a word wider than a wrapping box: smaller", "Organizační jednotka", TextWidthMm(font, "Organizační") * 0.9, true, 2, true},
    };
    for (const auto& c : cases) {
        const TFittedText fitted = FitText(c.Text, font, c.Width, c.Wrap);
        EXPECT_EQ(fitted.Lines.size(), c.Lines) << c.Name;
        EXPECT_EQ(fitted.Font.SizePt < font.SizePt, c.Smaller) << c.Name;
        EXPECT_GE(fitted.Font.SizePt, font.SizePt * kSmallestFontShare - 1e-9) << c.Name;
        // Measured in the font that FitText() returned, because a line that was shrunk to fit
        // would be too wide in the original one.
        for (const auto& line : fitted.Lines) EXPECT_LE(TextWidthMm(fitted.Font, line), c.Width + 0.01) << c.Name << ": " << line;
    }
}

// The elements under a text that wrapped move down with it, so the lines of a two-line row never overlap.
TEST(PageEngine, AWrappedTextPushesTheElementsBelowItDown) {
    TBandReport report;
    auto& detail = report.AddBand(TBandKind::Detail, 9);
    detail.Add<TDataField>("fldName", QRectF(0, 0, 20, 4.5), "name");
    detail.Add<TDataField>("fldNo", QRectF(0, 4.5, 20, 4.5), "no");
    detail.Add<TDataField>("fldBeside", QRectF(25, 4.5, 20, 4.5), "beside");
    const std::string longName = "Rukavice pracovní kožené s manžetou velikost deset";
    report.SetOwnedDataSet(TextTable({"name", "no", "beside"}, {{longName, "r1", "b1"}, {"krátký", "r2", "b2"}}));
    const auto store = report.Prepare();
    double nameBottom = 0;
    for (const auto* item : store->TextItems(0))
        if (item->Rect.left() < report.Margins.left() + 1 && item->Rect.top() < store->FindText(0, "r1")->Rect.top())
            nameBottom = std::max(nameBottom, item->Rect.bottom());
    // Guards the checks below: had the name stayed on one line, nothing would have needed to move
    // and they would pass without proving anything.
    EXPECT_GT(nameBottom, report.Margins.top() + 4.5) << "the long name wrapped";
    EXPECT_GE(store->FindText(0, "r1")->Rect.top() + 1e-6, nameBottom);
    // "beside" does not lie under the name, as it starts 25 mm from the left, but it shares a line
    // with "no" and has to move with it to stay level.
    EXPECT_GE(store->FindText(0, "b1")->Rect.top() + 1e-6, nameBottom);
    EXPECT_GE(store->FindText(0, "krátký")->Rect.top() + 1e-6, store->FindText(0, "r1")->Rect.bottom());
}

TEST(PageEngine, WrapTextKeepsLineBreaksAndFitsTheWidth) {
    TPageFont font;
    struct TCase {
        std::string Text;
        double Width;
        std::vector<std::string> Lines;
    };
    // An empty text gives one empty line and not an empty list, and a blank line between two
    // breaks is kept, so callers can count on at least one line.
    const std::vector<TCase> cases = {
        {"", 30, {""}},
        {"krátký", 30, {"krátký"}},
        {"první\ndruhý", 80, {"první", "druhý"}},
        {"první\n\ntřetí", 80, {"první", "", "třetí"}},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapText(c.Text, font, c.Width), c.Lines) << c.Text;
    // The last word is too long for 15 mm on its own, so it has to be broken inside to keep within
    // the width.
    const auto lines = WrapText("Dlouhé slovo Nejnepravděpodobnostnějšími", font, 15);
    for (const auto& line : lines) EXPECT_LE(TextWidthMm(font, line), 15.0 + 1e-6) << line;
    EXPECT_GE(lines.size(), 3u);
}

// Goes through three states of the same path: no file, a file that is not an image, and a real
// bitmap. The first two must give a null image and not an error.
TEST(PageEngine, LogoIsLoadedOnlyWhenTheFileIsAReadableImage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    EXPECT_TRUE(LoadLogoFrom(folder).isNull());
    QDir(dir.path()).mkpath(QStringLiteral("bmp"));
    QFile broken(dir.filePath(QStringLiteral("bmp/logo.bmp")));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not an image");
    // Closing writes the buffered text to disk, so the load that follows reads the broken content
    // and not an empty file.
    broken.close();
    EXPECT_TRUE(LoadLogoFrom(folder).isNull());
    QImage logo(21, 14, QImage::Format_RGB32);
    logo.fill(Qt::blue);
    ASSERT_TRUE(logo.save(dir.filePath(QStringLiteral("bmp/logo.bmp")), "BMP"));
    // The picture comes back in its own size; fitting it into the frame is not done at loading.
    EXPECT_EQ(LoadLogoFrom(folder).size(), QSize(21, 14));
}

}  // namespace
}  // namespace tulma
