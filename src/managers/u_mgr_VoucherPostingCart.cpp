// The four postings of a cart (issue to consumption, short-term and long-term loan, discard): one voucher per
// cart item, each consuming the item's reservation, then the cart is removed.

#include <cmath>
#include <string>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherPostingSteps.h"

namespace tulma {

namespace {

// What posting one cart item does to the stock, beyond writing its voucher: the stock card's total changes by
// totalSign × q and its cart amount by -q, the item leaves its (reserved) storage row, and a piece takes
// pieceState. Done is the information shown once the posting is committed with at least one item.
struct TCartPosting {
    TVoucherType Type;
    double TotalSign;
    TPieceState PieceState;
    const char* Done;
};

constexpr TCartPosting kCartPostings[] = {
    {vtUsage, -1, TPieceState::None, "Výdej do spotřeby byl zpracován."},
    {vtShortTermLoan, 0, TPieceState::Borrowed, "Krátkodobá výpůjčka byla zpracována."},
    {vtLongTermLoan, 0, TPieceState::Borrowed, "Dlouhodobá výpůjčka byla zpracována."},
    {vtDiscard, -1, TPieceState::Discarded, "Likvidace materiálu byla zpracována."},
};

// The posting of a voucher type; a type that is no cart posting, or a template of another class, raises.
const TCartPosting& CartPostingOf(TVoucherType type, const TModel_Voucher& templateVoucher) {
    for (const TCartPosting& posting : kCartPostings)
        if (posting.Type == type && templateVoucher.VoucherType() == type) return posting;
    throw EVELDException("Neočekávaná hodnota");
}

// To the nearest whole number, a half to the even neighbour.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::unique_ptr<TModel_Voucher> CopyOfVoucher(const TModel_Voucher& voucher) {
    std::unique_ptr<TModel> copy = voucher.CloneModel();
    return std::unique_ptr<TModel_Voucher>(static_cast<TModel_Voucher*>(copy.release()));
}

// Protective equipment without expiry (sort 2) issued to a worker who still holds some of the same article
// within its lifespan: asks whether to issue it again. True when the item is to be posted.
bool ConfirmWithinLifespan(const TModel_UsageVoucher& voucher) {
    const TModel_Article* article = voucher.Article();
    const TModel_Worker* worker = voucher.Worker();
    if (article == nullptr || worker == nullptr || article->Sort != asPpeNoExpiry) return true;

    TFilter_Voucher filter;
    filter.AddType(vtUsage);
    filter.WorkerId = worker->Id;
    filter.ArticleId = article->Id;
    std::unique_ptr<TMemTable> issues = TmgrVoucher::Instance().GetVoucherListing(filter, vloDateNewest);
    const TDateTime now = dmCommon().CurrentDateTime();
    for (issues->First(); !issues->Eof(); issues->Next()) {
        const std::unique_ptr<TModel_Voucher> read = TmgrVoucher::Instance().VoucherFromRow(*issues);
        const auto* issue = dynamic_cast<const TModel_DispenseVoucher*>(read.get());
        if (issue == nullptr || issue->Article() == nullptr) continue;
        const int lifespan = issue->Article()->Lifespan;
        const double held = RoundHalfEven(issue->AmountOut) - RoundHalfEven(issue->AmountReturned);
        if (lifespan <= 0 || held <= 0) continue;
        const double issued = issue->EffectiveDate.Value();
        const double days = RoundHalfEven(issued + 7.0 * lifespan - now.Value());
        if (days <= 0) continue;
        return Confirm("Tento materiál již byl vydán, do uplynutí doby životnosti zbývá " +
                       std::to_string(static_cast<long long>(days)) +
                       " dnů, chcete pokračovat ve výdeji materiálu? ");
    }
    return true;
}

void ApplyCartPosting(const TCartPosting& posting, int32_t toolCribId, const TModel_CartItem& item) {
    const double q = item.Amount;
    TmgrArticleRecord::Instance().AdjustAmounts(toolCribId, item.ArticleId, posting.TotalSign * q, 0, -q);
    TmgrStorage::Instance().RemoveFromStorage(toolCribId, item.ArticleId, item.PieceId, item.PlaceId, q, true);
    if (item.PieceId != -1 && posting.PieceState != TPieceState::None)
        TmgrPiece::Instance().SetState(item.PieceId, posting.PieceState);
}

// The reservation of an item the user chose not to issue, given back as when its cart is emptied.
void ReleaseUnpostedItem(int32_t toolCribId, const TModel_CartItem& item) {
    TmgrArticleRecord::Instance().AdjustAmounts(toolCribId, item.ArticleId, 0, item.Amount, -item.Amount);
    TmgrStorage::Instance().AddCartAmount(toolCribId, item.ArticleId, item.PieceId, item.PlaceId, -item.Amount);
}

// Answers the number of items posted. The template takes the date, the user and the crib of the posting.
int PostCartItems(const TCartPosting& posting, TModel_Voucher& templateVoucher, int32_t cartId) {
    TmgrVoucher& vouchers = TmgrVoucher::Instance();
    TmgrCart& carts = TmgrCart::Instance();
    // The cart's row, not a caller's object, names the crib.
    std::unique_ptr<TModel_Cart> stored = carts.GetById(cartId);
    std::unique_ptr<TMemTable> items = carts.ItemList(cartId, -1, -1, -1);
    // A cart that is gone or holds nothing would post nothing, and the caller would announce a success.
    if (!stored || items->IsEmpty()) throw EVELDException("Košík je prázdný.");
    const int32_t toolCribId = stored->ToolCribId;

    // Checks first; nothing in the data store has changed yet.
    vouchers.PrepareEffectiveDate(templateVoucher);
    templateVoucher.UserId = PostingUserId();
    templateVoucher.SetToolCrib(TmgrToolCrib::Instance().GetById(toolCribId));
    std::unique_ptr<TModel_Voucher> base = CopyOfVoucher(templateVoucher);
    if (posting.Type != vtDiscard) {
        const auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(base.get());
        if (dispense == nullptr || dispense->Worker() == nullptr || !dispense->Worker()->Valid)
            throw EVELDException("Pracovník není platný a nemůže tedy čerpat z výdejny");
    }
    if (posting.Type == vtUsage) {
        for (items->First(); !items->Eof(); items->Next())
            if (carts.ReadItemRow(*items)->PieceId != -1)
                throw EVELDException("Do spotřeby nelze vydat kusově evidovaný materiál!");
    }

    // Then one voucher per item, and the cart goes without releasing what the vouchers consumed.
    int posted = 0;
    std::vector<int32_t> numbers;
    ChangeAndCommit([&] {
        posted = 0;
        numbers.clear();
        for (items->First(); !items->Eof(); items->Next()) {
            std::unique_ptr<TModel_CartItem> item = carts.ReadItemRow(*items);
            std::unique_ptr<TModel_Voucher> voucher = CopyOfVoucher(*base);
            // Each item's voucher gets its own identity and number, whatever the template carried.
            voucher->Id = -1;
            voucher->Number = 0;
            vouchers.EnsureVoucherId(*voucher);
            vouchers.EnsureVoucherNumber(*voucher);
            vouchers.FillFromCartItem(*voucher, *item);
            if (posting.Type == vtUsage && !ConfirmWithinLifespan(static_cast<const TModel_UsageVoucher&>(*voucher))) {
                ReleaseUnpostedItem(toolCribId, *item);
                continue;
            }
            vouchers.InsertVoucherRow(*voucher);
            ApplyCartPosting(posting, toolCribId, *item);
            numbers.push_back(voucher->Number);
            ++posted;
        }
        carts.RemoveCart(cartId, true);
    });
    for (const int32_t number : numbers) LogPostedVoucher(number);
    return posted;
}

}  // namespace

void TmgrVoucher::FillFromCartItem(TModel_Voucher& voucher, const TModel_CartItem& item) {
    voucher.SetArticle(TmgrArticle::Instance().GetById(item.ArticleId));
    voucher.SetPiece(item.PieceId != -1 ? TmgrPiece::Instance().GetById(item.PieceId) : nullptr);
    voucher.StoragePlaceId = item.PlaceId;
    if (auto* discard = dynamic_cast<TModel_DiscardVoucher*>(&voucher)) discard->AmountDiscarded = item.Amount;
    else voucher.AmountOut = item.Amount;
}

// The information message follows the commit, so it never announces a posting that was then rolled back.
void TmgrVoucher::PostCart(TVoucherType type, TModel_Voucher& templateVoucher, int32_t cartId) {
    const TCartPosting& posting = CartPostingOf(type, templateVoucher);
    if (PostCartItems(posting, templateVoucher, cartId) > 0) ShowInfo(posting.Done);
}

void TmgrVoucher::PostUsage(TModel_UsageVoucher& voucher, int32_t cartId) { PostCart(vtUsage, voucher, cartId); }

void TmgrVoucher::PostShortTermLoan(TModel_ShortTermLoanVoucher& voucher, int32_t cartId) {
    PostCart(vtShortTermLoan, voucher, cartId);
}

void TmgrVoucher::PostLongTermLoan(TModel_LongTermLoanVoucher& voucher, int32_t cartId) {
    PostCart(vtLongTermLoan, voucher, cartId);
}

void TmgrVoucher::PostDiscard(TModel_DiscardVoucher& voucher, int32_t cartId) { PostCart(vtDiscard, voucher, cartId); }

}  // namespace tulma
