// The values reports compute from one row of a voucher listing (any table with the listing's columns): the
// amount still to return, the movement balance and its price, the loan's end state, the worker's name.
// Printed reports and spreadsheet exports both read them from here, so the two never disagree.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/u_DateTime.h"
#include "store/u_MemTable.h"

namespace tulma {

// The float field of the current record, a null (or absent) field read as 0.
double AmountOrZero(const TMemTable& row, const char* fieldName);

// "Zbývá vrátit": vouc_out_am − vouc_ret_am, nulls counting 0.
double PendingAmount(const TMemTable& row);
// The voucher's effect on the stock: vouc_in_am − vouc_out_am + vouc_ret_am − vouc_disc_am, nulls counting 0
// (positive for a receipt, negative for an issue or a discard).
double MovementBalance(const TMemTable& row);
// "Cena celk.": artc_price × MovementBalance (a null price counts 0).
double PriceTotal(const TMemTable& row);
// PriceTotal in fixed notation with two decimals, "." and no thousands separators ("25.00", "-12.50").
std::string PriceTotalText(const TMemTable& row);
// An amount with three decimals and thousands grouping, as listings show amounts (",0.000").
std::string AmountText(double amount);

// Whether the loan is back: the whole-day part of vouc_end_dt is not 0 (null reads 0).
bool IsLoanReturned(const TMemTable& row);
// Whether a loan not yet back is past its due date: vouc_exp_dt is set and its whole day lies before the
// whole day of now.
bool IsLoanOverdue(const TMemTable& row, TDateTime now);
// The end state of a loan as the worker card lists it: "Ano" when returned; else, with a due date, "Ne - po
// výpůjční době !!!" when overdue and an empty text when due today or later; without a due date "Ne".
std::string LoanEndStateText(const TMemTable& row, TDateTime now);

// wrkr_last_nm + " " + wrkr_first_nm as stored (not trimmed: a worker without first name ends in a space).
std::string WorkerName(const TMemTable& row);

// The combined name (TModel_Article::CombinedName) of the article with this id; empty when there is none.
std::string ArticleCombinedName(int32_t articleId);

}  // namespace tulma
