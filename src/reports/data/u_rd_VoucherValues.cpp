/*
 * Reads the values of one voucher listing row from the table's current record at each call, so a
 * caller moves the table to the row first. Amounts are built on a reader that gives 0 for a null
 * or absent field, and loan states on one that drops the time of day. Only the article name comes
 * from the article manager instead.
 */
#include "reports/data/u_rd_VoucherValues.h"

#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "model/u_model_Voucher.h"

namespace tulma {

namespace {

// The whole-day part of a date field; 0 for null or an absent field.
double WholeDay(const TMemTable& row, const char* fieldName) {
    const TField* field = row.FindField(fieldName);
    if (field == nullptr || field->IsNull()) return 0.0;
    return field->AsDateTime().DatePart().Value();
}

std::string TextOf(const TMemTable& row, const char* fieldName) {
    const TField* field = row.FindField(fieldName);
    return field == nullptr ? std::string() : field->AsString();
}

}  // namespace

double AmountOrZero(const TMemTable& row, const char* fieldName) {
    const TField* field = row.FindField(fieldName);
    return field == nullptr || field->IsNull() ? 0.0 : field->AsFloat();
}

double PendingAmount(const TMemTable& row) { return AmountOrZero(row, "vouc_out_am") - AmountOrZero(row, "vouc_ret_am"); }

double MovementBalance(const TMemTable& row) {
    // An issue of 5 with 2 returned gives 0 - 5 + 2 - 0 = -3; at a price of 12.50 PriceTotal makes
    // that -37.50.
    return AmountOrZero(row, "vouc_in_am") - AmountOrZero(row, "vouc_out_am") + AmountOrZero(row, "vouc_ret_am") -
           AmountOrZero(row, "vouc_disc_am");
}

double PriceTotal(const TMemTable& row) { return AmountOrZero(row, "artc_price") * MovementBalance(row); }

std::string PriceTotalText(const TMemTable& row) { return FormatFloat("0.00", PriceTotal(row)); }

std::string AmountText(double amount) { return FormatFloat(",0.000", amount); }

bool IsLoanReturned(const TMemTable& row) { return WholeDay(row, "vouc_end_dt") != 0.0; }

bool IsLoanOverdue(const TMemTable& row, TDateTime now) {
    return IsLoanOverdueOn(TDateTime(WholeDay(row, "vouc_exp_dt")), TDateTime(WholeDay(row, "vouc_end_dt")), now);
}

std::string LoanEndStateText(const TMemTable& row, TDateTime now) {
    // The return is tested first, so a loan brought back after its due date still reads "Ano".
    if (IsLoanReturned(row)) return "Ano";
    if (WholeDay(row, "vouc_exp_dt") != 0.0) return IsLoanOverdue(row, now) ? "Ne - po výpůjční době !!!" : "";
    return "Ne";
}

std::string WorkerName(const TMemTable& row) { return TextOf(row, "wrkr_last_nm") + " " + TextOf(row, "wrkr_first_nm"); }

std::string ArticleCombinedName(int32_t articleId) {
    // An id without an article gives an empty pointer, hence the test before the name is read.
    auto article = TmgrArticle::Instance().GetById(articleId);
    return article ? article->CombinedName() : std::string();
}

}  // namespace tulma
