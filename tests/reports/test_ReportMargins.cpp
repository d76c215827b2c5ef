// No printed report lets a text leave the page's margins or be cut by its box, even when every name,
// description and note is as long as its field allows: each report is run over such data and every text
// item's measured width is checked against its box, and its box against the margins.
#include <gtest/gtest.h>

#include <QSettings>
#include <QStandardPaths>
#include <functional>
#include <map>
#include <set>

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Worker.h"
#include "reports/printed/u_LabelSheet.h"
#include "reports/printed/u_PageEngineMetrics.h"
#include "reports/printed/u_rp_ReportKit.h"
#include "reports/printed/u_rp_kartapracovnika.h"
#include "reports/printed/u_rp_obsahkosiku.h"
#include "reports/printed/u_rp_skladovakarta.h"
#include "reports/printed/u_rp_stitky.h"
#include "store/u_TableSchema.h"
#include "u_PrintedReportFixture.h"

namespace tulma {
namespace {

using reporttest::TPrintedReportFixture;

// Measured widths and positions may differ from the exact limit by rounding.
constexpr double kToleranceMm = 0.02;
// The band reports' margins.
constexpr double kReportMarginMm = 10.0;

// Text of exactly n characters made of wide capitals and long words, the worst a clerk may type that still
// reads as words.
std::string LongestText(int n) {
    static const std::string words = "ŽÁRUVZDORNÉ MĚŘICÍ WOLFRAMOVÉ ŠROUBOVÁKY MAXIMÁLNÍ DÉLKY ";
    std::string text;
    while (Utf8Length(text) < n) text += words;
    text = Utf8Left(text, n);
    // A trailing space would be trimmed away by the fields; the last character is a letter.
    if (text.back() == ' ') text.back() = 'W';
    return text;
}

// Fields that hold codes, numbers, flags or secrets rather than names and texts; they keep the fixture's
// values so the data stays consistent.
const std::set<std::string>& KeptFields() {
    static const std::set<std::string> kept = {"artc_no", "artc_sort_desc", "perm_cd", "perm_mod", "user_uid",
                                               "user_pwd", "vcst_prefix"};
    return kept;
}

class ReportMargins : public TPrintedReportFixture {
protected:
    ReportMargins() {
        QStandardPaths::setTestModeEnabled(true);
        QSettings(QStringLiteral("Kavor"), QStringLiteral("TULMA")).remove(QStringLiteral("Labels"));
        FillEveryTextToItsSize();
    }
    ~ReportMargins() override { QStandardPaths::setTestModeEnabled(false); }

    // Every String field of two characters or more, in every row of every table, as long as it may be.
    void FillEveryTextToItsSize() {
        for (const TTableSchema& schema : TableSchemas()) {
            TMemTable& table = Database().Table(schema.Id);
            for (const TFieldDefinition& field : schema.Fields) {
                if (field.Type != TFieldType::String || field.Size < 2 || KeptFields().count(field.Name)) continue;
                const std::string text = LongestText(field.Size);
                for (table.First(); !table.Eof(); table.Next()) {
                    table.Edit();
                    table.FieldByName(field.Name).SetAsString(text);
                    table.Post();
                }
            }
        }
    }

    // Every text item of store that is wider than its box or whose box leaves the margins, one line each.
    static std::vector<std::string> Overflows(const TPageStore& store, const QMarginsF& margins) {
        std::vector<std::string> problems;
        const QSizeF paper = store.PaperSizeMm();
        const QRectF printable(margins.left(), margins.top(), paper.width() - margins.left() - margins.right(),
                               paper.height() - margins.top() - margins.bottom());
        for (int page = 0; page < store.PageCount(); ++page) {
            for (const TPageItem* item : store.TextItems(page)) {
                const double width = TextWidthMm(item->Font, item->Text);
                const QRectF& box = item->Rect;
                const std::string where = "page " + std::to_string(page + 1) + " '" + item->Text + "'";
                if (width > box.width() + kToleranceMm)
                    problems.push_back(where + ": " + std::to_string(width) + " mm in a box of " +
                                       std::to_string(box.width()) + " mm");
                if (box.left() < printable.left() - kToleranceMm || box.right() > printable.right() + kToleranceMm ||
                    box.top() < printable.top() - kToleranceMm || box.bottom() > printable.bottom() + kToleranceMm)
                    problems.push_back(where + ": box " + std::to_string(box.left()) + ".." +
                                       std::to_string(box.right()) + " × " + std::to_string(box.top()) + ".." +
                                       std::to_string(box.bottom()) + " leaves the margins");
            }
        }
        return problems;
    }
};

TEST_F(ReportMargins, NoTextOfAnyPrintedReportLeavesItsBoxOrTheMargins) {
    std::unique_ptr<TModel_ArticleRecord> bulkCard = TmgrArticleRecord::Instance().GetByCribAndArticle(1, 1);
    std::unique_ptr<TModel_ArticleRecord> pieceCard = TmgrArticleRecord::Instance().GetByCribAndArticle(1, 2);
    ASSERT_TRUE(bulkCard && pieceCard);
    // What a report needs beyond its default options to print anything; a registered report without an
    // entry prints with its default options.
    using TSetUp = std::function<void(TVELDReportOptions&)>;
    std::vector<std::pair<std::string, TSetUp>> runs = {
        {"TUL-000-kos", [](TVELDReportOptions& o) { dynamic_cast<TqrpOptionsObsahKosiku&>(o).UserId = 5; }},
        {"TUL-100-skk", [&](TVELDReportOptions& o) { dynamic_cast<TqrpOptionsSkladovaKarta&>(o).StockCard = bulkCard.get(); }},
        {"TUL-100-skk", [&](TVELDReportOptions& o) { dynamic_cast<TqrpOptionsSkladovaKarta&>(o).StockCard = pieceCard.get(); }},
        {"TUL-110-kpr",
         [](TVELDReportOptions& o) {
             auto& card = dynamic_cast<TqrpOptionsKartaPracovnika&>(o);
             card.Worker = TmgrWorker::Instance().GetByNumber(12);
             card.OnlyNotReturned = false;
             card.UsagesSince = TDateTime::EncodeDate(2020, 1, 1);
         }},
    };
    for (const TLabelSubject subject : {TLabelSubject::Pieces, TLabelSubject::Articles, TLabelSubject::StoragePlaces})
        for (const TBarcodeKind kind : {TBarcodeKind::Code128, TBarcodeKind::QrCode})
            runs.push_back({"TUL-500-stk", [subject, kind](TVELDReportOptions& o) {
                                auto& labels = dynamic_cast<TqrpOptionsStitky&>(o);
                                labels.Subject = subject;
                                labels.ToolCribId = 1;
                                labels.ArticleId = 2;
                                labels.Layout.Symbology = kind;
                            }});
    std::set<std::string> covered;
    for (const auto& [id, setUp] : runs) covered.insert(id);
    for (int i = 0; i < GlobalReportManager().Count(); ++i) {
        TVELDReport* report = GlobalReportManager().GetReport(i);
        if (dynamic_cast<TPrintedReport*>(report) != nullptr && !covered.count(report->ReportId))
            runs.push_back({report->ReportId, [](TVELDReportOptions&) {}});
    }

    for (const auto& [id, setUp] : runs) {
        SCOPED_TRACE(id);
        auto options = Report(id).OptionsClass().Create();
        options->PageCount = true;
        setUp(*options);
        const TPageStore* store = Run(id, *options);
        ASSERT_NE(store, nullptr) << "the report printed nothing: give it options in the table above";
        QMarginsF margins(kReportMarginMm, kReportMarginMm, kReportMarginMm, kReportMarginMm);
        if (id == "TUL-500-stk") {
            const TLabelSheetLayout layout = dynamic_cast<TqrpOptionsStitky&>(*options).Layout;
            margins = QMarginsF(layout.MarginLeft, layout.MarginTop, layout.MarginRight, layout.MarginBottom);
        }
        const std::vector<std::string> problems = Overflows(*store, margins);
        EXPECT_TRUE(problems.empty()) << problems.size() << " text(s), the first: " << problems.front();
    }
}

}  // namespace
}  // namespace tulma
