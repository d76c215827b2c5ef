// How an export run behaves around the sheet: nothing written for an empty selection, Stop under the
// progress dialog, errors shown with their context, new files beside old ones, the desktop not opening it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

#include "foundation/u_Exceptions.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/exports/u_xls_ExportFile.h"
#include "reports/exports/u_xls_Registration.h"
#include "reports/exports/u_xls_doklady.h"
#include "widgets/u_ProgressDialog.h"
#include "u_ExportFixture.h"
#include "u_LibreOfficeSheet.h"

namespace tulma::test {
namespace {

using testsupport::TMessageKind;

// The fixture adds just one typed access to the options; the folders, the recorded messages and
// the list of opened workbooks come from ExportTest.
class ExportRuns : public ExportTest {
protected:
    // Casts to a reference, so options of another export throw std::bad_cast and fail the test
    // instead of being written to as the wrong type.
    static TqrpOptionsXLSDoklady& Doklady(TVELDReportOptions& options) {
        return dynamic_cast<TqrpOptionsXLSDoklady&>(options);
    }
};

TEST_F(ExportRuns, AnEmptySelectionWritesNoFile) {
    auto options = OptionsOf("TUL-x200-dkl");
    // The crib filter is what makes the selection empty here: with the options left as they are,
    // the same export writes rows in the tests below.
    Doklady(*options).VoucherFilter->ToolCribId = 42;
    bool dialogShown = false;
    // A zero timer fires as soon as events are processed. A modal progress dialog would process
    // them during Execute, and the flag would then catch it.
    QTimer::singleShot(0, [&] { dialogShown = QApplication::activeModalWidget() != nullptr; });
    try {
        Export("TUL-x200-dkl").Execute(*options);
        // Reached only if Execute returns normally, because an empty selection has to end in the
        // exception and not in a workbook with nothing but headers.
        FAIL() << "an empty export ran";
    } catch (const EVELDException& error) {
        EXPECT_STREQ(error.what(), "Sestava je prázdná");
    }
    // Lets the timer fire now if Execute never processed events. The callback holds a reference to
    // dialogShown, so it has to run while that local still exists.
    QCoreApplication::processEvents();
    EXPECT_FALSE(dialogShown) << "no progress dialog for nothing";
    EXPECT_TRUE(WrittenFiles().empty());
    EXPECT_TRUE(Opened().empty());
}

// The user presses Stop when three records are written: the sheet ends with the cancel line, is still
// fitted, and is opened as it is.
TEST_F(ExportRuns, StopLeavesThePartialSheetWithTheCancelLineLast) {
    auto options = OptionsOf("TUL-x200-dkl");
    std::vector<std::string> captions;
    // Must be queued before Run, which returns only when the export has ended. The callback runs
    // while the dialog is the active modal widget, and that is the one moment when its captions
    // can be read and Stop can be reached.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<TProgressDialog*>(QApplication::activeModalWidget());
        // A failed ASSERT leaves only this lambda, not the test. The captions then stay empty, and
        // the comparison after Run fails as well.
        ASSERT_NE(dialog, nullptr);
        captions = {dialog->windowTitle().toStdString(),
                    dialog->findChild<QLabel*>(QStringLiteral("lbText"))->text().toStdString()};
        auto* bar = dialog->findChild<QProgressBar*>(QStringLiteral("pbProgress"));
        auto* stop = dialog->findChild<QPushButton*>(QStringLiteral("btStop"));
        // The bar's value follows the records written, so the click comes at a fixed record and
        // not after some time. With stop as the context object, the connection ends when the
        // button is destroyed.
        QObject::connect(bar, &QProgressBar::valueChanged, stop, [stop](int value) {
            if (value == 3) stop->click();
        });
    });
    const TXlsxTestReader sheet = Run("TUL-x200-dkl", *options);
    EXPECT_EQ(captions, (std::vector<std::string>{"Převod do Excelu", "Zapisuji data ..."}));
    // The header is in row 8 and the three records are in rows 9 to 11, which puts the cancel line
    // in row 12.
    EXPECT_EQ(sheet.LastRow(), 12);
    EXPECT_EQ(sheet.Cell("A11").Text.empty(), false);
    EXPECT_EQ(sheet.Cell("A12").Text, TRastor_XlsxRenderer::CancelText);
    // The colour is written as alpha, red, green, blue: opaque red.
    EXPECT_EQ(sheet.Cell("A12").FontColor, "FFFF0000");
    // Widths on the first and the last of the fourteen columns show that the fitting still ran
    // after the stop.
    EXPECT_TRUE(sheet.ColumnWidth(1).has_value());
    EXPECT_TRUE(sheet.ColumnWidth(14).has_value());
    // Stopping is the user's own choice, so it is not reported as an error.
    EXPECT_TRUE(Interaction().Messages().empty());
}

TEST_F(ExportRuns, AnErrorWhileWritingIsShownWithItsContext) {
    TqrpOptionsXLSDoklady options;
    TXLSDoklady work(options);
    work.Prepare();
    // The folder "chybí" is never created, so the workbook cannot be written there.
    // RenderWithProgress answers with false and a message; the exception does not reach the
    // caller.
    EXPECT_FALSE(work.RenderWithProgress(TempDir() / "chybí" / "sešit.xlsx"));
    const auto errors = Interaction().TextsOf(TMessageKind::Error);
    ASSERT_EQ(errors.size(), 1u);
    // rfind with position 0 can match only at the start, so this reads as "begins with". The cause
    // after the line break is left open, since its wording is not fixed here.
    EXPECT_EQ(errors[0].rfind("Nelze vytvořit sestavu!\r\n", 0), 0u) << errors[0];
    EXPECT_TRUE(Interaction().Messages()[0].Flag) << "centred";
}

TEST_F(ExportRuns, WorkbooksAreNamedAfterTheExportAndNeverReplaced) {
    auto options = OptionsOf("TUL-x200-dkl");
    Run("TUL-x200-dkl", *options);
    // Both runs carry the same time in their names, 10-00-00, so the second one meets a name that
    // is already taken and has to choose another.
    Run("TUL-x200-dkl", *options);
    const auto files = WrittenFiles();
    ASSERT_EQ(files.size(), 2u);
    // The later workbook comes first in this list, because the space before "(2)" sorts ahead of
    // the dot of ".xlsx". Opened() keeps the order of the runs instead, hence files[1] before
    // files[0] below.
    EXPECT_EQ(files[0].filename(), "Excel - Doklady 2024-03-15 10-00-00 (2).xlsx");
    EXPECT_EQ(files[1].filename(), "Excel - Doklady 2024-03-15 10-00-00.xlsx");
    EXPECT_EQ(Opened(), (std::vector<std::filesystem::path>{files[1], files[0]}));
}

TEST_F(ExportRuns, WhenNoProgramOpensTheWorkbookTheUserLearnsWhereItIs) {
    SetDesktopOpens(false);
    auto options = OptionsOf("TUL-x120-sts");
    Run("TUL-x120-sts", *options);
    const auto infos = Interaction().TextsOf(TMessageKind::Info);
    ASSERT_EQ(infos.size(), 1u);
    // Looks for the path anywhere in the message, so the sentence around it may change without
    // breaking the test.
    EXPECT_NE(infos[0].find(Opened().back().string()), std::string::npos) << infos[0];
}

// The desktop's own opener decides by its exit status: without a program for the file it exits non-zero
// and only then does the clerk learn where the workbook is; meanwhile the window is not blocked.
TEST_F(ExportRuns, TheDesktopOpenersVerdictDecidesWhetherTheUserLearnsWhereTheWorkbookIs) {
    struct Case {
        const char* exitCode;
        bool toldWhere;
    };
    const Case cases[] = {{"3", true}, {"4", true}, {"0", false}};
    const QByteArray oldPath = qgetenv("PATH");
    for (const Case& item : cases) {
        SCOPED_TRACE(item.exitCode);
        Interaction().ClearMessages();
        const auto launcher = WriteFile("bin/xdg-open", std::string("#!/bin/sh\nexit ") + item.exitCode + "\n");
        // A script without the execute permission could not be started as a program.
        std::filesystem::permissions(launcher, std::filesystem::perms::owner_all);
        // The folder goes in front so that the script is found before a real xdg-open. It is
        // joined to the saved value and not to the current one, so the entries do not pile up over
        // the cases.
        qputenv("PATH", QByteArray::fromStdString((TempDir() / "bin").string()) + ":" + oldPath);
        // An empty opener takes out the replaceable one, so that OpenExportFile goes through the
        // desktop's xdg-open.
        SetExportFileOpener({});
        const auto workbook = WriteFile("Excel - Doklady.xlsx", "");
        OpenExportFile(workbook);
        // No events have been processed since the call, so the exit status cannot have been
        // handled yet. A message at this point would mean that the verdict was not awaited.
        EXPECT_TRUE(Interaction().Messages().empty());
        QElapsedTimer waited;
        waited.start();
        // The running opener is a QProcess child of the application, and its disappearance marks
        // the end. The limit of 20 seconds keeps a hanging opener from blocking the test run.
        while (!qApp->findChildren<QProcess*>().isEmpty() && waited.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Carries out deletions still queued by deleteLater, so that they do not reach into the
        // next case.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const auto infos = Interaction().TextsOf(TMessageKind::Info);
        ASSERT_EQ(infos.size(), item.toldWhere ? 1u : 0u);
        if (item.toldWhere) {
            EXPECT_NE(infos[0].find(workbook.string()), std::string::npos) << infos[0];
        }
    }
    qputenv("PATH", oldPath);
}

TEST_F(ExportRuns, AFolderThatCannotBeMadeIsAnErrorBeforeAnything) {
    // A plain file takes the name of the documents folder, so creating a directory there has to
    // fail.
    WriteFile("Dokumenty", "soubor, ne složka");
    auto options = OptionsOf("TUL-x120-sts");
    EXPECT_THROW(Export("TUL-x120-sts").Execute(*options), Exception);
    EXPECT_TRUE(Opened().empty());
}

// The registry lists the six in identifier order; the menu offers them all with its presets.
TEST_F(ExportRuns, TheMenuOffersEveryExportWithItsPresets) {
    std::vector<std::string> titles;
    LaunchSpreadsheetExport([&titles](const TVELDReportManager& offered) {
        offered.GetTitles(titles);
        // The callback only collects the titles; -1 is not the position of an offered export, so
        // none is started.
        return -1;
    });
    EXPECT_EQ(titles, (std::vector<std::string>{"Excel - Aktuální stav skladu", "Excel - Materiál k objednání", "Excel - Doklady",
                                                "Excel - Příjmy do výdejny", "Excel - Výpůjčky",
                                                "Excel - Karta pracovníka", "Excel - Uložení materiálu dle pozic"}));
    const TReportLaunchPresets presets = SpreadsheetExportPresets();
    auto receipts = presets.CreateOptionsFor(Export("TUL-x210-prj"));
    // VoucherTypes is a set of bits, one for each type. Receipts carry a single bit, loans carry
    // two joined with |, and the export of all vouchers carries none.
    EXPECT_EQ(dynamic_cast<TqrpOptionsXLSVoucher&>(*receipts).VoucherFilter->VoucherTypes,
              TFilter_Voucher::TypeBit(vtEntry));
    auto loans = presets.CreateOptionsFor(Export("TUL-x220-vyp"));
    EXPECT_EQ(dynamic_cast<TqrpOptionsXLSVoucher&>(*loans).VoucherFilter->VoucherTypes,
              TFilter_Voucher::TypeBit(vtShortTermLoan) | TFilter_Voucher::TypeBit(vtLongTermLoan));
    auto all = presets.CreateOptionsFor(Export("TUL-x200-dkl"));
    EXPECT_EQ(dynamic_cast<TqrpOptionsXLSVoucher&>(*all).VoucherFilter->VoucherTypes, 0u);
    EXPECT_EQ(dynamic_cast<TqrpOptionsXLSVoucher&>(*all).OrderBy, 2);
}

// What a clerk sees opening "Excel - Doklady" in LibreOffice Calc with default settings.
TEST_F(ExportRuns, LibreOfficeShowsTheDokladySheet) {
    if (!FindLibreOffice()) GTEST_SKIP() << "LibreOffice (soffice) is not installed; the workbook is not opened";
    auto options = OptionsOf("TUL-x200-dkl");
    Run("TUL-x200-dkl", *options);
    TLibreOfficeSheet calc(Opened().back());
    EXPECT_EQ(calc.Cell("A1"), "Excel - Doklady");
    EXPECT_EQ(calc.Cell("B6"), "TUL-x200-dkl");
    EXPECT_EQ(calc.Cell("A8"), "Číslo dokladu");
    EXPECT_EQ(calc.Cell("A9"), "24-200002");
    EXPECT_EQ(calc.Cell("D9"), "0000000100") << "leading zeros kept";
    const TXlsxTestReader sheet(Opened().back());
    // The row is looked up by voucher number, because the position depends on the sort order. The
    // same row number then serves for both readers.
    const std::string receipt = std::to_string(RowWith(sheet, "A", "24-100000"));
    EXPECT_EQ(calc.Cell("C" + receipt), "01.03.2024");
    // Calc returns the text as displayed, so 2.5 appears with the three decimals of its number
    // format, while the total 2.5 × 10 in the general format appears as plain 25.
    EXPECT_EQ(calc.Cell("F" + receipt), "2.500");
    EXPECT_EQ(calc.Cell("G" + receipt), "");
    EXPECT_EQ(calc.Cell("M" + receipt), "25");
    EXPECT_EQ(calc.Cell("E" + receipt), "Šroub M8");
}

}  // namespace
}  // namespace tulma::test
