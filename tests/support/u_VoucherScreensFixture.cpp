/*
 * Builds a small tool crib and drives it through the voucher postings. The usual path is a
 * receipt, then AddToCart, then one of the cart postings, which takes the clerk's cart by its id
 * and answers the id of the last voucher. That id can be handed to Return or StoredVoucher, which
 * read the voucher back from the table. The tables must be written before the load in the
 * constructor, and the postings rely on the subtypes and workers written there.
 */
#include "support/u_VoucherScreensFixture.h"

#include <stdexcept>
#include <type_traits>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"

namespace tulma::testsupport {

namespace {

// A new voucher of the given type, ready to post. The voucher type serves as the subtype id, which
// works because the fixtures write each subtype with its type's number as its id. The worker
// branch is compiled just for types derived from TModel_DispenseVoucher, so other types need no
// SetWorker.
template <class TVoucher>
std::unique_ptr<TVoucher> TemplateOf(int32_t worker) {
    auto voucher = std::make_unique<TVoucher>();
    voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(voucher->VoucherType()));
    if constexpr (std::is_base_of_v<TModel_DispenseVoucher, TVoucher>)
        voucher->SetWorker(TmgrWorker::Instance().GetById(worker));
    return voucher;
}

}  // namespace

TVoucherScreensFixture::TVoucherScreensFixture() {
    // Place 3 belongs to crib 2 here, while WriteTwoCribsFourArticles puts it in crib 1, so place
    // ids do not carry over between the fixtures.
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}},
                                    {{"id", "2"}, {"number", "2"}, {"desc", "Dílna"}}});
    WriteTable(TTableId::StoragePlace,
               {PlaceRecord(1, "Neumístěno", 1), PlaceRecord(2, "Regál A", 1), PlaceRecord(3, "Neumístěno", 2)});
    WriteUnits();
    WriteTable(TTableId::Article,
               {{{"id", "1"}, {"number", "101"}, {"name", "Rukavice pracovní"}, {"uom-id", "2"}, {"price", "45.5"},
                 {"type-code", "0"}, {"sort_code", "0"}},
                {{"id", "2"}, {"number", "102"}, {"name", "Vrtačka příklepová"}, {"uom-id", "1"}, {"price", "2490"},
                 {"type-code", "1"}, {"sort_code", "1"}}});
    WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "DIL"}, {"name", "Dílna"}}});
    // Both workers are valid here, unlike in the two-crib data of the base class, and Dvořák has
    // no department.
    WriteTable(TTableId::Worker, {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"},
                                   {"valid", "T"}, {"dept-id", "1"}, {"foreman", "T"}},
                                  {{"id", "2"}, {"firstname", "Petr"}, {"lastname", "Dvořák"}, {"number", "7"},
                                   {"valid", "T"}}});
    WriteSubtypesAndClerk();
    LoadAndLogInClerk();
}

std::unique_ptr<TModel_EntryVoucher> TVoucherScreensFixture::Receive(double amount, int32_t place, int32_t crib) {
    return PostEntry(kArticleGloves, place, amount, crib);
}

int32_t TVoucherScreensFixture::ReceivePiece(int32_t place, int32_t crib) {
    return PostEntry(kArticleDrill, place, 1, crib, std::make_unique<TModel_Piece>())->PieceId();
}

void TVoucherScreensFixture::AddToCart(int32_t article, double amount, int32_t place, int32_t piece, int32_t crib) {
    TmgrCart::Instance().AddItem(ClerksCart(crib), *CartItemOf(article, place, amount, piece));
}

int32_t TVoucherScreensFixture::IssueCart(int32_t worker, int32_t crib) {
    TmgrVoucher::Instance().PostUsage(*TemplateOf<TModel_UsageVoucher>(worker), ClerksCart(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::LendShortCart(int32_t worker, TDateTime due, int32_t crib) {
    auto voucher = TemplateOf<TModel_ShortTermLoanVoucher>(worker);
    // Counted from the test clock: at the initial 15.03.2024 10:00 the default due time is
    // 29.03.2024 10:00.
    voucher->ShortTermLoanExpires = due.IsZero() ? Now().AddDays(14) : due;
    TmgrVoucher::Instance().PostShortTermLoan(*voucher, ClerksCart(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::LendLongCart(int32_t worker, int32_t crib) {
    TmgrVoucher::Instance().PostLongTermLoan(*TemplateOf<TModel_LongTermLoanVoucher>(worker), ClerksCart(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::DiscardCart(int32_t crib) {
    auto voucher = TemplateOf<TModel_DiscardVoucher>(-1);
    voucher->DiscardReason = "Poškozeno";
    TmgrVoucher::Instance().PostDiscard(*voucher, ClerksCart(crib).Id);
    return LastVoucherId();
}

void TVoucherScreensFixture::Return(int32_t issueVoucherId, double amount, bool discard) {
    std::unique_ptr<TModel_Voucher> stored = StoredVoucher(issueVoucherId);
    // A missing voucher gives a null pointer here too, so an unknown id and a voucher that is not
    // a dispense voucher end in the same exception.
    auto* issue = dynamic_cast<TModel_DispenseVoucher*>(stored.get());
    if (issue == nullptr) throw std::logic_error("no issue voucher " + std::to_string(issueVoucherId));
    TModel_ReturnVoucher voucher;
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
    voucher.AmountIn = amount;
    // A discarded return goes to no place (-1). Otherwise an issue from crib 2 returns to place 3,
    // and one from another crib, or without a crib, to place 1.
    voucher.StoragePlaceId = discard ? -1 : (issue->ToolCrib() && issue->ToolCrib()->Id == 2 ? kPlaceCrib2 : kPlaceUnplaced);
    TmgrVoucher::Instance().PostReturn(voucher, *issue, discard ? "Opotřebeno" : "", discard ? vtDiscard : -1, discard);
}

std::unique_ptr<TModel_Voucher> TVoucherScreensFixture::StoredVoucher(int32_t voucherId) {
    TMemTable& vouchers = Database().mdVoucher();
    // VoucherFromRow reads the table's current row, so the table has to stand on the wanted record
    // first.
    if (!MoveToRecord(vouchers, FindRecord(vouchers, "vouc_id", voucherId))) return nullptr;
    return TmgrVoucher::Instance().VoucherFromRow(vouchers);
}

// One below the next id to be given: with 7 as the highest vouc_id the next is 8 and the answer is
// 7.
int32_t TVoucherScreensFixture::LastVoucherId() { return NextIntegerValue(Database().mdVoucher(), "vouc_id") - 1; }

int TVoucherScreensFixture::VoucherCount() { return Database().mdVoucher().RecordCount(); }

}  // namespace tulma::testsupport
