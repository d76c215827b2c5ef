#include "support/u_VoucherScreensFixture.h"

#include <stdexcept>
#include <type_traits>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Parent.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"

namespace tulma::testsupport {

namespace {

constexpr int32_t kClerk = 1;
constexpr const char* kClerkPassword = "sklad1";

TRecordXml Subtype(int type, const std::string& letter, const std::string& name) {
    return {{"id", std::to_string(type)}, {"type", letter}, {"name", name}, {"prefix", std::to_string(type)}};
}

template <class TVoucher>
std::unique_ptr<TVoucher> TemplateOf(int32_t worker) {
    auto voucher = std::make_unique<TVoucher>();
    voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(voucher->VoucherType()));
    if constexpr (std::is_base_of_v<TModel_DispenseVoucher, TVoucher>)
        voucher->SetWorker(TmgrWorker::Instance().GetById(worker));
    return voucher;
}

TModel_Cart& CartOf(int32_t crib) { return TmgrCart::Instance().GetCurrentCart(crib, kClerk); }

}  // namespace

TVoucherScreensFixture::TVoucherScreensFixture() {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}},
                                    {{"id", "2"}, {"number", "2"}, {"desc", "Dílna"}}});
    WriteTable(TTableId::StoragePlace, {{{"id", "1"}, {"name", "Neumístěno"}, {"tocr-id", "1"}},
                                        {{"id", "2"}, {"name", "Regál A"}, {"tocr-id", "1"}},
                                        {{"id", "3"}, {"name", "Neumístěno"}, {"tocr-id", "2"}}});
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}},
                               {{"id", "2"}, {"name", "pár"}, {"abbrev", "pár"}, {"pieces", "F"}, {"default", "F"}}});
    WriteTable(TTableId::Article,
               {{{"id", "1"}, {"number", "101"}, {"name", "Rukavice pracovní"}, {"uom-id", "2"}, {"price", "45.5"},
                 {"type-code", "0"}, {"sort_code", "0"}},
                {{"id", "2"}, {"number", "102"}, {"name", "Vrtačka příklepová"}, {"uom-id", "1"}, {"price", "2490"},
                 {"type-code", "1"}, {"sort_code", "1"}}});
    WriteTable(TTableId::Department, {{{"id", "1"}, {"abbrev", "DIL"}, {"name", "Dílna"}}});
    WriteTable(TTableId::Worker, {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"},
                                   {"valid", "T"}, {"dept-id", "1"}, {"foreman", "T"}},
                                  {{"id", "2"}, {"firstname", "Petr"}, {"lastname", "Dvořák"}, {"number", "7"},
                                   {"valid", "T"}}});
    WriteTable(TTableId::VoucherSubtype,
               {Subtype(1, "P", "Příjem"), Subtype(2, "K", "Krátkodobá výpůjčka"), Subtype(3, "D", "Dlouhodobá"),
                Subtype(4, "S", "Výdej do spotřeby"), Subtype(5, "N", "Vrácení"), Subtype(6, "L", "Likvidace")});
    const int32_t digest = TmgrLogin::Instance().PasswordDigestOf(kClerkPassword, false);
    WriteTable(TTableId::UserHist, {{{"id", std::to_string(kClerk)}, {"uid", "sklad"}, {"pwd", std::to_string(digest)},
                                     {"name", "Skladník"}, {"valid", "T"}}});
    ReloadDatabase();
    TmgrLogin::Instance().Login("sklad", kClerkPassword);
    TmgrCart::Instance().ForgetCurrentCart();
}

std::unique_ptr<TModel_EntryVoucher> TVoucherScreensFixture::Receive(double amount, int32_t place, int32_t crib) {
    auto voucher = std::make_unique<TModel_EntryVoucher>();
    voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
    voucher->SetArticle(TmgrArticle::Instance().GetById(kArticleGloves));
    voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
    voucher->AmountIn = amount;
    voucher->StoragePlaceId = place;
    TmgrVoucher::Instance().PostMaterialEntry(*voucher, voucher->Article()->Price);
    return voucher;
}

int32_t TVoucherScreensFixture::ReceivePiece(int32_t place, int32_t crib) {
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
    voucher.SetArticle(TmgrArticle::Instance().GetById(kArticleDrill));
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
    voucher.SetPiece(std::make_unique<TModel_Piece>());
    voucher.AmountIn = 1;
    voucher.StoragePlaceId = place;
    TmgrVoucher::Instance().PostMaterialEntry(voucher, voucher.Article()->Price);
    return voucher.PieceId();
}

void TVoucherScreensFixture::AddToCart(int32_t article, double amount, int32_t place, int32_t piece, int32_t crib) {
    TModel_CartItem item;
    item.ArticleId = article;
    item.PlaceId = place;
    item.Amount = amount;
    item.PieceId = piece;
    TmgrCart::Instance().AddItem(CartOf(crib), item);
}

int32_t TVoucherScreensFixture::IssueCart(int32_t worker, int32_t crib) {
    TmgrVoucher::Instance().PostUsage(*TemplateOf<TModel_UsageVoucher>(worker), CartOf(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::LendShortCart(int32_t worker, TDateTime due, int32_t crib) {
    auto voucher = TemplateOf<TModel_ShortTermLoanVoucher>(worker);
    voucher->ShortTermLoanExpires = due.IsZero() ? Now().AddDays(14) : due;
    TmgrVoucher::Instance().PostShortTermLoan(*voucher, CartOf(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::LendLongCart(int32_t worker, int32_t crib) {
    TmgrVoucher::Instance().PostLongTermLoan(*TemplateOf<TModel_LongTermLoanVoucher>(worker), CartOf(crib).Id);
    return LastVoucherId();
}

int32_t TVoucherScreensFixture::DiscardCart(int32_t crib) {
    auto voucher = TemplateOf<TModel_DiscardVoucher>(-1);
    voucher->DiscardReason = "Poškozeno";
    TmgrVoucher::Instance().PostDiscard(*voucher, CartOf(crib).Id);
    return LastVoucherId();
}

void TVoucherScreensFixture::Return(int32_t issueVoucherId, double amount, bool discard) {
    std::unique_ptr<TModel_Voucher> stored = StoredVoucher(issueVoucherId);
    auto* issue = dynamic_cast<TModel_DispenseVoucher*>(stored.get());
    if (issue == nullptr) throw std::logic_error("no issue voucher " + std::to_string(issueVoucherId));
    TModel_ReturnVoucher voucher;
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
    voucher.AmountIn = amount;
    voucher.StoragePlaceId = discard ? -1 : (issue->ToolCrib() && issue->ToolCrib()->Id == 2 ? kPlaceCrib2 : kPlaceUnplaced);
    TmgrVoucher::Instance().PostReturn(voucher, *issue, discard ? "Opotřebeno" : "", discard ? vtDiscard : -1, discard);
}

std::unique_ptr<TModel_Voucher> TVoucherScreensFixture::StoredVoucher(int32_t voucherId) {
    TMemTable& vouchers = Database().mdVoucher();
    if (!MoveToRecord(vouchers, FindRecord(vouchers, "vouc_id", voucherId))) return nullptr;
    return TmgrVoucher::Instance().VoucherFromRow(vouchers);
}

int32_t TVoucherScreensFixture::LastVoucherId() { return NextIntegerValue(Database().mdVoucher(), "vouc_id") - 1; }

int TVoucherScreensFixture::VoucherCount() { return Database().mdVoucher().RecordCount(); }

}  // namespace tulma::testsupport
