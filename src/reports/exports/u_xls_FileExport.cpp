#include "reports/exports/u_xls_FileExport.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Worker.h"
#include "reports/exports/u_xls_Registration.h"
#include "reports/exports/u_xls_VoucherExport.h"
#include "reports/exports/u_xls_kartapracovnika.h"
#include "reports/exports/u_xls_stavskladu.h"
#include "reports/exports/u_xls_ulozenimaterialupozice.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

int32_t CribIdOf(int number) {
    const TMemTable& cribs = GetDatabase().mdToolcrib();
    const int recNo = FindRecord(cribs, "tocr_no", number);
    if (recNo == 0) throw Exception("Výdejna číslo " + std::to_string(number) + " neexistuje.");
    return static_cast<int32_t>(cribs.CellInteger(recNo - 1, cribs.FieldByName("tocr_id").Index()));
}

std::unique_ptr<TModel_Article> ArticleOf(long long number) {
    auto article = TmgrArticle::Instance().GetByNumber(number);
    if (!article) throw Exception("Materiál číslo " + std::to_string(number) + " neexistuje.");
    return article;
}

std::unique_ptr<TModel_Worker> WorkerOf(int number) {
    auto worker = TmgrWorker::Instance().GetByNumber(number);
    if (!worker) throw Exception("Pracovník číslo " + std::to_string(number) + " neexistuje.");
    return worker;
}

void ApplyVoucherChoices(TFilter_Voucher& filter, const TXLSFileChoices& choices) {
    if (choices.CribNumber) filter.ToolCribId = CribIdOf(*choices.CribNumber);
    if (choices.ArticleNumber) filter.ArticleId = ArticleOf(*choices.ArticleNumber)->Id;
    if (choices.WorkerNumber) filter.WorkerId = WorkerOf(*choices.WorkerNumber)->Id;
    if (choices.Year) filter.SetYearCriterion(IntegerExpression(TExpressionOperator::Equal(), *choices.Year));
    // Issue dates carry the time of day: "to" takes its whole day.
    if (choices.From && choices.To)
        filter.SetDateCriterion(FloatExpression(TExpressionOperator::Between(), choices.From->Value(),
                                                choices.To->Value() + 1.0 - 1.0 / 86400.0));
    else if (choices.From)
        filter.SetDateCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), choices.From->Value()));
    else if (choices.To)
        filter.SetDateCriterion(FloatExpression(TExpressionOperator::Less(), choices.To->Value() + 1.0));
}

void ApplyChoices(const std::string& reportId, TVELDReportOptions& options, const TXLSFileChoices& choices) {
    if (auto* vouchers = dynamic_cast<TqrpOptionsXLSVoucher*>(&options)) {
        ApplyVoucherChoices(*vouchers->VoucherFilter, choices);
    } else if (auto* stock = dynamic_cast<TqrpOptionsXLSStavSkladu*>(&options)) {
        if (choices.CribNumber) stock->StockCardFilter->ToolCribId = CribIdOf(*choices.CribNumber);
        if (choices.ArticleNumber) stock->StockCardFilter->ArticleId = ArticleOf(*choices.ArticleNumber)->Id;
    } else if (auto* storage = dynamic_cast<TqrpOptionsXLSUlozeniMaterialuPozice*>(&options)) {
        if (choices.CribNumber) {
            storage->StorageFilter->ToolCribId = CribIdOf(*choices.CribNumber);
            storage->StoragePlaceFilter->ToolCribId = storage->StorageFilter->ToolCribId;
        }
        if (choices.ArticleNumber)
            storage->ArticleFilter->SetNumberCriterion(
                Int64Expression(TExpressionOperator::Equal(), ArticleOf(*choices.ArticleNumber)->Number));
    } else if (auto* card = dynamic_cast<TqrpOptionsXLSKartaPracovnika*>(&options)) {
        if (!choices.WorkerNumber)
            throw Exception("Sestava " + reportId + " potřebuje pracovníka: zadejte --worker ČÍSLO.");
        card->Worker = WorkerOf(*choices.WorkerNumber);
    }
}

}  // namespace

void WriteSpreadsheetExport(const std::string& reportId, const TXLSFileChoices& choices,
                            const std::filesystem::path& path) {
    RegisterSpreadsheetExports();
    auto* report = dynamic_cast<TReportXLS*>(GlobalReportManager().FindById(reportId));
    if (!report) throw Exception("Sestava " + reportId + " není tabulkový export.");
    std::unique_ptr<TVELDReportOptions> options = SpreadsheetExportPresets().CreateOptionsFor(*report);
    ApplyChoices(report->ReportId, *options, choices);
    report->ExportToFile(*options, path);
}

}  // namespace tulma
