/*
 * Turns the numbers and the login a clerk types into ids, objects and filter conditions. The
 * lookup functions come first and throw an Exception with a Czech message when nothing has the
 * given number or login. The Apply functions build on them, so a mistyped choice ends the report
 * instead of giving an empty one. A choice that is not set leaves its filter condition as the
 * caller prepared it.
 */
#include "reports/data/u_rd_ReportChoices.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_Expression.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// row counts from 0, unlike the record numbers FindRecord gives.
int32_t CribIdAt(const TMemTable& cribs, int row) {
    return static_cast<int32_t>(cribs.CellInteger(row, cribs.FieldByName("tocr_id").Index()));
}

}  // namespace

int32_t ToolCribIdOfNumber(int number) {
    const TMemTable& cribs = GetDatabase().mdToolcrib();
    const int recNo = FindRecord(cribs, "tocr_no", number);
    // FindRecord reports a miss as 0 and counts records from 1, so record 1 is row 0 for
    // CellInteger below.
    if (recNo == 0) throw Exception("Výdejna číslo " + std::to_string(number) + " neexistuje.");
    return CribIdAt(cribs, recNo - 1);
}

int32_t ToolCribIdOrOnly(const TReportChoices& choices) {
    // A chosen number that does not exist throws; it does not fall back to the only crib.
    if (choices.CribNumber) return ToolCribIdOfNumber(*choices.CribNumber);
    const TMemTable& cribs = GetDatabase().mdToolcrib();
    return cribs.RecordCount() == 1 ? CribIdAt(cribs, 0) : -1;
}

std::unique_ptr<TModel_Article> ArticleOfNumber(long long number) {
    auto article = TmgrArticle::Instance().GetByNumber(number);
    if (!article) throw Exception("Materiál číslo " + std::to_string(number) + " neexistuje.");
    return article;
}

std::unique_ptr<TModel_Worker> WorkerOfNumber(int number) {
    auto worker = TmgrWorker::Instance().GetByNumber(number);
    if (!worker) throw Exception("Pracovník číslo " + std::to_string(number) + " neexistuje.");
    return worker;
}

int32_t UserIdOfLogin(const std::string& login) {
    TMemTable& users = GetDatabase().mdUserHist();
    // Locate moves the user table to the record it finds, and the id below is read from that
    // current record, so nothing may move the table in between.
    if (!users.Locate("user_uid", TLocateValue(login))) throw Exception("Uživatel " + login + " neexistuje.");
    return users.FieldByName("user_id").AsInteger();
}

// Worked example for the days: From 100 and To 102 give Between 100 and 102.99998843, which is
// 23:59:59 on the last day. To alone gives Less than 103, which takes in the whole of day 102, and
// From alone has no upper end.
void ApplyVoucherChoices(TFilter_Voucher& filter, const TReportChoices& choices) {
    if (choices.CribNumber) filter.ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    // The article found is a temporary that is freed at the end of the statement; only its Id is
    // kept.
    if (choices.ArticleNumber) filter.ArticleId = ArticleOfNumber(*choices.ArticleNumber)->Id;
    if (choices.WorkerNumber) filter.WorkerId = WorkerOfNumber(*choices.WorkerNumber)->Id;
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

void ApplyStockCardChoices(TFilter_ArticleRecord& filter, const TReportChoices& choices) {
    if (choices.CribNumber) filter.ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    if (choices.ArticleNumber) filter.ArticleId = ArticleOfNumber(*choices.ArticleNumber)->Id;
}

void ApplyArticleChoice(TFilter_Article& filter, const TReportChoices& choices) {
    if (!choices.ArticleNumber) return;
    // The number is taken from the article found, so an unknown number throws here and never
    // reaches the filter.
    filter.SetNumberCriterion(
        Int64Expression(TExpressionOperator::Equal(), ArticleOfNumber(*choices.ArticleNumber)->Number));
}

void ApplyStorageChoices(TFilter_Storage& storage, TFilter_StoragePlace& places, TFilter_Article& articles,
                         const TReportChoices& choices) {
    // One lookup serves both filters, which keeps the storage rows and their places on the same
    // crib.
    if (choices.CribNumber) storage.ToolCribId = places.ToolCribId = ToolCribIdOfNumber(*choices.CribNumber);
    ApplyArticleChoice(articles, choices);
}

}  // namespace tulma
