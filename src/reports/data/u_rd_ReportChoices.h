// The choices a command line makes for a printed report or a spreadsheet export, by the numbers a clerk
// knows, and the one place that turns them into objects and filter conditions (tulma-report, file exports).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/u_DateTime.h"
#include "model/u_model_Article.h"
#include "model/u_model_Worker.h"

namespace tulma {

class TFilter_Article;
class TFilter_ArticleRecord;
class TFilter_Storage;
class TFilter_StoragePlace;
class TFilter_Voucher;

// Unset choices keep the report's defaults.
struct TReportChoices {
    std::optional<int> CribNumber;           // the tool crib with this number
    std::optional<int> Year;                 // vouchers issued in that year
    std::optional<TDateTime> From, To;       // vouchers issued on those days, both ends included
    std::optional<int> WorkerNumber;         // the worker of the vouchers or of the worker's card
    std::optional<long long> ArticleNumber;  // the article of the vouchers, stock cards or storage rows
    std::optional<std::string> UserLogin;    // whose cart
    std::optional<std::string> Labels;       // what a label sheet is for: "kusy", "materialy" or "mista"
    std::optional<int> PieceNumber;          // one piece of the article on a label sheet
    bool CountPages = false;                 // "/ N" after every page number (printed reports)
};

// The id of the tool crib numbered number; Exception "Výdejna číslo N neexistuje." when there is none.
int32_t ToolCribIdOfNumber(int number);
// The crib the choices name, else the only crib of the data; -1 when neither.
int32_t ToolCribIdOrOnly(const TReportChoices& choices);
// A new copy of the article numbered number; Exception "Materiál číslo N neexistuje." when there is none.
std::unique_ptr<TModel_Article> ArticleOfNumber(long long number);
// A new copy of the worker numbered number; Exception "Pracovník číslo N neexistuje." when there is none.
std::unique_ptr<TModel_Worker> WorkerOfNumber(int number);
// The id of the user whose login is login; Exception "Uživatel LOGIN neexistuje." when there is none.
int32_t UserIdOfLogin(const std::string& login);

// The voucher filter's crib, article, worker, year and issue days from the choices (the "to" day whole).
void ApplyVoucherChoices(TFilter_Voucher& filter, const TReportChoices& choices);
// The stock card filter's crib and article.
void ApplyStockCardChoices(TFilter_ArticleRecord& filter, const TReportChoices& choices);
// The article filter's number condition "rovná se" the chosen article's number (which must exist).
void ApplyArticleChoice(TFilter_Article& filter, const TReportChoices& choices);
// The crib of the storage rows and of their places, and the article of the rows.
void ApplyStorageChoices(TFilter_Storage& storage, TFilter_StoragePlace& places, TFilter_Article& articles,
                         const TReportChoices& choices);

}  // namespace tulma
