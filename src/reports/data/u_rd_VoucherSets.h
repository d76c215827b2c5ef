// The voucher data sets the voucher reports and their spreadsheet twins are built from: the listing with
// each voucher's price total, the loan listing with its end state, amount to return and worker, and the
// worker card's blocks (short-term loans, long-term loans, issues to consumption) with their filters.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/u_DateTime.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "store/u_MemTable.h"

namespace tulma {

// A computed field a working data set adds to a listing's fields.
struct TExtraField {
    std::string Name;
    TFieldType Type;
    int Size = 0;
};
// A new empty table with the fields (and display settings) of listing followed by fields; open.
std::unique_ptr<TMemTable> ExtendedListingTable(const TMemTable& listing, const std::vector<TExtraField>& fields);

// The voucher listing (filter, order) with `_sum_value` (float) = PriceTotal of each row, in listing order,
// on its first row.
std::unique_ptr<TMemTable> BuildPricedVoucherSet(const TFilter_Voucher& filter, int order);

// The voucher listing (filter, order) with, per row, `_vouc_end` (String 3) "Ano" for a returned loan (else
// null), `_pending_amount` (float) = PendingAmount and `_worker` (String 41) = WorkerName; on its first row.
std::unique_ptr<TMemTable> BuildLoanSet(const TFilter_Voucher& filter, int order);

// The blocks of a worker's card, in the order the card lists them.
enum class TWorkerCardBlock { ShortTermLoans, LongTermLoans, Usages };

// What a worker card shows: the worker, whether only loans not yet back are listed (otherwise those back
// within the last year as well), whether and since when issues to consumption are listed, and "now".
struct TWorkerCardSelection {
    int32_t WorkerId = -1;
    bool OnlyNotReturned = true;
    bool IncludeUsages = true;
    TDateTime UsagesSince;
    TDateTime Now;
};

// The voucher filter of one block: the worker, the block's voucher type, the loan end condition ("není
// uvedeno" with OnlyNotReturned, else ">=" one year before Now, which open loans pass too) and, for the
// issues to consumption, an issue date ">=" UsagesSince.
std::unique_ptr<TFilter_Voucher> WorkerCardFilter(const TWorkerCardSelection& selection, TWorkerCardBlock block);
// "Krátkodobá výpůjčka", "Dlouhodobá výpůjčka", "Výdej do spotřeby".
std::string WorkerCardBlockKind(TWorkerCardBlock block);

// A new empty worker card table: the listing's fields plus `_vouc_end` (String 30), `_vouc_type_for_xls`
// (String 30), `_art_cname` (String 50) and `_pending_amount` (float); open.
std::unique_ptr<TMemTable> NewWorkerCardTable(const TMemTable& listing);
// Appends every row of listing (in its order; the listing's current record moves) to table as a block: `_vouc_type_for_xls` := the block's kind,
// `_art_cname` := the article's combined name (empty without article); for loans `_vouc_end` :=
// LoanEndStateText and `_pending_amount` := PendingAmount; for usages `_vouc_end` := " Nevrací se" and no
// pending amount.
void AppendWorkerCardBlock(TMemTable& table, TMemTable& listing, TWorkerCardBlock block, TDateTime now);
// One block's table: the listing of WorkerCardFilter in order 2 (newest first), appended as above.
std::unique_ptr<TMemTable> BuildWorkerCardBlock(const TWorkerCardSelection& selection, TWorkerCardBlock block);
// The whole card in one table: short-term loans, long-term loans, then (with IncludeUsages) issues to
// consumption, each block newest first; on its first row.
std::unique_ptr<TMemTable> BuildWorkerCardSet(const TWorkerCardSelection& selection);

}  // namespace tulma
