/*
 * Writes a small crib database table by table and then works on it through the managers. The Write
 * methods only put rows into tables; LoadAndLogInClerk has to follow them, as it reloads the
 * database and logs in the clerk whose row they wrote. After that PostEntry brings stock in with a
 * voucher, while CartItemOf and ClerksCart supply what a test needs for the cart. The clerk's id
 * and password are shared constants, so the stored user, the login and the cart's user agree.
 */
#include "support/u_CribDatabase.h"

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"

namespace tulma::testsupport {

namespace {

constexpr const char* kClerkPassword = "sklad1";

// The type number serves as both id and prefix: type 4 with letter "S" gives id "4" and prefix
// "4".
TRecordXml Subtype(int type, const std::string& letter, const std::string& name) {
    return {{"id", std::to_string(type)}, {"type", letter}, {"name", name}, {"prefix", std::to_string(type)}};
}

}  // namespace

TRecordXml TCribDatabase::PlaceRecord(int id, const std::string& name, int crib) {
    return {{"id", std::to_string(id)}, {"name", name}, {"tocr-id", std::to_string(crib)}};
}

void TCribDatabase::WriteUnits() const {
    WriteTable(TTableId::Uom, {{{"id", "1"}, {"name", "kus"}, {"abbrev", "ks"}, {"pieces", "T"}, {"default", "T"}},
                               {{"id", "2"}, {"name", "pár"}, {"abbrev", "pár"}, {"pieces", "F"}, {"default", "F"}}});
}

void TCribDatabase::WriteSubtypesAndClerk() const {
    // PostEntry looks its subtype up by id, so the row for entries has to keep the id vtEntry.
    WriteTable(TTableId::VoucherSubtype,
               {Subtype(1, "P", "Příjem"), Subtype(2, "K", "Krátkodobá výpůjčka"), Subtype(3, "D", "Dlouhodobá"),
                Subtype(4, "S", "Výdej do spotřeby"), Subtype(5, "N", "Vrácení"), Subtype(6, "L", "Likvidace")});
    const int32_t digest = TmgrLogin::Instance().PasswordDigestOf(kClerkPassword, false);
    WriteTable(TTableId::UserHist, {{{"id", std::to_string(kClerkUser)}, {"uid", "sklad"},
                                     {"pwd", std::to_string(digest)}, {"name", "Skladník"}, {"valid", "T"}}});
}

void TCribDatabase::WriteTwoCribsFourArticles() const {
    WriteTable(TTableId::Toolcrib, {{{"id", "1"}, {"number", "1"}, {"desc", "Hlavní výdejna"}},
                                    {{"id", "2"}, {"number", "2"}, {"desc", "Dílna"}}});
    // Place ids run on across the cribs: 1 to 3 lie in crib 1, 4 and 5 in crib 2, so each crib has
    // its own "Neumístěno".
    WriteTable(TTableId::StoragePlace,
               {PlaceRecord(1, "Neumístěno", 1), PlaceRecord(2, "Regál A", 1), PlaceRecord(3, "Regál B", 1),
                PlaceRecord(4, "Neumístěno", 2), PlaceRecord(5, "Sklad 2", 2)});
    WriteUnits();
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
    WriteSubtypesAndClerk();
}

void TCribDatabase::LoadAndLogInClerk() {
    ReloadDatabase();
    TmgrLogin::Instance().Login("sklad", kClerkPassword);
    // The cart manager is one shared instance, so a cart it remembers from earlier work is dropped
    // here.
    TmgrCart::Instance().ForgetCurrentCart();
}

std::unique_ptr<TModel_EntryVoucher> TCribDatabase::PostEntry(int32_t article, int32_t place, double amount,
                                                              int32_t crib, std::unique_ptr<TModel_Piece> piece) {
    auto voucher = std::make_unique<TModel_EntryVoucher>();
    voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(crib));
    voucher->SetArticle(TmgrArticle::Instance().GetById(article));
    voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtEntry));
    // Ownership of the piece passes to the voucher; when none is given, SetPiece is not called at
    // all.
    if (piece) voucher->SetPiece(std::move(piece));
    voucher->AmountIn = amount;
    voucher->StoragePlaceId = place;
    // An unknown article is posted as it is, so that the manager's own check answers it.
    const double price = voucher->Article() != nullptr ? voucher->Article()->Price : 0;
    // The price handed over is that of one unit: 10 of article 3 from WriteTwoCribsFourArticles
    // are posted with 89, not 890.
    TmgrVoucher::Instance().PostMaterialEntry(*voucher, price);
    return voucher;
}

// Only ids are filled in and nothing is looked up, so an unknown article or place passes through
// here unnoticed. Putting the item into a cart is left to the caller.
std::unique_ptr<TModel_CartItem> TCribDatabase::CartItemOf(int32_t article, int32_t place, double amount,
                                                           int32_t piece) {
    auto item = std::make_unique<TModel_CartItem>();
    item->ArticleId = article;
    item->PlaceId = place;
    item->Amount = amount;
    item->PieceId = piece;
    return item;
}

TModel_Cart& TCribDatabase::ClerksCart(int32_t crib) { return TmgrCart::Instance().GetCurrentCart(crib, kClerkUser); }

}  // namespace tulma::testsupport
