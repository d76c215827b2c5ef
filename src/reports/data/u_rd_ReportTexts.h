// The heading texts printed reports and spreadsheet exports share: filter descriptions with their nested
// article filter, the tool crib line, order names, "Ano"/"Ne", and the dates report options start from.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/u_DateTime.h"

namespace tulma {

class TFilter_Article;
class TFilter_ArticleRecord;
class TFilter_Voucher;

// description, followed by ": " and the article filter's description when there is an article filter.
std::string WithArticleFilterText(const std::string& description, const TFilter_Article* articleFilter);
// "Filtr:" of the voucher reports: the voucher filter's description [+ ": " + its article filter's].
std::string VoucherFilterText(const TFilter_Voucher& filter);
// "Filtr:" of the stock reports: the stock card filter's description [+ ": " + its article filter's].
std::string StockCardFilterText(const TFilter_ArticleRecord& filter);
// The description of an article filter, empty for none.
std::string ArticleFilterText(const TFilter_Article* filter);

// What follows "Výdejna:": the crib's number and description ("1 - Hlavní výdejna"); empty for -1 and for a
// crib that does not exist.
std::string ToolCribText(int32_t toolCribId);

// The name of a voucher listing order 0..4; empty for any other value.
std::string VoucherOrderName(int order);
// The name of a worker listing order 0..2; empty for any other value.
std::string WorkerOrderName(int order);

// "Ano" or "Ne".
std::string YesNo(bool value);

// The same day and time of day one year earlier, the day clamped to that month's length (29.2. → 28.2.).
TDateTime OneYearBefore(TDateTime moment);
// Midnight of the first day of the moment's month.
TDateTime FirstDayOfMonth(TDateTime moment);

}  // namespace tulma
