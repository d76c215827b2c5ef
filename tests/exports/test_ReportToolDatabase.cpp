// tulma-report over a database: reports and exports of the demonstration data read from a database equal
// the ones read from the data directory the database was imported from (a PDF's text, a workbook's cells).
#include <gtest/gtest.h>

#include <QStandardPaths>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/qt/u_ReportToolRun.h"
#include "support/u_PostgresTest.h"

#include "u_XlsxTestReader.h"

namespace tulma::test {
namespace {

namespace fs = std::filesystem;
using testsupport::RunProgram;
using testsupport::TRun;

// The clock times a report prints when it is made differ between two runs; everything else must not.
std::string WithoutTimes(const std::string& text) {
    // The seconds are optional and swallowed when present, so "9:05" and "10:00:00" both become
    // "hh:mm". Dates stay as they are and still have to agree.
    static const std::regex time("[0-9]{1,2}:[0-9]{2}(:[0-9]{2})?");
    return std::regex_replace(text, time, "hh:mm");
}

// Tabs between cells and a line end after each row keep positions in the text, so a value moved to
// another cell shows up as a difference. Formats and widths are not compared.
std::string WorkbookText(const fs::path& file) {
    const TXlsxTestReader sheet(file);
    std::string text;
    for (int row = 1; row <= sheet.LastRow(); ++row) {
        for (const std::string& cell : sheet.RowCells(row)) text += cell + "\t";
        text += "\n";
    }
    return WithoutTimes(text);
}

std::string PdfText(const fs::path& file) {
    // The "-" sends the text to standard output, where RunProgram collects it; -layout keeps table
    // columns side by side.
    const TRun text = RunProgram(QStringLiteral("pdftotext"),
                                 {QStringLiteral("-layout"), QString::fromStdString(file.string()), QStringLiteral("-")});
    // ASSERT cannot be used in a function that returns a value, so a failed conversion is recorded
    // and the text is returned all the same.
    EXPECT_EQ(text.Status, 0);
    return WithoutTimes(text.Out);
}

class ReportToolDatabase : public testsupport::TPostgresTest {
protected:
    // The test's database as the tools take it on their command line.
    std::string Uri() const {
        std::string uri = "postgresql:///?";
        std::smatch pair;
        // Group 3 holds a quoted value without its quotes, group 4 a bare one up to the next
        // space.
        static const std::regex keyValue("(\\w+)=('([^']*)'|(\\S+))");
        std::string rest = Conninfo();
        bool first = true;
        while (std::regex_search(rest, pair, keyValue)) {
            uri += (first ? "" : "&") + pair[1].str() + "=" + (pair[3].matched ? pair[3].str() : pair[4].str());
            first = false;
            // The match points into rest, so its groups have to be read before rest is replaced by
            // the remainder.
            rest = pair.suffix();
        }
        return uri;
    }
    // The source is either a data directory or a database address; the tool takes both in the same
    // place, which lets one helper serve both sides of the comparison.
    TRun Report(const std::string& source, const std::string& id, const fs::path& out, const QStringList& extra) {
        QStringList args = {QString::fromStdString(source), QString::fromStdString(id), QStringLiteral("--out"),
                            QString::fromStdString(out.string())};
        return RunProgram(testsupport::ReportToolPath(), args + extra);
    }
};

TEST_F(ReportToolDatabase, ReportsAndExportsOverTheDatabaseEqualTheOnesOverTheDirectory) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "pdftotext is missing";
    const fs::path demo = TempDir() / "demo";
    const QString admin = testsupport::AdminToolPath();
    // The directory has to exist before it can be imported. Afterwards both sources hold the same
    // data, which the comparison relies on.
    ASSERT_EQ(RunProgram(admin, {QStringLiteral("demo"), QString::fromStdString(demo.string())}).Status, 0);
    const TRun import = RunProgram(admin, {QStringLiteral("db-import"), QString::fromStdString(demo.string()),
                                           QString::fromStdString(Uri())});
    ASSERT_EQ(import.Status, 0) << import.Err;
    struct TCase {
        std::string Id;
        QStringList Extra;
    };
    const std::vector<TCase> cases = {
        {"TUL-120-sts", {}},
        {"TUL-220-vyp", {QStringLiteral("--count-pages")}},
        {"TUL-110-kpr", {QStringLiteral("--worker"), QStringLiteral("1002")}},
        {"TUL-x200-dkl", {QStringLiteral("--year"), QStringLiteral("2025")}},
        {"TUL-x120-sts", {}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(each.Id);
        // Exports carry an x after "TUL-", as in "TUL-x200-dkl", and give a workbook;
        // "TUL-120-sts" gives a PDF.
        const bool workbook = each.Id.rfind("TUL-x", 0) == 0;
        const std::string suffix = workbook ? ".xlsx" : ".pdf";
        const fs::path overDir = TempDir() / (each.Id + "-dir" + suffix);
        const fs::path overDatabase = TempDir() / (each.Id + "-db" + suffix);
        const TRun fromDir = Report(demo.string(), each.Id, overDir, each.Extra);
        ASSERT_EQ(fromDir.Status, 0) << fromDir.Err;
        const TRun fromDatabase = Report(Uri(), each.Id, overDatabase, each.Extra);
        ASSERT_EQ(fromDatabase.Status, 0) << fromDatabase.Err;
        // Even a warning on the error output fails the case, although the exit status was 0.
        EXPECT_TRUE(fromDatabase.Err.empty()) << fromDatabase.Err;
        const std::string expected = workbook ? WorkbookText(overDir) : PdfText(overDir);
        // Two empty outputs would also be equal, so the text needs a minimum size before the
        // comparison means anything.
        EXPECT_GT(expected.size(), 200u) << "the demonstration data fill the report";
        EXPECT_EQ(workbook ? WorkbookText(overDatabase) : PdfText(overDatabase), expected);
    }
}

TEST_F(ReportToolDatabase, ADatabaseWithoutDataIsOneCzechLine) {
    // Nothing was imported in this test, so the database can be reached but holds no crib data.
    const TRun run = Report(Uri(), "TUL-120-sts", TempDir() / "x.pdf", {});
    EXPECT_EQ(run.Status, 1);
    // The message is checked in two pieces, which leaves the database name between them open.
    EXPECT_NE(run.Err.find("Chyba: V databázi "), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("nejsou data výdejny"), std::string::npos) << run.Err;
    EXPECT_FALSE(fs::exists(TempDir() / "x.pdf"));
}

}  // namespace
}  // namespace tulma::test
