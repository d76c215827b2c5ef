// TmgrVoucher, the voucher manager: identities and voucher numbers, Voucher rows to voucher objects and back,
// voucher notes and relations, the voucher listings with their orders; and the postings that move stock.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Voucher.h"
#include "store/u_MemTable.h"

namespace tulma {

// The orders of a voucher listing (VoucherListingOrder); any other value keeps the rows in scan order.
enum TVoucherListingOrder : int {
    vloSystemId = 0,        // vouc_id
    vloDateOldest = 1,      // vouc_eff_dt; vouc_id, ascending
    vloDateNewest = 2,      // vouc_eff_dt; vouc_id, descending
    vloNumber = 3,          // vouc_no
    vloArticleNumber = 4,   // artc_no as text, case-insensitive; vouc_id
};
constexpr int kVoucherListingOrderCount = 5;

// The names of the orders 0..4, as report options offer them (VoucherListingOrderNames).
const std::array<std::string, kVoucherListingOrderCount>& VoucherListingOrderNames();

// Holds no voucher state: the data store's tables and indexes are the state, and "now" comes from the program
// clock. Nothing on the store side commits; the postings commit or roll back what it changed.
class TmgrVoucher : public TmgrParent {
public:
    static TmgrVoucher& Instance() { return SingleInstance<TmgrVoucher>(); }

    // --- Identity and numbering --------------------------------------------------------------------------

    // An EffectiveDate of 0 becomes the program clock's now; EffectiveYear and EffectiveMonth are then
    // always set from EffectiveDate.
    void PrepareEffectiveDate(TModel_Voucher& voucher);
    // The highest effective year of any voucher (vouc_eff_year); 0 when there is none.
    int NewestVoucherYear();
    // Whether any voucher has this effective year.
    bool HasVoucherOfYear(int year);
    // Id := highest vouc_id + 1 (1 for no vouchers). EnsureVoucherId does it only while Id is -1.
    void AssignVoucherId(TModel_Voucher& voucher);
    void EnsureVoucherId(TModel_Voucher& voucher);
    // Number := the next free number of the voucher's year (EffectiveYear) and subtype prefix: two year
    // digits, the prefix, a running sequence filling eight digits, starting with all zeros. Numbers are
    // unique across all types. A used-up range, a prefix that is not digits or a voucher without subtype
    // raises EVELDException "Nelze přidělit číslo dokladu". EnsureVoucherNumber does it only while Number
    // is 0 or less.
    void AssignVoucherNumber(TModel_Voucher& voucher);
    void EnsureVoucherNumber(TModel_Voucher& voucher);

    // --- Rows and objects --------------------------------------------------------------------------------

    // A new voucher of the class its vouc_type letter names, read from the current row of any table with the
    // Voucher columns (the Voucher table or a listing), with its article, piece, subtype, crib, worker and
    // discard reason looked up; none for an empty table, an empty or unknown letter.
    std::unique_ptr<TModel_Voucher> VoucherFromRow(const TMemTable& dataset);
    // A new voucher of the right class read from the Voucher row with this vouc_id, or none.
    std::unique_ptr<TModel_Voucher> GetById(int32_t id);
    // The voucher with that vouc_no, read from a one-row listing; none when there is none.
    std::unique_ptr<TModel_Voucher> GetVoucherByNumber(int32_t number);
    // Moves a non-empty listing to the row with that vouc_no; false (nothing moved) when there is none, the
    // listing is empty or missing.
    bool LocateVoucherNumber(TMemTable* dataset, int32_t number);
    // Appends the voucher (which has an id, a number, a tool crib, an article and a subtype) as a new Voucher
    // row, writes a discard's reason as its note and enters the row in VoucherArticleIndex and, with a
    // worker, VoucherWorkerIndex. A voucher lacking crib, article or subtype raises EVELDException
    // "Chyba integrity dat!" before anything changes; a failing field or post cancels the row and re-raises.
    void InsertVoucherRow(const TModel_Voucher& voucher);

    // --- Notes and relations -----------------------------------------------------------------------------

    // The text of the note (vouc_id, kind); an empty text when there is none.
    std::string GetVoucherNote(int32_t voucherId, std::string_view kind);
    // Creates, replaces or (for a text blank after trimming) deletes the note (vouc_id, kind); a blank text
    // never creates one. A failing insert or edit is cancelled and re-raised.
    void SetVoucherNote(int32_t voucherId, std::string_view kind, std::string_view text);
    // Relates a return voucher to the issue or loan voucher it returns material to: a new VouchersRltd row
    // (next vcrl_id, modl_id 1). A failing post is cancelled and re-raised.
    void AddVoucherRelation(const TModel_Voucher& returnVoucher, const TModel_Voucher& issueVoucher);

    // --- Listings ----------------------------------------------------------------------------------------

    // A new listing (the Voucher columns, the joined article, piece, worker, crib, subtype and unit columns and
    // the display columns _voucherno, _vouchertype, _workerno, _artno, _pieceno) of every voucher that has its
    // article (and its piece, when it names one) and passes filter, sorted by order, on its first row. With
    // an article or else a worker in the filter only the rows the voucher indexes name are looked at.
    std::unique_ptr<TMemTable> GetVoucherListing(const TFilter_Voucher& filter, int order);
    // The same over all vouchers without index use, with the column discard_reason (the note of kind "L").
    std::unique_ptr<TMemTable> GetDiscardListing(const TFilter_Voucher& filter, int order);
    // Whether the current Voucher row passes every condition of filter; the voucher's article row must be
    // current in the Article table when the filter has an article filter.
    bool VoucherRowMatches(const TFilter_Voucher& filter);

    // --- Postings (defined with the posting operations, in u_mgr_VoucherPosting*.cpp) ---------------------
    // Each checks its input, writes the vouchers through the store side above, moves the stock and commits;
    // any failure after the first change rolls the data store back and re-raises.

    void PostMaterialEntry(TModel_EntryVoucher& voucher, double unitPrice);
    // The same receipt without the commit, for a change made of many receipts that commits once (the opening
    // stock of an import): the same checks before the first change, then the same changes; the caller
    // commits, and rolls back when this or anything after it raises.
    void PostMaterialEntryNoCommit(TModel_EntryVoucher& voucher, double unitPrice);
    // The cart postings write one voucher per item of the stored cart cartId, then delete the cart (a kept
    // current cart object of it is freed, so callers pass the id, never a reference to that object); the
    // template takes the effective date, the posting user and the cart's crib. A cart that is gone or empty
    // raises EVELDException "Košík je prázdný." before anything changes. Once committed with at least one
    // item posted, the type's information message is shown ("Výdej do spotřeby byl zpracován." ...).
    // type is vtUsage, vtShortTermLoan, vtLongTermLoan or vtDiscard, and the template a voucher of its class.
    void PostCart(TVoucherType type, TModel_Voucher& templateVoucher, int32_t cartId);
    // The same for each type.
    void PostUsage(TModel_UsageVoucher& voucher, int32_t cartId);
    void PostShortTermLoan(TModel_ShortTermLoanVoucher& voucher, int32_t cartId);
    void PostLongTermLoan(TModel_LongTermLoanVoucher& voucher, int32_t cartId);
    void PostDiscard(TModel_DiscardVoucher& voucher, int32_t cartId);
    void PostReturn(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                    const std::string& discardReason, int32_t discardSubtypeId, bool discard);

    // Steps the postings share.
    void EnsureArticleRecord(const TModel_Voucher& voucher);
    void CheckMaterialEntry(const TModel_EntryVoucher& voucher);
    void FillFromCartItem(TModel_Voucher& voucher, const TModel_CartItem& item);
    void CheckReturn(const TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                     const TModel_DiscardVoucher* discardVoucher);
    void RegisterReturnOnIssue(const TModel_DispenseVoucher& issueVoucher, const TModel_ReturnVoucher& returnVoucher);

private:
    friend TmgrVoucher& SingleInstance<TmgrVoucher>();
    TmgrVoucher() = default;

    // A new voucher of the class of the row's type letter from record recNo of a table with the Voucher
    // columns, its related entities looked up; none for an empty or unknown letter.
    std::unique_ptr<TModel_Voucher> VoucherAt(const TMemTable& dataset, int recNo);
    // Both listings: the rows to look at (all, or an index's), filtered, joined, sorted.
    std::unique_ptr<TMemTable> BuildListing(const TFilter_Voucher& filter, int order, bool useIndexes,
                                            bool withDiscardReason);
};

}  // namespace tulma
