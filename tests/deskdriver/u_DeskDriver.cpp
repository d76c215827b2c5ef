/*
 * Plays one desk that posts random vouchers through the managers, against tables other desks
 * change too. The constructor picks a fixed set of articles with a storage place each, and the
 * postings keep to that set. Act takes up the other desks' changes and then runs one receipt, cart
 * posting or return drawn from the seeded generator. Guarded turns exceptions thrown during an
 * action into a result, so a caller can count conflicts and refusals instead of handling them. The
 * database must be loaded before a driver is built, since the constructor already reads accounts,
 * workers and storage.
 */
#include "u_DeskDriver.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <stdexcept>

#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"

namespace tulma::deskdriver {
namespace {

// The one tool crib the driver works at: its places are chosen, and its receipts and carts are
// made there.
constexpr int32_t kCrib = 1;

// Rows are counted from 0. A null amount counts as 0, so callers can subtract amounts without
// testing each one.
double CellAmount(const TMemTable& table, int row, const char* field) {
    const int index = table.FieldByName(field).Index();
    return table.CellIsNull(row, index) ? 0.0 : table.CellFloat(row, index);
}

int32_t CellId(const TMemTable& table, int row, const char* field) {
    return static_cast<int32_t>(table.CellInteger(row, table.FieldByName(field).Index()));
}

// ReadRow gets no row number, so it reads from the list as ListForKind hands it over; the voucher
// thus gets a subtype listed for its own kind.
std::unique_ptr<TModel_VoucherSubtype> SubtypeOf(TVoucherType type) {
    std::unique_ptr<TMemTable> subtypes = TmgrVoucherSubtype::Instance().ListForKind(type);
    return TmgrVoucherSubtype::Instance().ReadRow(*subtypes);
}

// Runs in the constructor's initializer list, outside Guarded, so an unknown login reaches whoever
// builds the driver as an exception.
int32_t UserIdOf(const std::string& login) {
    const TMemTable& accounts = GetDatabase().mdUserHist();
    for (int row = 0; row < accounts.RecordCount(); ++row)
        if (accounts.CellText(row, accounts.FieldByName("user_uid").Index()) == login)
            return CellId(accounts, row, "user_id");
    throw std::runtime_error("no account " + login);
}

int32_t FirstValidWorker() {
    const TMemTable& workers = GetDatabase().mdWorker();
    const int valid = workers.FieldByName("wrkr_valid").Index();
    for (int row = 0; row < workers.RecordCount(); ++row)
        if (!workers.CellIsNull(row, valid) && workers.CellText(row, valid) == "T") return CellId(workers, row, "wrkr_id");
    throw std::runtime_error("no valid worker");
}


// Runs an action, telling a conflict with another desk and a check of the managers from any other failure.
template <typename TAction>
TDeskResult Guarded(TAction action) {
    // Handlers are tried in order, so the one for std::exception must stay last, or it would also
    // take the conflicts and refusals derived from it.
    try {
        return action();
    } catch (const EConcurrentChange& error) {
        return {TDeskOutcome::Conflict, 0, error.what()};
    } catch (const EVELDException& error) {
        return {TDeskOutcome::Refused, 0, error.what()};
    } catch (const std::exception& error) {
        return {TDeskOutcome::Failure, 0, error.what()};
    }
}

}  // namespace

TDeskDriver::TDeskDriver(const std::string& login, int articles, uint64_t seed)
    : userId_(UserIdOf(login)), workerId_(FirstValidWorker()), random_(seed) {
    TdmDatabase& db = GetDatabase();
    const TMemTable& storage = db.mdStorage();
    const TMemTable& catalog = db.mdArticle();
    const TRecordFinder articleRows(catalog, "artc_id");
    std::vector<TShared> candidates;
    for (int row = 0; row < storage.RecordCount(); ++row) {
        // Only rows without a pice_id and articles with type code 0 pass; these are the bulk
        // articles the error message below speaks of.
        if (!storage.CellIsNull(row, storage.FieldByName("pice_id").Index())) continue;
        const int32_t article = CellId(storage, row, "artc_id");
        // Find gives a record number counted from 1, with 0 for not found, while cells are
        // addressed by rows from 0. Record 3 is therefore read as row 2.
        const int recNo = articleRows.Find(article);
        if (recNo == 0 || catalog.CellInteger(recNo - 1, catalog.FieldByName("artc_type_cd").Index()) != 0) continue;
        const int32_t place = CellId(storage, row, "stpl_id");
        // Only places of crib 1, the first storage row of each article.
        if (FindRecord(db.mdStoragePlace(), "stpl_id", place) == 0) continue;
        const TMemTable& places = db.mdStoragePlace();
        if (CellId(places, FindRecord(places, "stpl_id", place) - 1, "tocr_id") != kCrib) continue;
        if (std::none_of(candidates.begin(), candidates.end(), [&](const TShared& s) { return s.Article == article; }))
            candidates.push_back({article, place});
    }
    // Sorting by article makes the choice independent of the order of storage rows. Drivers built
    // over the same tables with the same count get the same articles whatever their seeds, and so
    // meet on the same stock.
    std::sort(candidates.begin(), candidates.end(), [](const TShared& a, const TShared& b) { return a.Article < b.Article; });
    // Checked before the copy, because begin() + articles past the end would be undefined. The
    // count must be at least 1, since the postings draw an index from 0 to size() - 1.
    if (static_cast<int>(candidates.size()) < articles) throw std::runtime_error("too few bulk articles with storage");
    shared_.assign(candidates.begin(), candidates.begin() + articles);
}

TDeskResult TDeskDriver::Act() {
    return Guarded([&] {
        // Taken up first so that the action is chosen and prepared on current tables. Another desk
        // may still commit before the posting does, which then comes back as a conflict.
        GetDatabase().ApplyOtherDesksChanges();
        switch (std::uniform_int_distribution<int>(0, 4)(random_)) {
            case 0: return Receipt();
            case 1: return CartPosting(vtUsage);
            case 2: return CartPosting(vtShortTermLoan);
            case 3: return CartPosting(vtLongTermLoan);
            default: return Return();
        }
    });
}

TDeskResult TDeskDriver::ReceiptNow() {
    // Unlike Act, this does not apply the other desks' changes first, so the receipt starts from
    // the tables as this desk last had them.
    return Guarded([&] { return Receipt(); });
}

TDeskResult TDeskDriver::Finish() {
    return Guarded([&] {
        ClearOwnCart();
        return TDeskResult{};
    });
}

TDeskResult TDeskDriver::Receipt() {
    const TShared& shared = shared_[std::uniform_int_distribution<size_t>(0, shared_.size() - 1)(random_)];
    auto article = TmgrArticle::Instance().GetById(shared.Article);
    TModel_EntryVoucher voucher;
    voucher.SetToolCrib(TmgrToolCrib::Instance().GetById(kCrib));
    voucher.SetSubtype(SubtypeOf(vtEntry));
    voucher.AmountIn = std::uniform_int_distribution<int>(1, 3)(random_);
    voucher.StoragePlaceId = shared.Place;
    voucher.UserId = userId_;
    // The price is read before the article is moved into the voucher, as the pointer is empty
    // afterwards. The receipt is posted at the article's present price.
    const double price = article->Price;
    voucher.SetArticle(std::move(article));
    TmgrVoucher::Instance().PostMaterialEntry(voucher, price);
    return {TDeskOutcome::Posted, 1, {}};
}

TDeskResult TDeskDriver::CartPosting(int type) {
    // An earlier action that ended in an exception may have left items in the cart, and they would
    // be posted together with the new ones.
    ClearOwnCart();
    TmgrCart& carts = TmgrCart::Instance();
    // The new cart's commit takes up what the other desks committed meanwhile, so the free amounts below
    // are read after it, as the stock card screen shows them when the clerk picks an item.
    carts.GetCurrentCart(kCrib, userId_);
    const int wanted = std::uniform_int_distribution<int>(1, 2)(random_);
    int items = 0;
    std::vector<int32_t> taken;
    // Four draws at most, so the loop ends even when nothing is free. With two items wanted, the
    // draws A, A, B add A, skip the repeated A and add B.
    for (int attempt = 0; attempt < 4 && items < wanted; ++attempt) {
        const TShared& shared = shared_[std::uniform_int_distribution<size_t>(0, shared_.size() - 1)(random_)];
        // An article once per cart, as a clerk adds it.
        if (std::find(taken.begin(), taken.end(), shared.Article) != taken.end() || FreeAmount(shared) < 1) continue;
        taken.push_back(shared.Article);
        TModel_CartItem item;
        item.ArticleId = shared.Article;
        item.PlaceId = shared.Place;
        item.Amount = 1;
        carts.AddItem(carts.GetCurrentCart(kCrib, userId_), item);
        ++items;
    }
    if (items == 0) return {TDeskOutcome::Nothing, 0, {}};
    const int32_t cartId = carts.GetCurrentCart(kCrib, userId_).Id;
    // Counted before the posting, so the reported number does not depend on what PostCart leaves
    // of the cart.
    const int counted = carts.CountItems(cartId);
    std::unique_ptr<TModel_Voucher> voucher;
    switch (type) {
        case vtUsage: voucher = std::make_unique<TModel_UsageVoucher>(); break;
        case vtShortTermLoan: voucher = std::make_unique<TModel_ShortTermLoanVoucher>(); break;
        default: voucher = std::make_unique<TModel_LongTermLoanVoucher>(); break;
    }
    voucher->SetSubtype(SubtypeOf(static_cast<TVoucherType>(type)));
    voucher->UserId = userId_;
    // The cast is not checked at run time. It holds because each voucher type made in the switch
    // is a dispense voucher, and a type added there must be one too.
    static_cast<TModel_DispenseVoucher&>(*voucher).SetWorker(TmgrWorker::Instance().GetById(workerId_));
    TmgrVoucher::Instance().PostCart(static_cast<TVoucherType>(type), *voucher, cartId);
    return {TDeskOutcome::Posted, counted, {}};
}

TDeskResult TDeskDriver::Return() {
    const TMemTable& vouchers = GetDatabase().mdVoucher();
    std::vector<int32_t> open;
    for (int row = 0; row < vouchers.RecordCount(); ++row) {
        const std::string_view kind = vouchers.CellText(row, vouchers.FieldByName("vouc_type").Index());
        if (kind != "K" && kind != "D") continue;
        const int32_t article = CellId(vouchers, row, "artc_id");
        // Leaving out articles outside the shared set also guarantees that the find_if below finds
        // an entry, whose place is used without a test.
        if (std::none_of(shared_.begin(), shared_.end(), [&](const TShared& s) { return s.Article == article; }))
            continue;
        // At least one piece must still be out: 3 issued and 2 returned leaves 1 and qualifies, 1
        // issued and 1 returned does not. Neither worker nor user is compared, so desks may pick
        // the same loan.
        if (CellAmount(vouchers, row, "vouc_out_am") - CellAmount(vouchers, row, "vouc_ret_am") >= 1)
            open.push_back(CellId(vouchers, row, "vouc_id"));
    }
    if (open.empty()) return {TDeskOutcome::Nothing, 0, {}};
    std::unique_ptr<TModel_Voucher> issued =
        TmgrVoucher::Instance().GetById(open[std::uniform_int_distribution<size_t>(0, open.size() - 1)(random_)]);
    const int32_t article = issued->Article()->Id;
    const auto shared = std::find_if(shared_.begin(), shared_.end(), [&](const TShared& s) { return s.Article == article; });
    TModel_ReturnVoucher returned;
    returned.SetSubtype(SubtypeOf(vtReturn));
    returned.AmountIn = 1;
    returned.StoragePlaceId = shared->Place;
    returned.UserId = userId_;
    TmgrVoucher::Instance().PostReturn(returned, static_cast<TModel_DispenseVoucher&>(*issued), "", -1, false);
    return {TDeskOutcome::Posted, 1, {}};
}

void TDeskDriver::ClearOwnCart() {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetByUser(userId_);
    // A user without a cart gives a null pointer and nothing to clear. The current cart is
    // forgotten in both cases, so the next GetCurrentCart does not go on with a remembered one.
    if (cart) TmgrCart::Instance().Clear(*cart);
    TmgrCart::Instance().ForgetCurrentCart();
}

double TDeskDriver::FreeAmount(const TShared& shared) const {
    const TMemTable& storage = GetDatabase().mdStorage();
    for (int row = 0; row < storage.RecordCount(); ++row) {
        if (CellId(storage, row, "artc_id") != shared.Article || CellId(storage, row, "stpl_id") != shared.Place) continue;
        if (!storage.CellIsNull(row, storage.FieldByName("pice_id").Index())) continue;
        // Free is what is stored less what lies in carts: 5 stored with 2 in carts leaves 3. The
        // first matching row without a pice_id decides, and no such row means 0, so CartPosting
        // skips the article.
        return CellAmount(storage, row, "stor_am") - CellAmount(storage, row, "stor_cart_am");
    }
    return 0;
}

}  // namespace tulma::deskdriver
