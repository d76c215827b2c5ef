/*
 * Builds the short texts that head reports and exports, and the two dates derived from a given
 * moment. The texts fall back to an empty string when there is no article filter, crib or order to
 * name, so callers can print the result without checking first.
 */
#include "reports/data/u_rd_ReportTexts.h"

#include <algorithm>

#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_Worker.h"

namespace tulma {

std::string WithArticleFilterText(const std::string& description, const TFilter_Article* articleFilter) {
    if (articleFilter == nullptr) return description;
    return description + ": " + articleFilter->GetDescription();
}

std::string VoucherFilterText(const TFilter_Voucher& filter) {
    return WithArticleFilterText(filter.GetDescription(), filter.ArticleFilter());
}

std::string StockCardFilterText(const TFilter_ArticleRecord& filter) {
    return WithArticleFilterText(filter.GetDescription(), filter.ArticleFilter());
}

std::string ArticleFilterText(const TFilter_Article* filter) { return filter == nullptr ? std::string() : filter->GetDescription(); }

std::string ToolCribText(int32_t toolCribId) {
    if (toolCribId == -1) return {};
    auto crib = TmgrToolCrib::Instance().GetById(toolCribId);
    return crib ? crib->LongText() : std::string();
}

std::string VoucherOrderName(int order) {
    const auto& names = VoucherListingOrderNames();
    // The range is checked while order is still signed; a negative value cast to size_t would
    // become a huge index.
    return order >= 0 && order < static_cast<int>(names.size()) ? names[static_cast<size_t>(order)] : std::string();
}

std::string WorkerOrderName(int order) {
    const auto& names = WorkerListOrderNames();
    return order >= 0 && order < static_cast<int>(names.size()) ? names[static_cast<size_t>(order)] : std::string();
}

std::string YesNo(bool value) { return value ? "Ano" : "Ne"; }

TDateTime OneYearBefore(TDateTime moment) {
    const TCalendarDate date = moment.Date();
    // The year never drops below 1, so a moment in year 1 stays in that year.
    const int year = std::max(1, date.Year - 1);
    // 29 February 2024 becomes min(29, 28), so 28 February 2023; 31 March stays 31 March.
    const int day = std::min(date.Day, DaysInMonth(year, date.Month));
    // The day is encoded without a time, so the time of day is added back.
    return TDateTime(TDateTime::EncodeDate(year, date.Month, day).Value() + moment.TimePart().Value());
}

TDateTime FirstDayOfMonth(TDateTime moment) {
    const TCalendarDate date = moment.Date();
    return TDateTime::EncodeDate(date.Year, date.Month, 1);
}

}  // namespace tulma
