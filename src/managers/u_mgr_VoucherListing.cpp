// The voucher listings of TmgrVoucher: which Voucher rows pass a TFilter_Voucher, and the listing table of
// the passing rows with their joined and display columns in one of the five orders.
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/u_Clock.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_Settings.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Listing.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Voucher.h"
#include "store/u_TableSchema.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// Positions of the Voucher columns the filter and the listing read, looked up once per listing.
struct TVoucherColumns {
    // The positions belong to the table passed in. The row loop can then read cells by integer
    // position without searching for a column name on each row.
    explicit TVoucherColumns(const TMemTable& t)
        : id(Of(t, "vouc_id")), type(Of(t, "vouc_type")), number(Of(t, "vouc_no")), date(Of(t, "vouc_eff_dt")),
          year(Of(t, "vouc_eff_year")), month(Of(t, "vouc_eff_month")), amountIn(Of(t, "vouc_in_am")),
          amountOut(Of(t, "vouc_out_am")), amountReturned(Of(t, "vouc_ret_am")), endDate(Of(t, "vouc_end_dt")),
          dueDate(Of(t, "vouc_exp_dt")), note(Of(t, "vouc_note")), user(Of(t, "user_id")),
          article(Of(t, "artc_id")), piece(Of(t, "pice_id")), crib(Of(t, "tocr_id")), subtype(Of(t, "vcst_id")),
          worker(Of(t, "wrkr_id")) {}
    // Static so that the note and article tables, which have no such struct, can use the same
    // lookup.
    static int Of(const TMemTable& t, std::string_view name) { return t.FieldByName(name).Index(); }

    int id, type, number, date, year, month, amountIn, amountOut, amountReturned, endDate, dueDate, note, user,
        article, piece, crib, subtype, worker;
};

// Keeps a null id apart from every stored number, so callers can treat "no reference" as its own
// case.
std::optional<int64_t> IdAt(const TMemTable& table, int row, int field) {
    if (table.CellIsNull(row, field)) return std::nullopt;
    return table.CellInteger(row, field);
}

// An id condition: -1 passes every row; any other id only rows holding exactly that id.
bool MatchesId(int32_t wanted, const TMemTable& table, int row, int field) {
    // A null cell never equals a wanted id: WorkerId 7 drops the vouchers without a worker as well
    // as those of other workers.
    if (wanted == -1) return true;
    auto id = IdAt(table, row, field);
    return id && *id == wanted;
}

// IsOverdue reads a zero result as "no date": no due date, or a loan not yet completed.
TDateTime DateAt(const TMemTable& table, int row, int field) { return TDateTime(table.CellFloat(row, field)); }

// Overdue: a due date that now has reached, and the loan still out or completed only after the due date.
bool IsOverdue(TDateTime due, TDateTime end, TDateTime now) {
    // With due 45000 and now 45000.5, a loan with no end date is overdue. One ended at 45000 is
    // not, and one ended at 45001 is and stays so after its return. A now exactly equal to the due
    // date already counts.
    if (due.IsZero() || now.Value() < due.Value()) return false;
    return end.IsZero() || end.Value() > due.Value();
}

// The conditions of the voucher filter, in their order, on record row (0-based) of the Voucher table; the
// article filter is left to the caller because it reads the Article table's current row.
bool MatchesVoucherRow(const TMemTable& v, int row, const TVoucherColumns& c, const TFilter_Voucher& f,
                       TDateTime now) {
    // TypeBit gives 0 for a type outside 1..6, so a row whose letter decodes to such a value fails
    // any non-empty type set.
    if (f.VoucherTypes != 0 && !f.IncludesType(TDefineTables_Voucher::VoucherCodeToType(std::string(v.CellText(row, c.type)))))
        return false;
    // Article and worker are tested even when an index supplied the rows. With both set only the
    // article index is used, and this test alone applies the worker condition.
    if (!MatchesId(f.ToolCribId, v, row, c.crib) || !MatchesId(f.ArticleId, v, row, c.article) ||
        !MatchesId(f.WorkerId, v, row, c.worker) || !MatchesId(f.UserId, v, row, c.user))
        return false;

    // Each column is read only for a condition that is present.
    auto integerPasses = [&](const TExpression* e, int field) { return !e || MatchesInteger(e, v.CellInteger(row, field), true); };
    auto amountPasses = [&](const TExpression* e, int field) { return !e || MatchesFloat(e, v.CellFloat(row, field), true); };
    auto datePasses = [&](const TExpression* e, int field, const TDateMatchRules& rules) {
        return !e || MatchesDate(e, DateAt(v, row, field), rules);
    };
    // The three dates treat special cases differently. The return date ranks a zero as the latest
    // date, since zero there means the loan is still out; the due date does not. The issue date
    // keeps the default rules.
    const TDateMatchRules issueRules{};
    const TDateMatchRules returnRules{.NotEqualApplies = true, .GivenOperatorsApply = true, .ZeroIsLatest = true};
    const TDateMatchRules dueRules{.NotEqualApplies = true, .GivenOperatorsApply = true, .ZeroIsLatest = false};
    if (!integerPasses(f.NumberCriterion(), c.number) || !integerPasses(f.YearCriterion(), c.year) ||
        !integerPasses(f.MonthCriterion(), c.month) || !datePasses(f.DateCriterion(), c.date, issueRules))
        return false;
    if (!datePasses(f.ReturnDateCriterion(), c.endDate, returnRules) ||
        !datePasses(f.DueDateCriterion(), c.dueDate, dueRules))
        return false;
    if (!amountPasses(f.AmountInCriterion(), c.amountIn) || !amountPasses(f.AmountOutCriterion(), c.amountOut) ||
        !amountPasses(f.AmountReturnedCriterion(), c.amountReturned))
        return false;
    if (f.NoteCriterion() != nullptr && !MatchesText(f.NoteCriterion(), v.CellText(row, c.note))) return false;

    // now is passed in, so all rows of one listing are judged against the same moment, however
    // long the walk takes.
    if (f.ExpiredOnly && !IsOverdue(DateAt(v, row, c.dueDate), DateAt(v, row, c.endDate), now)) return false;
    return true;
}

// The article filter, on the Article table's current row.
bool MatchesArticleFilter(const TFilter_Voucher& f) {
    return f.ArticleFilter() == nullptr || TmgrArticle::Instance().RowMatches(*f.ArticleFilter());
}

// --- Listing description --------------------------------------------------------------------------------

// The Voucher columns, the joined subtype, crib, article, piece, worker and unit columns and the display
// columns; with discard reasons also the column discard_reason (the first note of kind "L").
TListing VoucherListing(const std::unordered_map<int64_t, std::string>* discardReasons) {
    // Each Join returns a handle that later Take, Compute and Join calls use to name their source
    // table, so a join has to precede its uses. A computed column lists its input columns, and
    // in.IsNull(0) or in.Integer(0) refers to the first of that list.
    TListing listing(TTableId::Voucher, "VoucherListing");
    listing.Take(listing.Join(TTableId::VoucherSubtype, "vcst_id"), {"vcst_nm"});
    listing.Take(listing.Join(TTableId::Toolcrib, "tocr_id"), {"tocr_no"});
    const int article = listing.Join(TTableId::Article, "artc_id");
    listing.Take(article, {"artc_no", "artc_nm", "artc_price", "artc_lifespan"});
    // A null sort code leaves the column unset, so a missing code is not shown as the name of code
    // 0.
    listing.Compute("artc_sort_desc", TFieldType::String, 20, {{article, "artc_sort_cd"}},
                    [](const TListingInputs& in, TField& f) {
                        if (!in.IsNull(0)) f.SetAsString(ArticleSortName(static_cast<int>(in.Integer(0))));
                    });
    listing.Take(article, {"artc_manufacturer"});
    const int piece = listing.Join(TTableId::Piece, "pice_id");
    listing.Take(piece, {"pice_no", "pice_asset_no", "pice_serial_no"});
    const int worker = listing.Join(TTableId::Worker, "wrkr_id");
    listing.TakeAs(worker, "wrkr_last_nm", TFieldType::String, 25);
    listing.Take(worker, {"wrkr_first_nm", "wrkr_no"});
    // The unit hangs on the article, not on the voucher: the third argument makes uom_id come from
    // the joined article row.
    listing.Take(listing.Join(TTableId::Uom, "uom_id", article), {"uom_abbr"});
    listing.Compute("_voucherno", TFieldType::String, 9, {{TListing::kBase, "vouc_no"}}, [](const TListingInputs& in, TField& f) {
        if (!in.IsNull(0)) f.SetAsString(FormatVoucherNo(static_cast<int>(in.Integer(0))));
    });
    listing.Compute("_vouchertype", TFieldType::String, 12, {{TListing::kBase, "vouc_type"}},
                    [](const TListingInputs& in, TField& f) {
                        // A row without a type letter keeps an empty display column; any other
                        // letter is turned into its type number and then into that type's name.
                        if (in.Text(0).empty()) return;
                        f.SetAsString(TDefineTables_Voucher::VoucherTypeName(
                            TDefineTables_Voucher::VoucherCodeToType(std::string(in.Text(0)))));
                    });
    listing.Compute("_workerno", TFieldType::String, 4, {{worker, "wrkr_no"}}, [](const TListingInputs& in, TField& f) {
        if (!in.IsNull(0)) f.SetAsString(FormatWorkerNo(static_cast<int>(in.Integer(0))));
    });
    ComputeArticleNo(listing, article);
    ComputePieceNo(listing, piece);
    if (discardReasons != nullptr) {
        // The column function keeps only the pointer, so the map must live until Build has run;
        // BuildListing holds it as a local for that reason. A voucher without a reason leaves the
        // column unset.
        listing.Compute("discard_reason", TFieldType::String, 200, {{TListing::kBase, "vouc_id"}},
                        [discardReasons](const TListingInputs& in, TField& f) {
                            auto reason = discardReasons->find(in.Integer(0));
                            if (reason != discardReasons->end()) f.SetAsString(reason->second);
                        });
    }
    listing.Format({"vouc_in_am", "vouc_out_am", "vouc_ret_am", "vouc_disc_am"}, ",0.000", 13);
    return listing.Format({"artc_price"}, ",0.00", 14);
}

// A passing voucher row and the row of its article (both 0-based).
struct TSelectedRow {
    int voucher;
    int article;
};

// --- Orders --------------------------------------------------------------------------------------------

int CompareNullable(bool nullA, bool nullB) { return nullA == nullB ? 0 : (nullA ? -1 : 1); }

// Compares instead of subtracting, so large integers cannot overflow and fractions of a day are
// not lost.
template <class T>
int CompareValues(T a, T b) { return a < b ? -1 : (a > b ? 1 : 0); }

// Sorts the passing rows as the listing order asks: nulls first, texts by their search forms and then as they
// are, equal keys in scan order. An unknown order keeps scan order.
void SortSelected(std::vector<TSelectedRow>& rows, int order, const TMemTable& v, const TVoucherColumns& c,
                  const TMemTable& articles) {
    // Makes a comparison for one integer column. The field position is captured by value because
    // the returned function outlives this call's parameter; the table is captured by reference and
    // must outlive the sort.
    auto integerKey = [&](int field) {
        return [&v, field](const TSelectedRow& a, const TSelectedRow& b) {
            const bool nullA = v.CellIsNull(a.voucher, field), nullB = v.CellIsNull(b.voucher, field);
            if (nullA || nullB) return CompareNullable(nullA, nullB);
            return CompareValues(v.CellInteger(a.voucher, field), v.CellInteger(b.voucher, field));
        };
    };
    auto idKey = integerKey(c.id);
    // Descending swaps the two arguments, which turns round the whole key: the id tie-break runs
    // downwards and null dates come last. Rows that compare equal keep their order in both
    // directions, because the sort is stable and the comparison is strict.
    auto sortWith = [&rows](auto compare, bool descending) {
        std::stable_sort(rows.begin(), rows.end(), [&](const TSelectedRow& a, const TSelectedRow& b) {
            return descending ? compare(b, a) < 0 : compare(a, b) < 0;
        });
    };
    switch (order) {
        case vloSystemId: sortWith(idKey, false); break;
        case vloNumber: sortWith(integerKey(c.number), false); break;
        case vloDateOldest:
        case vloDateNewest: {
            auto byDate = [&](const TSelectedRow& a, const TSelectedRow& b) {
                const bool nullA = v.CellIsNull(a.voucher, c.date), nullB = v.CellIsNull(b.voucher, c.date);
                int cmp = (nullA || nullB) ? CompareNullable(nullA, nullB)
                                           : CompareValues(v.CellFloat(a.voucher, c.date), v.CellFloat(b.voucher, c.date));
                // Vouchers 5 and 7 on day 100 and voucher 6 on day 99 come out as 6, 5, 7 for the
                // oldest first and 7, 5, 6 for the newest first.
                return cmp != 0 ? cmp : idKey(a, b);
            };
            sortWith(byDate, order == vloDateNewest);
            break;
        }
        case vloArticleNumber: {
            const int no = TVoucherColumns::Of(articles, "artc_no");
            // Search forms are prepared before sorting and kept by article row, so comparisons
            // need not fold the text again. Articles with a null number get no entry.
            std::unordered_map<int, std::string> folded;
            for (const TSelectedRow& r : rows)
                if (!articles.CellIsNull(r.article, no)) folded.try_emplace(r.article, SearchForm(articles.CellText(r.article, no)));
            auto byArticle = [&](const TSelectedRow& a, const TSelectedRow& b) {
                const bool nullA = articles.CellIsNull(a.article, no), nullB = articles.CellIsNull(b.article, no);
                int cmp = 0;
                // Nulls must be settled before the lookups below: at() throws for an article that
                // has no search form stored.
                if (nullA || nullB) {
                    cmp = CompareNullable(nullA, nullB);
                } else if (a.article != b.article) {
                    cmp = folded.at(a.article).compare(folded.at(b.article));
                    // Numbers that differ only in case have equal search forms. Comparing the
                    // exact texts keeps the vouchers of "ab1" and "AB1" in two separate groups
                    // instead of mixing them by id.
                    if (cmp == 0) cmp = articles.CellText(a.article, no).compare(articles.CellText(b.article, no));
                }
                // Text comparison may return any positive or negative number, so the result is
                // reduced to -1 or 1. Vouchers of the same article arrive here with 0 and are
                // ordered by id.
                return cmp != 0 ? (cmp < 0 ? -1 : 1) : idKey(a, b);
            };
            sortWith(byArticle, false);
            break;
        }
        default: break;
    }
}

// The first note of kind "L" of every voucher, in one walk of the notes.
std::unordered_map<int64_t, std::string> DiscardReasons() {
    const TMemTable& notes = GetDatabase().mdVoucherNote();
    const int voucher = TVoucherColumns::Of(notes, "vouc_id");
    const int kind = TVoucherColumns::Of(notes, "vcnt_type");
    const int text = TVoucherColumns::Of(notes, "vcnt_text");
    std::unordered_map<int64_t, std::string> reasons;
    for (int row = 0, count = notes.RecordCount(); row < count; ++row) {
        // The kind constant is a single character, so it is viewed as a text of length 1 for the
        // comparison. Notes without a voucher id are passed over.
        if (notes.CellIsNull(row, voucher) || notes.CellText(row, kind) != std::string_view(&kDiscardReasonNoteKind, 1))
            continue;
        // An existing entry is left alone, so when a voucher has several such notes the one
        // earliest in the table is kept.
        reasons.try_emplace(notes.CellInteger(row, voucher), std::string(notes.CellText(row, text)));
    }
    return reasons;
}

// The record numbers to look at: an article's or else a worker's index entries, or every record.
std::vector<int> CandidateRecords(TdmDatabase& db, const TFilter_Voucher& filter, bool useIndexes) {
    // The article takes precedence when both ids are set. The indexes are keyed by the decimal
    // text of the id, so article 42 is looked up as "42". The result only narrows the search;
    // every row is still tested against the full filter.
    if (useIndexes && filter.ArticleId != -1) return db.VoucherArticleIndex().FindAll(std::to_string(filter.ArticleId));
    if (useIndexes && filter.WorkerId != -1) return db.VoucherWorkerIndex().FindAll(std::to_string(filter.WorkerId));
    std::vector<int> all(static_cast<size_t>(db.mdVoucher().RecordCount()));
    // Record numbers start at 1: three vouchers give 1, 2, 3.
    for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int>(i) + 1;
    return all;
}

}  // namespace

bool TmgrVoucher::VoucherRowMatches(const TFilter_Voucher& filter) {
    const TMemTable& vouchers = GetDatabase().mdVoucher();
    // Without a current row there is nothing to judge and the cell reads below would get row -1,
    // so the answer is false.
    if (vouchers.IsEmpty() || vouchers.RecNo() < 1) return false;
    const TVoucherColumns columns(vouchers);
    // The voucher conditions run first, and the Article table's current row is consulted only when
    // they pass. The clock is read on each call, so successive calls may judge overdue loans by
    // different moments.
    return MatchesVoucherRow(vouchers, vouchers.RecNo() - 1, columns, filter, dmCommon().CurrentDateTime()) &&
           MatchesArticleFilter(filter);
}

std::unique_ptr<TMemTable> TmgrVoucher::GetVoucherListing(const TFilter_Voucher& filter, int order) {
    return BuildListing(filter, order, true, false);
}

std::unique_ptr<TMemTable> TmgrVoucher::GetDiscardListing(const TFilter_Voucher& filter, int order) {
    return BuildListing(filter, order, false, true);
}

// Works in three steps: collect pairs of voucher row and article row that pass, sort the pairs,
// then let the listing description build the table from the voucher record numbers. Joined columns
// are produced only for rows that passed.
std::unique_ptr<TMemTable> TmgrVoucher::BuildListing(const TFilter_Voucher& filter, int order, bool useIndexes,
                                                     bool withDiscardReason) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& vouchers = db.mdVoucher();
    // Declared before the listing description, which keeps a pointer to it, and so still alive
    // when Build runs.
    const std::unordered_map<int64_t, std::string> reasons =
        withDiscardReason ? DiscardReasons() : std::unordered_map<int64_t, std::string>{};
    const TListing listing = VoucherListing(withDiscardReason ? &reasons : nullptr);
    // An empty Voucher table still gives a listing with all its columns and no rows, so callers
    // need not handle a missing table.
    if (vouchers.IsEmpty()) return listing.Build({});

    const std::vector<int> candidates = CandidateRecords(db, filter, useIndexes);
    const TVoucherColumns c(vouchers);
    TMemTable& articles = db.mdArticle();
    // The finders are set up once for the whole walk, so each voucher's article and piece can be
    // found by id without moving the current row of either table.
    const TRecordFinder articleRecords(articles, "artc_id");
    const TRecordFinder pieceRecords(db.mdPiece(), "pice_id");
    const TDateTime now = dmCommon().CurrentDateTime();

    std::vector<TSelectedRow> selected;
    for (int recNo : candidates) {
        // An index entry outside the table's present range is skipped, as the cell reads below
        // take the row number as given.
        if (recNo < 1 || recNo > vouchers.RecordCount()) continue;
        const int row = recNo - 1;
        // Find gives a record number from 1, or 0 for none. Record 5 becomes row 4 and a miss
        // becomes -1, which the next line drops: a voucher without its article row is not listed.
        const int article = articleRecords.Find(IdAt(vouchers, row, c.article)) - 1;
        if (article < 0) continue;
        const auto piece = IdAt(vouchers, row, c.piece);
        // A null or -1 piece id means the voucher names no piece and passes. Only an id that names
        // a piece with no row removes the voucher.
        if (piece && *piece != -1 && pieceRecords.Find(*piece) == 0) continue;
        if (!MatchesVoucherRow(vouchers, row, c, filter, now)) continue;
        if (filter.ArticleFilter() != nullptr) {
            // The article filter reads the current row, so the table must stand on this voucher's
            // article first; rows are 0-based here and record numbers 1-based, hence the + 1. The
            // table stays on the last article tested when the listing is done.
            articles.SetRecNo(article + 1);
            if (!MatchesArticleFilter(filter)) continue;
        }
        // The article row is kept with the voucher so that sorting by article number needs no
        // second lookup.
        selected.push_back({row, article});
    }
    SortSelected(selected, order, vouchers, c, articles);

    std::vector<int> recNos;
    recNos.reserve(selected.size());
    // Back from 0-based rows to record numbers, in sorted order: rows 4, 0 are passed to Build as
    // 5, 1.
    for (const TSelectedRow& row : selected) recNos.push_back(row.voucher + 1);
    return listing.Build(recNos);
}

}  // namespace tulma
