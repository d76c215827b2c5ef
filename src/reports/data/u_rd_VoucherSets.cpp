/*
 * Builds the tables behind the priced voucher, loan and worker card reports. The path is the same
 * for each: the voucher manager delivers a listing, a new table takes over its structure plus some
 * computed fields, and every listing row is copied and completed. The computed values are read
 * from the listing's current record and written to the new table's pending record, so the two must
 * advance together. The worker card runs this path once per block, either into separate tables or
 * into one table that holds the blocks one after another.
 */
#include "reports/data/u_rd_VoucherSets.h"

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_VoucherTypes.h"
#include "reports/data/u_rd_ReportTexts.h"
#include "reports/data/u_rd_VoucherValues.h"
#include "store/u_TableUtils.h"

namespace tulma {

namespace {

// Appends every row of listing to table (whose first fields are the listing's), walking the listing so that
// complete can read the row's values from its current record while it fills the computed fields.
template <class TComplete>
void AppendListingRows(TMemTable& table, TMemTable& listing, TComplete complete) {
    // The table may already hold the rows of earlier blocks, so its own count is added to that of
    // the listing.
    table.Reserve(table.RecordCount() + listing.RecordCount());
    for (listing.First(); !listing.Eof(); listing.Next()) {
        AppendRow(table, [&](TMemTable& target) {
            // RecNo counts from 1 and AssignPendingFrom from 0, so the first record is passed as
            // 0. The computed fields are filled only after this copy.
            target.AssignPendingFrom(listing, listing.RecNo() - 1);
            complete(listing);
        });
    }
}

// Usages leaves the switch and ends at the final return, which also gives every path a result.
int BlockType(TWorkerCardBlock block) {
    switch (block) {
        case TWorkerCardBlock::ShortTermLoans: return vtShortTermLoan;
        case TWorkerCardBlock::LongTermLoans: return vtLongTermLoan;
        case TWorkerCardBlock::Usages: break;
    }
    return vtUsage;
}

}  // namespace

// The listing's fields must stay in front, in their own order, because AppendListingRows expects
// them there; new computed fields belong in the list that follows them.
std::unique_ptr<TMemTable> ExtendedListingTable(const TMemTable& listing, const std::vector<TExtraField>& fields) {
    auto table = std::make_unique<TMemTable>();
    table->CopyStructure(listing);
    for (const auto& field : fields) AddField(*table, field.Name, field.Type, field.Size);
    table->Open();
    return table;
}

std::unique_ptr<TMemTable> BuildPricedVoucherSet(const TFilter_Voucher& filter, int order) {
    auto listing = TmgrVoucher::Instance().GetVoucherListing(filter, order);
    auto table = ExtendedListingTable(*listing, {{"_sum_value", TFieldType::Float}});
    TField& sum = table->FieldByName("_sum_value");
    // The total is computed from the listing's row, while sum refers to the field of the new
    // table.
    AppendListingRows(*table, *listing, [&](const TMemTable& source) { sum.SetAsFloat(PriceTotal(source)); });
    table->First();
    return table;
}

std::unique_ptr<TMemTable> BuildLoanSet(const TFilter_Voucher& filter, int order) {
    auto listing = TmgrVoucher::Instance().GetVoucherListing(filter, order);
    auto table = ExtendedListingTable(*listing, {{"_vouc_end", TFieldType::String, 3},
                                                 {"_pending_amount", TFieldType::Float},
                                                 {"_worker", TFieldType::String, 41}});
    TField& end = table->FieldByName("_vouc_end");
    TField& pending = table->FieldByName("_pending_amount");
    TField& worker = table->FieldByName("_worker");
    AppendListingRows(*table, *listing, [&](const TMemTable& source) {
        // Only a returned loan gets a text; for an open one the field stays unset.
        if (IsLoanReturned(source)) end.SetAsString("Ano");
        pending.SetAsFloat(PendingAmount(source));
        worker.SetAsString(WorkerName(source));
    });
    table->First();
    return table;
}

// Each block gets a filter of its own for one worker and one voucher type. With OnlyNotReturned
// the return date must not be given; otherwise it must lie no more than a year before Now, so with
// Now at noon on 15 March 2024 the limit is noon on 15 March 2023.
std::unique_ptr<TFilter_Voucher> WorkerCardFilter(const TWorkerCardSelection& selection, TWorkerCardBlock block) {
    auto filter = std::make_unique<TFilter_Voucher>();
    filter->WorkerId = selection.WorkerId;
    filter->AddType(BlockType(block));
    if (selection.OnlyNotReturned)
        filter->SetReturnDateCriterion(std::make_unique<TExpression>(TExpressionOperator::NotGiven()));
    else
        filter->SetReturnDateCriterion(
            FloatExpression(TExpressionOperator::GreaterOrEqual(), OneYearBefore(selection.Now).Value()));
    // Usages are limited by issue date as well, in addition to the return date condition set
    // above.
    if (block == TWorkerCardBlock::Usages)
        filter->SetDateCriterion(FloatExpression(TExpressionOperator::GreaterOrEqual(), selection.UsagesSince.Value()));
    return filter;
}

std::string WorkerCardBlockKind(TWorkerCardBlock block) {
    switch (block) {
        case TWorkerCardBlock::ShortTermLoans: return "Krátkodobá výpůjčka";
        case TWorkerCardBlock::LongTermLoans: return "Dlouhodobá výpůjčka";
        case TWorkerCardBlock::Usages: break;
    }
    return "Výdej do spotřeby";
}

// Both the single block and the whole card use this structure, so AppendWorkerCardBlock finds its
// four computed fields by name in either.
std::unique_ptr<TMemTable> NewWorkerCardTable(const TMemTable& listing) {
    return ExtendedListingTable(listing, {{"_vouc_end", TFieldType::String, 30},
                                          {"_vouc_type_for_xls", TFieldType::String, 30},
                                          {"_art_cname", TFieldType::String, 50},
                                          {"_pending_amount", TFieldType::Float}});
}

// Adds rows and never clears the table, so it can be called once per block on the same table. The
// table must come from NewWorkerCardTable, and now is the moment against which the loans' end
// state is worded.
void AppendWorkerCardBlock(TMemTable& table, TMemTable& listing, TWorkerCardBlock block, TDateTime now) {
    TField& end = table.FieldByName("_vouc_end");
    TField& kind = table.FieldByName("_vouc_type_for_xls");
    TField& articleName = table.FieldByName("_art_cname");
    TField& pending = table.FieldByName("_pending_amount");
    const std::string kindText = WorkerCardBlockKind(block);
    AppendListingRows(table, listing, [&](const TMemTable& source) {
        kind.SetAsString(kindText);
        articleName.SetAsString(ArticleCombinedName(source.FieldByName("artc_id").AsInteger()));
        // Usages are not given back: they get a fixed text, and the early return leaves the
        // pending amount unset.
        if (block == TWorkerCardBlock::Usages) {
            end.SetAsString(" Nevrací se");
            return;
        }
        end.SetAsString(LoanEndStateText(source, now));
        pending.SetAsFloat(PendingAmount(source));
    });
}

std::unique_ptr<TMemTable> BuildWorkerCardBlock(const TWorkerCardSelection& selection, TWorkerCardBlock block) {
    // The filter is a temporary that lives until the end of this statement, and so for the whole
    // call.
    auto listing = TmgrVoucher::Instance().GetVoucherListing(*WorkerCardFilter(selection, block), vloDateNewest);
    auto table = NewWorkerCardTable(*listing);
    AppendWorkerCardBlock(*table, *listing, block, selection.Now);
    table->First();
    return table;
}

std::unique_ptr<TMemTable> BuildWorkerCardSet(const TWorkerCardSelection& selection) {
    std::unique_ptr<TMemTable> table;
    // The order here is the order of the blocks in the result. Each block is listed separately, so
    // vloDateNewest orders the rows within a block and not across the whole table.
    std::vector<TWorkerCardBlock> blocks = {TWorkerCardBlock::ShortTermLoans, TWorkerCardBlock::LongTermLoans};
    if (selection.IncludeUsages) blocks.push_back(TWorkerCardBlock::Usages);
    for (TWorkerCardBlock block : blocks) {
        auto listing = TmgrVoucher::Instance().GetVoucherListing(*WorkerCardFilter(selection, block), vloDateNewest);
        // The first listing supplies the structure for all blocks, so the later listings must have
        // the same fields in the same order.
        if (!table) table = NewWorkerCardTable(*listing);
        AppendWorkerCardBlock(*table, *listing, block, selection.Now);
    }
    // The list holds at least the two loan blocks, so the table exists here even when no voucher
    // was found.
    table->First();
    return table;
}

}  // namespace tulma
