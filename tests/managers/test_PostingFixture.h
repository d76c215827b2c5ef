// The tool crib the cart and posting tests work in (two cribs with places, four articles, two workers, a
// subtype per voucher type, a logged-in clerk), postings made the way the screens make them, and readers of
// the stock amounts, piece states and whole tables the tests check.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Voucher.h"
#include "model/u_model_Piece.h"
#include "support/u_CribDatabase.h"

namespace tulma::testsupport {

// Crib 1 (number 1): places 1 "Neumístěno", 2 "Regál A", 3 "Regál B"; crib 2 (number 2): places 4
// "Neumístěno", 5 "Sklad 2".
enum TFixturePlace : int32_t { kUnplaced = 1, kShelfA = 2, kShelfB = 3, kUnplaced2 = 4, kStore2 = 5 };
// Articles: 1 gloves (bulk, price 45.50), 2 drill (piece-tracked, revision), 3 goggles (bulk, protective
// equipment without expiry, lifespan 52 weeks), 4 screws (bulk).
enum TFixtureArticle : int32_t { kGloves = 1, kDrill = 2, kGoggles = 3, kScrews = 4 };
// Workers: 1 Novák (valid), 2 Dvořák (not valid).
enum TFixtureWorker : int32_t { kNovak = 1, kDvorak = 2 };
// One subtype per voucher type, with the voucher type's number as its id and as its prefix.
// Clerk: user 1 "sklad", logged in.
constexpr int32_t kClerk = 1;

class TPostingFixture : public TCribDatabase {
protected:
    TPostingFixture();

    // Receipt of amount of a bulk article onto a place of the crib (unit price: the article's price).
    void Receive(int32_t article, int32_t place, double amount, int32_t crib = 1);
    // Receipt of one new piece of a piece-tracked article; answers its id.
    int32_t ReceivePiece(int32_t article, int32_t place, int32_t crib = 1);

    // The clerk's current cart in the crib.
    TModel_Cart& Cart(int32_t crib = 1);
    // Puts an item into the clerk's cart of the crib; answers the stored item.
    std::unique_ptr<TModel_CartItem> AddToCart(int32_t article, int32_t place, double amount, int32_t piece = -1, int32_t crib = 1);

    // A template of a cart posting as the screens prepare it: the type's subtype, the worker (usage and
    // loans), an expiry 14 days from now (short-term loan), the reason "Poškozeno" (discard); no date.
    std::unique_ptr<TModel_Voucher> CartTemplate(TVoucherType type, int32_t worker = kNovak);
    // The cart posting of the template's type (usage, short-term or long-term loan, discard) of cart.
    static void PostCart(TModel_Voucher& voucher, const TModel_Cart& cart);
    // The cart postings of the clerk's cart of crib 1, with an empty note and today's date.
    void IssueCart(int32_t worker = kNovak);
    void LendShortCart(int32_t worker = kNovak);
    void LendLongCart(int32_t worker = kNovak);
    void DiscardCart(const std::string& reason = "Poškozeno");
    // Return of amount against the stored issue voucher; place -1 with discard.
    void Return(int32_t issueVoucherId, double amount, int32_t place, bool discard = false,
                const std::string& reason = "Opotřebeno");
    // The stored usage or loan voucher, as a listing would give it.
    std::unique_ptr<TModel_DispenseVoucher> IssueVoucher(int32_t voucherId);

    struct TCardAmounts {
        double Total, Available, InCarts;
    };
    // The stock card amounts of the article in the crib, or none without a card.
    std::optional<TCardAmounts> CardOf(int32_t article, int32_t crib = 1);
    struct TStoredAmounts {
        double Amount, Reserved;
    };
    // The storage row of the article (or piece) on the place, or none.
    std::optional<TStoredAmounts> StoredOn(int32_t article, int32_t place, int32_t piece = -1);
    // Storage rows of the piece anywhere.
    int StorageRowsOf(int32_t piece);
    TPieceState StateOf(int32_t piece);
    // The vouchers in table order: (type letter, vouc_no) pairs, or one column of each as text.
    std::vector<std::string> VoucherTypes();
    std::vector<int64_t> VoucherNumbers();
    // The highest vouc_id, 0 for none.
    int32_t LastVoucherId();
    // A column of the voucher row with that id, as its text form.
    std::string VoucherField(int32_t voucherId, const std::string& field);

    // Every row of every table as text, as the table files keep it: numbers to 15 significant digits, dates by
    // day, a null amount as 0.
    static std::string Snapshot();
    // Snapshot of the tables as loaded afresh from the files (the data store is replaced by the reloaded one).
    std::string ReloadedSnapshot();
    // Success when both snapshots are equal, else the lines in which they differ.
    static ::testing::AssertionResult SameTables(const std::string& expected, const std::string& actual);
    // Makes every following commit fail before it writes its first file (or stops doing so).
    void FailCommits(bool fail = true);

    // The message of the EVELDException action raises; "" when it raises none (other errors escape).
    static std::string MessageOf(const std::function<void()>& action);
    // The message of any exception action raises; "" when it raises none.
    static std::string AnyMessageOf(const std::function<void()>& action);
};

}  // namespace tulma::testsupport
