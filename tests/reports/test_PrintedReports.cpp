// The printed reports checked through the pages they hand to the preview: headings, columns in order, the
// values of a small known data set, computed columns, note lines, groups, sub-lists and composite parts.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStandardPaths>
#include <algorithm>
#include <optional>
#include <set>

#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Worker.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/printed/u_PageEnginePainter.h"
#include "reports/printed/u_rp_doklady.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_likvidace.h"
#include "reports/printed/u_rp_materialovekarty.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_pracovnici.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stavskladu.h"
#include "reports/printed/u_rp_stavskladukusy.h"
#include "reports/printed/u_rp_ulozenimaterialupozice.h"
#include "reports/printed/u_rp_uloznamista.h"
#include "reports/printed/u_rp_vypujcky.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

using reporttest::TPrintedReportFixture;

// The tests here run a report by its identifier over a small known data set and then read the page
// store it produced: the texts in printing order, the detail tables by caption, and the pictures
// and boxes on the pages. Options are created for one report, adjusted, and handed to Run by
// reference. Where a test runs a report again, it keeps the same options object and changes a
// field or two, so a difference in the pages comes from that change. Tests that need other data
// write the tables first and then reload the database.
class PrintedReportsTest : public TPrintedReportFixture {};

// The expected list is compared by position, so it also fixes the order: a new report needs its
// entry at the right place here, as TUL-130-obj stands before TUL-130-stk. The description is a
// list with the title as its one entry.
TEST_F(PrintedReportsTest, EveryReportIsRegisteredOnceWithItsTitle) {
    RegisterPrintedReports();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TUL-000-kos", "Obsah košíku"}, {"TUL-010-mak", "Materiálové karty"}, {"TUL-100-skk", "Skladová karta"},
        {"TUL-110-kpr", "Karta pracovníka"}, {"TUL-120-sts", "Aktuální stav skladu"},
        {"TUL-130-obj", "Materiál k objednání"},
        {"TUL-130-stk", "Aktuální stav skladu s přehledem kusů"}, {"TUL-200-dkl", "Doklady"},
        {"TUL-210-prj", "Příjmy do výdejny"}, {"TUL-220-vyp", "Výpůjčky"}, {"TUL-225-ptr", "Výpůjčky po termínu"},
        {"TUL-230-vyd", "Výdejky"},
        {"TUL-250-lik", "Likvidace"}, {"TUL-300-ulm", "Úložná místa"}, {"TUL-310-ump", "Uložení materiálu dle pozic"},
        {"TUL-400-pra", "Seznam pracovníků"}, {"TUL-500-stk", "Štítky s čárovým kódem"}};
    // This has to stop the test, because the loop below indexes PrintedReports() up to the
    // expected size.
    ASSERT_EQ(PrintedReports().size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(PrintedReports()[i]->ReportId, expected[i].first);
        EXPECT_EQ(PrintedReports()[i]->Title, expected[i].second);
        EXPECT_EQ(PrintedReports()[i]->Description, std::vector<std::string>{expected[i].second});
        int found = 0;
        // The comparison adds 0 or 1 for each report in the global manager, so an identifier
        // registered twice gives 2 and one that is missing gives 0.
        for (int r = 0; r < GlobalReportManager().Count(); ++r) found += GlobalReportManager().GetReport(r)->ReportId == expected[i].first;
        EXPECT_EQ(found, 1) << expected[i].first;
    }
}

// Both loan types are let through the filter, so short-term and long-term loans share one table.
// The first run checks the table with notes on, the second only the note switch.
TEST_F(PrintedReportsTest, LoansShowWhatIsStillOutTheWorkerAndNotesOnlyWhenNotBlank) {
    auto options = OptionsFor<TqrpOptionsVypujcky>("TUL-220-vyp");
    options->VoucherFilter->AddType(vtShortTermLoan);
    options->VoucherFilter->AddType(vtLongTermLoan);
    options->VoucherFilter->ToolCribId = 1;
    options->OrderBy = 0;
    const TPageStore* store = Run("TUL-220-vyp", *options);
    ASSERT_NE(store, nullptr);
    const auto texts = AllTexts(*store);
    EXPECT_NE(IndexOf(texts, "7 - Hlavní výdejna"), -1);
    // The chosen order is the text printed directly after its label, which is why the index is the
    // label's position plus one. It ties OrderBy 0 to the document identifier.
    EXPECT_EQ(texts[static_cast<size_t>(IndexOf(texts, "Řazení podle:") + 1)], "Systémové ID dokladu");
    ASSERT_EQ(store->DetailTables().size(), 1u);
    const TDetailTable& table = store->DetailTables()[0];
    EXPECT_EQ(table.Captions, (std::vector<std::string>{"Č. dokladu", "Č. materiálu", "Materiál", "Typ dokladu", "Datum",
                                                        "Vydáno", "Zbývá vrátit", "MJ", "Termín", "Kus",
                                                        "Inventární číslo", "Pracovník"}));
    // The row count is asserted before the cells are looked up by document number, so a wrong
    // filter shows up as a count and not as a row of odd cells.
    ASSERT_EQ(table.Rows.size(), 5u);
    // Quantities carry three decimals, so two and a half units still out print as 2.500.
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-300000", "Zbývá vrátit"), "2.500");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-300000", "Pracovník"), "Novák Jan");
    // The piece number is padded to three digits: piece 3 prints as 003.
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Kus"), "003");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-200000", "Termín"), "10.03.2024");
    // One voucher has a note; the returned loans carry the returned picture.
    EXPECT_EQ(Count(texts, "Pozn.:"), 1);
    EXPECT_EQ(Count(texts, "vrátit do pátku"), 1);
    int returnedPictures = 0;
    // Adds 1 for each item of the first page that shows the returned picture. Two returned loans
    // among the five rows give 2.
    for (const auto& item : store->Page(0).Items) returnedPictures += item.PictureId == "LOANSTATE_RETURNED";
    EXPECT_EQ(returnedPictures, 2);

    // Notes were printed in the run above, so a count of zero now can only come from this switch.
    // Nothing from the first run is read after this point.
    options->PrintNotes = false;
    EXPECT_EQ(Count(AllTexts(*Run("TUL-220-vyp", *options)), "Pozn.:"), 0);
}

// The image objects of a PDF file as pdfimages lists them (their object numbers, masks left out); none
// when pdfimages is missing.
std::optional<std::set<std::string>> PdfImageObjects(const std::string& path) {
    // No value means the tool is missing, while an empty set means a PDF without images. The
    // caller needs the difference to skip the test in the first case and fail in the second.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfimages")).isEmpty()) return std::nullopt;
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(path)});
    EXPECT_TRUE(process.waitForFinished(30000));
    std::set<std::string> objects;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The listing opens with a heading line and a line of dashes, so the data starts at index 2.
    for (qsizetype i = 2; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split(' ', Qt::SkipEmptyParts);
        // Column 2 holds the kind of entry and column 10 the object number. An image drawn on
        // several pages is listed again with the same object number, and the set folds those lines
        // into one. The length check keeps short lines from being indexed past their end.
        if (columns.size() > 11 && columns[2] == QStringLiteral("image")) objects.insert(columns[10].toStdString());
    }
    return objects;
}

// A picture shown on many rows is written into the PDF once: the file holds one image per distinct picture
// (and the logo), however many rows show it.
TEST_F(PrintedReportsTest, APictureRepeatedOnRowsIsEmbeddedOnceInThePdf) {
    auto options = OptionsFor<TqrpOptionsVypujcky>("TUL-220-vyp");
    const TPageStore* store = Run("TUL-220-vyp", *options);
    ASSERT_NE(store, nullptr);
    int images = 0;
    std::set<std::string> pictures;
    for (int page = 0; page < store->PageCount(); ++page)
        for (const auto& item : store->Page(page).Items)
            if (item.Kind == TPageItemKind::Image) {
                ++images;
                // The empty identifier goes into the set like any other, so the logo counts as one
                // distinct picture and the last comparison needs no extra one for it.
                pictures.insert(item.PictureId);  // the logo has none
            }
    // If every picture were shown just once, the final check would hold even when each use was
    // embedded separately. More uses than distinct pictures is what gives that check its meaning.
    ASSERT_GT(images, static_cast<int>(pictures.size())) << "the fixture repeats a picture";
    const std::string pdf = (TempDir() / "vypujcky.pdf").string();
    // The PDF is written before the tool is looked for, so the writing itself is exercised even
    // where the test is then skipped.
    WritePdf(*store, pdf);
    const auto objects = PdfImageObjects(pdf);
    if (!objects) GTEST_SKIP() << "pdfimages (poppler-utils) is not installed";
    EXPECT_EQ(objects->size(), pictures.size());
}

// The total is quantity times unit price: the receipt of 2.500 at 10.00 each gives 25.00. Stock
// that leaves by a discard counts against the total, hence -10.00.
TEST_F(PrintedReportsTest, VouchersTotalTheirPriceWithTwoDecimalsNegativeForADiscard) {
    auto options = OptionsFor<TqrpOptionsDoklady>("TUL-200-dkl");
    const TPageStore* store = Run("TUL-200-dkl", *options);
    ASSERT_NE(store, nullptr);
    const TDetailTable& table = store->DetailTables().at(0);
    // Positions count from zero, so this is the thirteenth column. A shorter caption list makes
    // at() throw, which fails the test.
    EXPECT_EQ(table.Captions.at(12), "Cena celk.");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-100000", "Přijato"), "2.500");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-100000", "Cena celk."), "25.00");
    EXPECT_EQ(Cell(table, "Č. dokladu", "24-600000", "Cena celk."), "-10.00");
    // The receipt's note is blank: no note line at all in this data.
    EXPECT_EQ(Count(AllTexts(*store), "Pozn.:"), 1);
}

// One table of 150 vouchers is spread over several pages, to check what has to be repeated on each
// page and what must stay a single list.
TEST_F(PrintedReportsTest, LongListsRepeatTheColumnHeaderAndCountPagesInTheFooter) {
    std::vector<testsupport::TRecordXml> vouchers;
    for (int i = 1; i <= 150; ++i)
        vouchers.push_back(Voucher(i, "P", 1, 24100000 + i, "1.3.2024", {{"in-am", "1"}}));
    // The new vouchers have to be written before the reload, since the report reads the data as
    // reloaded.
    WriteTable(TTableId::Voucher, vouchers);
    ReloadDatabase();
    auto options = OptionsFor<TqrpOptionsDoklady>("TUL-200-dkl");
    options->PageCount = true;
    const TPageStore* store = Run("TUL-200-dkl", *options);
    ASSERT_NE(store, nullptr);
    const int pages = store->PageCount();
    // Three pages give a first, a middle and a last one, so the heading and footer are also
    // checked away from the ends.
    ASSERT_GE(pages, 3);
    for (int page = 0; page < pages; ++page) {
        const auto texts = store->Texts(page);
        EXPECT_EQ(Count(texts, "Cena celk."), 1) << page;
        // Pages are indexed from zero but printed from one: index 0 of three pages reads "Strana:
        // 1 / 3".
        EXPECT_EQ(Count(texts, "Strana: " + std::to_string(page + 1) + " / " + std::to_string(pages)), 1) << page;
        EXPECT_EQ(Count(texts, "TUL-200-dkl"), 1) << page;
    }
    // The rows are collected in one table across the page breaks, so the first table holds all 150
    // and not just those of page one.
    EXPECT_EQ(store->DetailTables().at(0).Rows.size(), 150u);
}

// A place name must occur once even when several materials are stored there. Order is checked
// through the position of the first occurrence in the printed texts.
TEST_F(PrintedReportsTest, StorageByPlaceHeadsEachPlaceOnceInIdOrder) {
    auto options = OptionsFor<TqrpOptionsUlozeniMaterialuPozice>("TUL-310-ump");
    options->StorageFilter->ToolCribId = 1;
    const TPageStore* store = Run("TUL-310-ump", *options);
    ASSERT_NE(store, nullptr);
    const auto texts = AllTexts(*store);
    EXPECT_EQ(Count(texts, "Regál A"), 1);
    EXPECT_EQ(Count(texts, "Regál B"), 1);
    EXPECT_LT(IndexOf(texts, "Regál A"), IndexOf(texts, "Regál B"));
    // The description belongs to the first place, so it has to be printed before the second place
    // begins.
    EXPECT_LT(IndexOf(texts, "Vlevo u dveří"), IndexOf(texts, "Regál B"));
    EXPECT_NE(IndexOf(texts, "Filtr - úložná místa:"), -1);
    // Two caption lines: the place above the stored material.
    EXPECT_LT(IndexOf(texts, "Popis"), IndexOf(texts, "Číslo mat."));
    const TDetailTable& table = store->DetailTables().at(0);
    ASSERT_EQ(table.Rows.size(), 4u);
    // Material numbers are padded to ten digits, so 20 prints as 0000000020. Reading the rows by
    // index also fixes their order, not just their presence.
    EXPECT_EQ(table.Rows[1][0], "0000000020");
    EXPECT_EQ(table.Rows[3][0], "0000000100");
}

// The report runs twice with the same options. The first run leaves discarded pieces out, the
// second includes them, and INV-002 is the piece that tells the two apart.
TEST_F(PrintedReportsTest, StockWithPiecesListsPiecesOnlyUnderPieceTrackedCards) {
    auto options = OptionsFor<TqrpOptionsStavSkladuKusy>("TUL-130-stk");
    auto texts = AllTexts(*Run("TUL-130-stk", *options));
    EXPECT_NE(IndexOf(texts, "INV-001"), -1);
    EXPECT_NE(IndexOf(texts, "INV-003"), -1);
    EXPECT_EQ(IndexOf(texts, "INV-002"), -1);
    // The piece lines follow the piece-tracked card (number 20) and come before the next card.
    EXPECT_LT(IndexOf(texts, "0000000020"), IndexOf(texts, "INV-001"));
    EXPECT_LT(IndexOf(texts, "INV-003"), IndexOf(texts, "0000000100"));
    // The heading of the piece list is printed once for the card, not once per piece, although two
    // pieces are listed under it.
    EXPECT_EQ(Count(texts, "Výrobní číslo"), 1);
    options->IncludeDiscarded = true;
    texts = AllTexts(*Run("TUL-130-stk", *options));
    EXPECT_NE(IndexOf(texts, "INV-002"), -1);
    EXPECT_NE(IndexOf(texts, "Vyřazený"), -1);
}

// Which parts are printed depends on the card: article 1 is kept in bulk and gets issues to
// consumption but no pieces, article 2 is kept by pieces and gets the reverse.
TEST_F(PrintedReportsTest, StockCardPrintsItsPartsInOrderByTheArticlesRegistration) {
    auto options = OptionsFor<TqrpOptionsSkladovaKarta>("TUL-100-skk");
    // The options take a plain pointer to the card, so this local owner has to live until the run
    // that reads it is over.
    auto bulk = TmgrArticleRecord::Instance().GetByCribAndArticle(1, 1);
    options->StockCard = bulk.get();
    auto texts = AllTexts(*Run("TUL-100-skk", *options));
    const std::vector<std::string> bulkParts = {"Uložení materiálu", "Příjem materiálu", "Výpůjčky", "Výdeje do spotřeby",
                                                "Likvidace materiálu"};
    // Starting at -1 makes one comparison check both presence and order: a missing part is found
    // at -1, which is not greater than -1 or any later position.
    int last = -1;
    for (const auto& part : bulkParts) {
        const int at = IndexOf(texts, part);
        EXPECT_GT(at, last) << part;
        last = at;
    }
    EXPECT_EQ(IndexOf(texts, "Kusy"), -1);
    EXPECT_NE(IndexOf(texts, "Poškozeno"), -1);
    EXPECT_NE(IndexOf(texts, "TUL-100-skk"), -1);
    EXPECT_NE(IndexOf(texts, "Šroub M8"), -1);

    auto pieces = TmgrArticleRecord::Instance().GetByCribAndArticle(1, 2);
    options->StockCard = pieces.get();
    texts = AllTexts(*Run("TUL-100-skk", *options));
    EXPECT_NE(IndexOf(texts, "Kusy"), -1);
    EXPECT_EQ(IndexOf(texts, "Výdeje do spotřeby"), -1);
    EXPECT_NE(IndexOf(texts, "Zapůjčený"), -1);

    // A missing card is an error and raises an exception, unlike the cart report, which answers a
    // missing cart with a message and no pages.
    options->StockCard = nullptr;
    EXPECT_THROW(Run("TUL-100-skk", *options), EVELDException);
}

// Headings are looked up as printed, with the conditions in brackets, because the wording follows
// the options. The second run changes two options and expects a different heading and one section
// fewer.
TEST_F(PrintedReportsTest, WorkerCardListsLoansThenUsagesWithTheirHeadings) {
    auto options = OptionsFor<TqrpOptionsKartaPracovnika>("TUL-110-kpr");
    options->Worker = TmgrWorker::Instance().GetByNumber(12);
    // This date comes back in the heading of the usages as 01.03.2024.
    options->UsagesSince = TDateTime::EncodeDate(2024, 3, 1);
    auto texts = AllTexts(*Run("TUL-110-kpr", *options));
    const int shortTerm = IndexOf(texts, "Krátkodobé výpůjčky (jen dosud nevrácené)");
    const int longTerm = IndexOf(texts, "Dlouhodobé výpůjčky (jen dosud nevrácené)");
    const int usages = IndexOf(texts, "Výdeje do spotřeby od: 01.03.2024");
    // The chain of comparisons proves the order and also that all three headings exist, as a
    // missing one would have position -1.
    EXPECT_GT(shortTerm, 0);
    EXPECT_GT(longTerm, shortTerm);
    EXPECT_GT(usages, longTerm);
    EXPECT_NE(IndexOf(texts, "Novák Jan"), -1);
    EXPECT_NE(IndexOf(texts, "DIL: Dílna"), -1);
    // Loan 3 (still out, due 10.3.) and loan 8 (due today); 5 came back and is left out.
    EXPECT_NE(IndexOf(texts, "24-200000"), -1);
    EXPECT_NE(IndexOf(texts, "24-200002"), -1);
    EXPECT_EQ(IndexOf(texts, "24-200001"), -1);
    EXPECT_NE(IndexOf(texts, "Vrtačka;Bosch"), -1);

    // Returned loans are now included, so 24-200001 appears and the heading names the twelve-month
    // period instead.
    options->OnlyNotReturned = false;
    // The date set above stays in the options, yet the section must vanish: the switch decides,
    // not the date.
    options->IncludeUsages = false;
    texts = AllTexts(*Run("TUL-110-kpr", *options));
    EXPECT_NE(IndexOf(texts, "24-200001"), -1);
    EXPECT_NE(IndexOf(texts, "Krátkodobé výpůjčky (za posl. 12 měsíců nebo dosud nevrácené)"), -1);
    EXPECT_EQ(IndexOf(texts, "Výdeje do spotřeby od: 01.03.2024"), -1);
}

TEST_F(PrintedReportsTest, CartReportNeedsACart) {
    auto options = OptionsFor<TqrpOptionsObsahKosiku>("TUL-000-kos");
    // Without a user there is no cart to print, so the run yields no store. The messages are
    // compared as a whole list, which allows exactly this one.
    EXPECT_EQ(Run("TUL-000-kos", *options), nullptr);
    EXPECT_EQ(Interaction().TextsOf(testsupport::TMessageKind::Info), std::vector<std::string>{"Košík je prázdný."});
    options->UserId = 5;
    const TPageStore* store = Run("TUL-000-kos", *options);
    ASSERT_NE(store, nullptr);
    const TDetailTable& table = store->DetailTables().at(0);
    ASSERT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(Cell(table, "Kus", "001", "Inventární číslo"), "INV-001");
    EXPECT_EQ(Cell(table, "Kus", "001", "Úložné místo"), "Regál A");
    // Two boxes for two rows: each line of the cart gets its own rectangle on the page.
    int boxes = 0;
    for (const auto& item : store->Page(0).Items) boxes += item.Kind == TPageItemKind::Rect;
    EXPECT_EQ(boxes, 2);
}

TEST_F(PrintedReportsTest, CatalogAndWorkerListsShowTheirComputedColumns) {
    auto articles = OptionsFor<TqrpOptionsMaterialoveKarty>("TUL-010-mak");
    auto texts = AllTexts(*Run("TUL-010-mak", *articles));
    EXPECT_NE(IndexOf(texts, "S revizí"), -1);
    EXPECT_NE(IndexOf(texts, "OOP bez expirace"), -1);
    // These counts run over all texts of the report, so together they allow three yes or no cells
    // and no more.
    EXPECT_EQ(Count(texts, "Ano"), 1);
    EXPECT_EQ(Count(texts, "Ne"), 2);
    auto workers = OptionsFor<TqrpOptionsPracovnici>("TUL-400-pra");
    const TDetailTable& table = Run("TUL-400-pra", *workers)->DetailTables().at(0);
    EXPECT_EQ(table.Rows.size(), 2u);
    EXPECT_EQ(Cell(table, "Příjmení", "Novák", "Organizační jednotka"), "DIL");
    // Worker numbers are padded to four digits, so 12 prints as 0012.
    EXPECT_EQ(Cell(table, "Příjmení", "Novák", "Číslo prac."), "0012");
}

// One known value of each remaining single report in its column, found by another column of its row.
TEST_F(PrintedReportsTest, SingleReportsPrintTheirValuesInTheirColumns) {
    struct TCase {
        std::string Id;
        int Type;  // the voucher type a launch point presets, 0 for none
        std::string KeyCaption, Key, Caption, Value;
    };
    // In the stock cases 12.500 of material 100 is in the crib out of 16.500 in total, so the two
    // columns cannot be swapped unnoticed. The price of 1 500.00 shows the thousands set apart.
    const std::vector<TCase> cases = {
        {"TUL-210-prj", vtEntry, "Č. dokladu", "24-100000", "Typ příjmu", "Nákup"},
        {"TUL-210-prj", vtEntry, "Č. dokladu", "24-100000", "Cena / MJ", "10.00"},
        {"TUL-230-vyd", vtUsage, "Č. dokladu", "24-400000", "Pracovník", "Dvořák"},
        {"TUL-230-vyd", vtUsage, "Č. dokladu", "24-400000", "Vydáno", "3.000"},
        {"TUL-250-lik", vtDiscard, "Č. dokladu", "24-600000", "Odůvodnění", "Poškozeno"},
        {"TUL-250-lik", vtDiscard, "Č. dokladu", "24-600000", "Vyřazeno", "1.000"},
        {"TUL-120-sts", 0, "Číslo mat.", "0000000100", "Ve výdejně", "12.500"},
        {"TUL-120-sts", 0, "Číslo mat.", "0000000100", "Celkem", "16.500"},
        {"TUL-120-sts", 0, "Číslo mat.", "0000000020", "Cena / MJ", "1 500.00"},
        {"TUL-300-ulm", 0, "Název místa", "Regál A", "Popis", "Vlevo u dveří"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Id + " " + c.Caption);
        // The loop knows a report only by its identifier, so the report itself supplies the right
        // options class.
        auto options = Report(c.Id).OptionsClass().Create();
        // Options of another kind fail the cast and stay as created, so the type preset reaches
        // voucher filters only.
        if (auto* vouchers = dynamic_cast<TqrpOptionsVoucherReport*>(options.get())) vouchers->VoucherFilter->AddType(c.Type);
        const TPageStore* store = Run(c.Id, *options);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(Cell(store->DetailTables().at(0), c.KeyCaption, c.Key, c.Caption), c.Value);
    }
}

// Every report prints one page with its headers when its data set is empty.
class EmptyReports : public TPrintedReportFixture {
protected:
    // The base fixture is built first with its usual data. The tables are then emptied and
    // reloaded once, after the last of them is written.
    EmptyReports() {
        for (const TTableId table : {TTableId::Voucher, TTableId::Storage, TTableId::ArticleRecord, TTableId::Article,
                                     TTableId::Worker, TTableId::StoragePlace, TTableId::CartItem})
            WriteTable(table, {});
        ReloadDatabase();
    }
};

TEST_F(EmptyReports, PrintOnePageWithTheirHeaders) {
    // The cart report and the stock card are not listed, because without a cart or a card they end
    // with a message or an exception instead of a page.
    for (const std::string id : {"TUL-010-mak", "TUL-120-sts", "TUL-130-stk", "TUL-200-dkl", "TUL-210-prj", "TUL-220-vyp",
                                 "TUL-230-vyd", "TUL-250-lik", "TUL-300-ulm", "TUL-310-ump", "TUL-400-pra"}) {
        SCOPED_TRACE(id);
        auto options = Report(id).OptionsClass().Create();
        const TPageStore* store = Run(id, *options);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->PageCount(), 1);
        const auto texts = store->Texts(0);
        EXPECT_GE(Count(texts, Report(id).Title), 2);
        EXPECT_EQ(Count(texts, id), 1);
        // A list may have no rows at all or start with a row whose first cell is blank. The
        // emptiness test comes first, so the row is read only when it exists.
        EXPECT_TRUE(store->DetailTables().at(0).Rows.empty() || store->DetailTables().at(0).Rows[0][0].empty());
    }
}

}  // namespace
}  // namespace tulma
