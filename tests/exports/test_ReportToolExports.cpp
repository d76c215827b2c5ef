// tulma-report end to end for the spreadsheet exports: every export of the demonstration data written to
// an .xlsx file and read back; the data directory stays as it was; an export that cannot be made is one
// Czech line, exit status 1 and no file.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>
#include <map>

#include "foundation/u_XmlDocument.h"
#include "support/qt/u_ReportToolRun.h"

#include "u_XlsxTestReader.h"

namespace tulma::test {
namespace {

using testsupport::DirectoryDigest;
using testsupport::RunProgram;
using testsupport::TRun;

const QString kTool = testsupport::ReportToolPath();

// The row whose column A reads label; 0 when none.
int RowLabelled(const TXlsxTestReader& sheet, const std::string& label) {
    // The first match wins. Rows count from 1, which leaves 0 free to mean not found.
    for (int row = 1; row <= sheet.LastRow(); ++row)
        if (sheet.Cell("A" + std::to_string(row)).Text == label) return row;
    return 0;
}

// The text of the child element tag of record (empty when it has none).
std::string ChildText(TXmlElement record, std::string_view tag) {
    for (TXmlElement child = record.FirstChild(); child; child = child.NextSibling())
        if (child.HasTag(tag)) return std::string(child.Content());
    return {};
}

// The number of a worker holding a loan not returned yet in the data directory dir: the worker's card
// shows the loans not returned by default, and which workers hold one depends on the day the demonstration
// data were made for.
std::string WorkerWithOpenLoan(const QString& dir) {
    TXmlDocument vouchers;
    TXmlDocument workers;
    if (!vouchers.LoadFromFile((dir + QStringLiteral("/Voucher.xml")).toStdString()) ||
        !workers.LoadFromFile((dir + QStringLiteral("/Worker.xml")).toStdString()))
        return {};
    std::string workerId;
    for (TXmlElement voucher = vouchers.Root().FirstChild(); voucher && workerId.empty(); voucher = voucher.NextSibling()) {
        const std::string type = ChildText(voucher, "type");
        if ((type == "K" || type == "D") && ChildText(voucher, "end-date").empty()) workerId = ChildText(voucher, "wrkr-id");
    }
    for (TXmlElement worker = workers.Root().FirstChild(); worker; worker = worker.NextSibling())
        if (!workerId.empty() && ChildText(worker, "id") == workerId) return ChildText(worker, "number");
    return {};
}

class ReportToolExports : public testsupport::TDemoDataSuite {};

TEST_F(ReportToolExports, ListsEveryExportAsAWorkbook) {
    const TRun list = RunProgram(kTool, {QStringLiteral("list")});
    ASSERT_EQ(list.Status, 0);
    // An entry is identifier, tab, title, tab, file suffix. The last one is a .pdf report, so the
    // list must hold both kinds; the order and further entries are not checked.
    for (const char* line : {"TUL-x120-sts\tExcel - Aktuální stav skladu\t.xlsx", "TUL-x200-dkl\tExcel - Doklady\t.xlsx",
                             "TUL-x210-prj\tExcel - Příjmy do výdejny\t.xlsx", "TUL-x220-vyp\tExcel - Výpůjčky\t.xlsx",
                             "TUL-x240-vyp\tExcel - Karta pracovníka\t.xlsx",
                             "TUL-x310-ump\tExcel - Uložení materiálu dle pozic\t.xlsx", "TUL-220-vyp\tVýpůjčky\t.pdf"})
        EXPECT_NE(list.Out.find(line), std::string::npos) << line;
}

TEST_F(ReportToolExports, WritesEveryExportOfTheDemoDataReadOnly) {
    const auto before = DirectoryDigest(Data());
    const std::string worker = WorkerWithOpenLoan(Data());
    ASSERT_FALSE(worker.empty()) << "the demonstration data hold no loan not returned";
    QTemporaryDir out;
    struct TCase {
        std::string Id;
        QStringList Extra;
        std::string Title;        // the beginning of cell A1
        std::string FirstColumn;  // the caption of the first column
    };
    const std::vector<TCase> cases = {
        {"TUL-x120-sts", {}, "Excel - Aktuální stav skladu  Dne:", "Číslo materiálu"},
        {"TUL-x200-dkl", {"--year", "2025"}, "Excel - Doklady", "Číslo dokladu"},
        {"TUL-x210-prj", {}, "Excel - Příjmy do výdejny", "Číslo dokladu"},
        {"TUL-x220-vyp", {"--crib", "1"}, "Excel - Výpůjčky", "Vráceno"},
        {"TUL-x240-vyp", {"--worker", QString::fromStdString(worker)}, "Excel - Karta pracovníka", "Typ"},
        {"TUL-x310-ump", {"--crib", "1"}, "Excel - Uložení materiálu dle pozic  Dne:", "Místo"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Id);
        const QString file = out.filePath(QString::fromStdString(c.Id) + QStringLiteral(".xlsx"));
        QStringList args = {Data(), QString::fromStdString(c.Id), QStringLiteral("--out"), file};
        args += c.Extra;
        const TRun run = RunProgram(kTool, args);
        ASSERT_EQ(run.Status, 0) << run.Err;
        EXPECT_TRUE(run.Err.empty()) << run.Err;
        const TXlsxTestReader sheet(file.toStdString());
        EXPECT_EQ(sheet.Cell("A1").Text.rfind(c.Title, 0), 0u) << sheet.Cell("A1").Text;
        const int report = RowLabelled(sheet, "Sestava:");
        ASSERT_GT(report, 0);
        EXPECT_EQ(sheet.Cell("B" + std::to_string(report)).Text, c.Id);
        const int header = report + 2;
        EXPECT_EQ(sheet.Cell("A" + std::to_string(header)).Text, c.FirstColumn);
        EXPECT_GT(sheet.LastRow(), header) << "the demonstration data fill rows";
    }
    EXPECT_EQ(DirectoryDigest(Data()), before);
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files).size(), static_cast<int>(cases.size()))
        << "no temporary file is left";
}

TEST_F(ReportToolExports, AnExportThatCannotBeMadeFailsWithOneCzechLineAndNoFile) {
    QTemporaryDir out;
    const QString file = out.filePath(QStringLiteral("x.xlsx"));
    // Three cases aim at the same .xlsx file and the fourth at a .pdf name. No run may leave a
    // file, so one look at the folder after the loop covers them together.
    const std::vector<std::pair<QStringList, std::string>> cases = {
        {{Data(), "TUL-x200-dkl", "--out", file, "--year", "1999"}, "Chyba: Sestava je prázdná"},
        {{Data(), "TUL-x240-vyp", "--out", file}, "Chyba: Sestava TUL-x240-vyp potřebuje pracovníka"},
        {{Data(), "TUL-x120-sts", "--out", file, "--crib", "99"}, "Chyba: Výdejna číslo 99 neexistuje."},
        {{Data(), "TUL-x200-dkl", "--out", out.filePath("x.pdf")}, "Chyba: Sestava TUL-x200-dkl se ukládá do souboru s příponou .xlsx"},
    };
    for (const auto& [args, message] : cases) {
        const TRun run = RunProgram(kTool, args);
        EXPECT_EQ(run.Status, 1) << message;
        // The error output must begin with the message, and more may follow on the same line. The
        // count of newlines then rules out a second line.
        EXPECT_EQ(run.Err.rfind(message, 0), 0u) << run.Err;
        EXPECT_EQ(std::count(run.Err.begin(), run.Err.end(), '\n'), 1) << run.Err;
    }
    EXPECT_TRUE(QDir(out.path()).entryList(QDir::Files).isEmpty());
}

}  // namespace
}  // namespace tulma::test
