// tulma-report end to end: every printed report of the demonstration data to PDF, read back with pdftotext;
// the data directory stays as it was; errors are one Czech line and exit status 1.
#include <gtest/gtest.h>

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <map>

#include "support/qt/u_ReportToolRun.h"

namespace tulma {
namespace {

using testsupport::DirectoryDigest;
using testsupport::RunProgram;
using testsupport::TRun;

// A namespace-scope constant, so ReportToolPath() runs during static initialisation, before any
// test body, and cannot count on an application object.
const QString kTool = testsupport::ReportToolPath();

class ReportTool : public testsupport::TDemoDataSuite {};

// Looks for whole "identifier, tab, title, tab, extension" runs anywhere in the output, so neither
// the order of the reports nor further lines matter.
TEST_F(ReportTool, ListsEveryPrintedReport) {
    const TRun list = RunProgram(kTool, {QStringLiteral("list")});
    ASSERT_EQ(list.Status, 0);
    for (const char* line : {"TUL-000-kos\tObsah košíku\t.pdf", "TUL-220-vyp\tVýpůjčky\t.pdf",
                             "TUL-310-ump\tUložení materiálu dle pozic\t.pdf", "TUL-400-pra\tSeznam pracovníků\t.pdf"})
        EXPECT_NE(list.Out.find(line), std::string::npos) << line;
}

// TUL-000-kos is left out because the demo cart is empty: the test of bad input below expects that
// report to fail with "Košík je prázdný."
TEST_F(ReportTool, RendersEveryReportOfTheDemoDataReadOnly) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    // Taken before the first run and compared after the last, so a write by one of the runs is
    // noticed, though not which run made it.
    const auto before = DirectoryDigest(Data());
    QTemporaryDir out;
    // The second part holds the options appended after --out. TUL-100-skk and TUL-110-kpr cannot
    // go without theirs; the test below shows the error each gives when the card or the worker is
    // missing.
    const std::vector<std::pair<std::string, QStringList>> runs = {
        {"TUL-010-mak", {}}, {"TUL-100-skk", {"--article", "100002", "--crib", "1"}}, {"TUL-110-kpr", {"--worker", "1002"}},
        {"TUL-120-sts", {}}, {"TUL-130-stk", {}}, {"TUL-200-dkl", {"--year", "2025"}}, {"TUL-210-prj", {}},
        {"TUL-220-vyp", {"--count-pages"}}, {"TUL-230-vyd", {}}, {"TUL-250-lik", {}}, {"TUL-300-ulm", {}},
        {"TUL-310-ump", {"--crib", "1"}}, {"TUL-400-pra", {}}};
    // The titles, with their Czech letters, as pdftotext reads them back.
    const std::map<std::string, std::string> titles = {
        {"TUL-010-mak", "Materiálové karty"}, {"TUL-100-skk", "Skladová karta"}, {"TUL-110-kpr", "Karta pracovníka"},
        {"TUL-120-sts", "Aktuální stav skladu"}, {"TUL-130-stk", "Aktuální stav skladu s přehledem kusů"},
        {"TUL-200-dkl", "Doklady"}, {"TUL-210-prj", "Příjmy do výdejny"}, {"TUL-220-vyp", "Výpůjčky"},
        {"TUL-230-vyd", "Výdejky"}, {"TUL-250-lik", "Likvidace"}, {"TUL-300-ulm", "Úložná místa"},
        {"TUL-310-ump", "Uložení materiálu dle pozic"}, {"TUL-400-pra", "Seznam pracovníků"}};
    for (const auto& [id, extra] : runs) {
        SCOPED_TRACE(id);
        // Named by report, so that each run leaves a file of its own for the count at the end.
        const QString pdf = out.filePath(QString::fromStdString(id) + QStringLiteral(".pdf"));
        QStringList args = {Data(), QString::fromStdString(id), QStringLiteral("--out"), pdf};
        args += extra;
        const TRun run = RunProgram(kTool, args);
        // Stops the whole test at the first failing report, since there would be no PDF to read
        // back.
        ASSERT_EQ(run.Status, 0) << run.Err;
        // The last "-" sends the text to standard output, where RunProgram collects it.
        const TRun text = RunProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
        EXPECT_NE(text.Out.find(id), std::string::npos);
        // The composite reports (their parts print no page footer) carry the identifier in their title.
        if (id != "TUL-100-skk" && id != "TUL-110-kpr") {
            EXPECT_NE(text.Out.find("Zpracováno:"), std::string::npos);
        }
        // titles.at() throws for an unknown identifier, so a report added to runs needs a title
        // too. "Aktuální stav skladu" also begins the title of TUL-130-stk; the identifier check
        // above tells the two apart.
        EXPECT_NE(text.Out.find(titles.at(id)), std::string::npos) << titles.at(id);
        EXPECT_NE(text.Out.find("Tisková sestava systému TULMA"), std::string::npos);
        if (id == "TUL-220-vyp") {
            EXPECT_NE(text.Out.find("Zbývá vrátit"), std::string::npos);
        }
    }
    EXPECT_EQ(DirectoryDigest(Data()), before);
    // 13 runs must leave exactly 13 files: none missing and no temporary file left beside them.
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), static_cast<int>(runs.size()));
}

TEST_F(ReportTool, MissingObjectsAndBadInputFailWithOneCzechLine) {
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("x.pdf"));
    struct TCase {
        QStringList Args;
        std::string Message;
    };
    // Each message is only the beginning of the expected line. 31.2.2024 is well formed but no
    // such day exists, and "nic" and "chybi" are never created under the temporary directory.
    const std::vector<TCase> cases = {
        {{Data(), "TUL-110-kpr", "--out", pdf}, "Chyba: Sestava TUL-110-kpr potřebuje pracovníka"},
        {{Data(), "TUL-100-skk", "--out", pdf}, "Chyba: Sestava TUL-100-skk potřebuje skladovou kartu"},
        {{Data(), "TUL-000-kos", "--out", pdf}, "Chyba: Košík je prázdný."},
        {{Data(), "TUL-220-vyp", "--out", out.filePath("x.xlsx")}, "Chyba: Sestava TUL-220-vyp se ukládá do souboru"},
        {{Data(), "TUL-999-xyz", "--out", pdf}, "Chyba: Sestava TUL-999-xyz neexistuje"},
        {{Data(), "TUL-220-vyp", "--out", pdf, "--from", "31.2.2024"}, "Chyba: Hodnota volby --from není datum"},
        {{out.filePath("nic"), "TUL-220-vyp", "--out", pdf}, "Chyba: Adresář s daty nebyl nalezen"},
        {{Data(), "TUL-110-kpr", "--out", pdf, "--worker", "9999"}, "Chyba: Pracovník číslo 9999 neexistuje."},
        {{Data(), "TUL-220-vyp", "--out", out.filePath("chybi/x.pdf")},
         "Chyba: Soubor '" + out.filePath("chybi/x.pdf").toStdString() + "' nelze zapsat: složka '" +
             out.filePath("chybi").toStdString() + "' neexistuje."},
    };
    for (const auto& c : cases) {
        const TRun run = RunProgram(kTool, c.Args);
        EXPECT_EQ(run.Status, 1) << c.Message;
        // rfind with position 0 can match only at the very start, so this is a "starts with" test.
        EXPECT_EQ(run.Err.rfind(c.Message, 0), 0u) << run.Err;
        // Exactly one newline: a second line fails, and so does a message without a line end.
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    // The cases share one output directory, so a file left by any failed run shows here.
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace tulma
