#include "support/u_StockCardFixture.h"

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"

namespace tulma::testsupport {

namespace {

constexpr const char* kClerkPassword = "sklad1";

TRecordXml Place(int id, const std::string& name, int crib) {
    return {{"id", std::to_string(id)}, {"name", name}, {"tocr-id", std::to_string(crib)}};
}

TRecordXml Subtype(int type, const std::string& letter, const std::string& name) {
    return {{"id", std::to_string(type)}, {"type", letter}, {"name", name}, {"prefix", std::to_string(type)}};
}

}  // namespace

TStockCardFixture::TStockCardFixture() {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}},
                                    {{"id", "2"}, {"number", "2"}, {"desc", "Dílna"}}});
    WriteTable(TTableId::StoragePlace, {Place(1, "Neumístěno", 1), Place(2, "Regál A", 1), Place(3, "Regál B", 1),
                                        Place(4, "Neumístěno", 2), Place(5, "Sklad 2", 2)});
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}},
                               {{"id", "2"}, {"name", "pár"}, {"abbrev", "pár"}, {"pieces", "F"}, {"default", "F"}}});
    WriteTable(TTableId::Article,
               {{{"id", "1"}, {"number", "101"}, {"name", "Rukavice pracovní kožené"}, {"uom-id", "2"},
                 {"price", "45.5"}, {"type-code", "0"}, {"sort_code", "0"}},
                {{"id", "2"}, {"number", "102"}, {"name", "Vrtačka příklepová"}, {"uom-id", "1"}, {"price", "2490"},
                 {"type-code", "1"}, {"sort_code", "1"}},
                {{"id", "3"}, {"number", "103"}, {"name", "Brýle ochranné"}, {"uom-id", "1"}, {"price", "89"},
                 {"type-code", "0"}, {"sort_code", "2"}, {"lifespan", "52"}},
                {{"id", "4"}, {"number", "104"}, {"name", "Šroub M8"}, {"uom-id", "1"}, {"price", "1.2"},
                 {"type-code", "0"}, {"sort_code", "0"}}});
    WriteTable(TTableId::Worker,
               {{{"id", "1"}, {"firstname", "Jan"}, {"lastname", "Novák"}, {"number", "12"}, {"valid", "T"}},
                {{"id", "2"}, {"firstname", "Petr"}, {"lastname", "Dvořák"}, {"number", "7"}, {"valid", "F"}}});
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

void TStockCardFixture::Receive(int32_t article, int32_t place, double amount, int32_t crib) {
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
    voucher.SetArticle(TmgrArticle::Instance().GetById(article));
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
    voucher.AmountIn = amount;
    voucher.StoragePlaceId = place;
    TmgrVoucher::Instance().PostMaterialEntry(voucher, voucher.Article()->Price);
}

int32_t TStockCardFixture::ReceivePiece(int32_t article, int32_t place, int32_t crib, TDateTime expiry,
                                        int32_t warningDays) {
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
    voucher.SetArticle(TmgrArticle::Instance().GetById(article));
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
    auto piece = std::make_unique<TModel_Piece>();
    if (!expiry.IsZero()) piece->ExpiryDate = expiry;
    piece->ExpiryWarningDays = warningDays;
    voucher.SetPiece(std::move(piece));
    voucher.AmountIn = 1;
    voucher.StoragePlaceId = place;
    TmgrVoucher::Instance().PostMaterialEntry(voucher, voucher.Article()->Price);
    return voucher.PieceId();
}

void TStockCardFixture::PutInCart(int32_t article, int32_t place, double amount, int32_t piece, int32_t crib) {
    TModel_CartItem item;
    item.ArticleId = article;
    item.PlaceId = place;
    item.Amount = amount;
    item.PieceId = piece;
    TmgrCart& carts = TmgrCart::Instance();
    carts.AddItem(carts.GetCurrentCart(crib, kClerk), item);
}

std::optional<TStockCardFixture::TCardAmounts> TStockCardFixture::CardOf(int32_t article, int32_t crib) {
    std::unique_ptr<TModel_ArticleRecord> card = TmgrArticleRecord::Instance().GetByCribAndArticle(crib, article);
    if (!card) return std::nullopt;
    return TCardAmounts{card->TotalAmount, card->AvailableAmount, card->CartAmount};
}

std::optional<std::pair<double, double>> TStockCardFixture::StoredOn(int32_t article, int32_t place, int32_t piece) {
    TFilter_Storage filter;
    filter.ArticleId = article;
    filter.PlaceId = place;
    filter.PieceId = piece;
    std::unique_ptr<TMemTable> rows = TmgrStorage::Instance().List(filter);
    if (rows->IsEmpty()) return std::nullopt;
    return std::make_pair(rows->FieldByName("stor_am").AsFloat(), rows->FieldByName("stor_cart_am").AsFloat());
}

TPieceState TStockCardFixture::StateOf(int32_t piece) {
    std::unique_ptr<TModel_Piece> stored = TmgrPiece::Instance().GetById(piece);
    return stored ? stored->State : TPieceState::None;
}

int TStockCardFixture::CartCount() { return Database().Table(TTableId::Cart).RecordCount(); }

int TStockCardFixture::VoucherCount() { return Database().Table(TTableId::Voucher).RecordCount(); }

}  // namespace tulma::testsupport
