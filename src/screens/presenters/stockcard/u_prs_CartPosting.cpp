/*
 * Turns a cart and a voucher type into a template voucher, then runs the posting callback on it.
 * The constructor checks its input, copies the cart's ids and reads its items; the setters then
 * collect the entries that CanConfirm tests. Confirm builds the voucher from those entries without
 * posting it, and Post hands it to the callback. The cart itself is not kept, only its ids, so
 * AfterCartDetail and a failed Post read its data again by id.
 */
#include "screens/presenters/stockcard/u_prs_CartPosting.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Cart.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/main/u_prs_Alerts.h"
#include "screens/presenters/common/u_StoreFailure.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

namespace {

// The cart is checked before the subtype list is read, so a missing cart is reported first.
TVoucherType CheckedType(TVoucherType type, const TModel_Cart* cart) {
    if (cart == nullptr) throw EVELDException("Nebyl nalezen objekt košíku!");
    if (!TmgrToolCrib::Instance().GetById(cart->ToolCribId)) throw EVELDException("Nebyl nalezen objekt výdejny!");
    // Only these four types pass, so the default branches in the switches below stand for the one
    // or two types they do not name.
    if (type != vtUsage && type != vtShortTermLoan && type != vtLongTermLoan && type != vtDiscard)
        throw EVELDException("Neočekávaná hodnota");
    return type;
}

}  // namespace

// CheckedType runs in the initialiser of type_, which is declared before subtypes_, so the list is
// built from a checked type. Keep that member order. The body may use cart without a null test
// because CheckedType has already thrown for null.
TprsCartPosting::TprsCartPosting(TVoucherType type, const TModel_Cart* cart)
    : type_(CheckedType(type, cart)), subtypes_(type_) {
    cartId_ = cart->Id;
    toolCribId_ = cart->ToolCribId;
    userId_ = cart->UserId;
    toolCrib_ = TmgrToolCrib::Instance().GetById(toolCribId_);
    items_ = TmgrCart::Instance().ItemList(cartId_);
}

std::string TprsCartPosting::Caption() const {
    switch (type_) {
        case vtUsage: return "Výdej do spotřeby";
        case vtShortTermLoan: return "Krátkodobá výpůjčka";
        case vtLongTermLoan: return "Dlouhodobá výpůjčka";
        default: return "Likvidace materiálu ze skladové karty";
    }
}

std::string TprsCartPosting::GroupCaption() const {
    switch (type_) {
        case vtUsage: return "Výdejka";
        case vtShortTermLoan: return "Krátkodobá výpůjčka";
        case vtLongTermLoan: return "Dlouhodobá výpůjčka";
        default: return "Likvidace";
    }
}

std::string TprsCartPosting::ToolCribText() const { return FormatToolCribNo(toolCrib_->Number); }

void TprsCartPosting::SetDueDateText(std::string_view text) {
    // Blank text and unreadable text both store the zero date; only the colour tells them apart.
    // Blank gives Normal, while "abc" gives NotFound.
    const std::optional<TDateTime> date = IsBlank(text) ? std::nullopt : TryParseEntryDate(text);
    dueDate_ = date ? *date : TDateTime();
    dueDateColour_ = date || IsBlank(text) ? TEntryColour::Normal : TEntryColour::NotFound;
}

std::string TprsCartPosting::DueDateText() const { return dueDate_.IsZero() ? std::string() : DateText(dueDate_); }

// The text is cut to the length limit here but trimmed only in Confirm, so leading blanks count
// towards the limit.
void TprsCartPosting::SetReason(std::string_view text) { reason_ = Utf8Left(text, kVoucherNoteLength); }

void TprsCartPosting::SetNote(std::string_view text) { note_ = Utf8Left(text, kVoucherNoteLength); }

std::string TprsCartPosting::WorkerOverdueWarning() const {
    // The first test asks whether this voucher type takes a worker, the second whether one is
    // chosen; the second guards the dereference of Worker().
    return HasWorker() && worker_.HasWorker() ? TprsAlerts::WorkerOverdueText(worker_.Worker()->Id) : std::string();
}

bool TprsCartPosting::CanConfirm() const {
    switch (type_) {
        // An unreadable date was stored as zero, so it blocks confirming just as an empty field
        // does.
        case vtShortTermLoan: return worker_.HasWorker() && !dueDate_.IsZero();
        case vtDiscard: return !IsBlank(reason_);
        default: return worker_.HasWorker();
    }
}

bool TprsCartPosting::AfterCartDetail() {
    std::unique_ptr<TModel_Cart> cart = TmgrCart::Instance().GetById(cartId_);
    // An emptied cart is deleted, so the lookup by id finds nothing; crib and user are compared
    // too, so that a cart found under this id but belonging to others is refused.
    if (cart && cart->ToolCribId == toolCribId_ && cart->UserId == userId_) {
        items_ = TmgrCart::Instance().ItemList(cartId_);
        return true;
    }
    ShowWarning("Vyprázdnili jste košík, operace byla stornována!");
    return false;
}

std::unique_ptr<TModel_Voucher> TprsCartPosting::Confirm() {
    std::unique_ptr<TModel_Voucher> voucher;
    switch (type_) {
        case vtUsage: voucher = std::make_unique<TModel_UsageVoucher>(); break;
        case vtShortTermLoan: {
            auto loan = std::make_unique<TModel_ShortTermLoanVoucher>();
            loan->ShortTermLoanExpires = dueDate_;
            voucher = std::move(loan);
            break;
        }
        case vtLongTermLoan: voucher = std::make_unique<TModel_LongTermLoanVoucher>(); break;
        default: {
            // The tulma:: qualifier is needed: inside this class a plain Confirm means the member
            // function, which takes no arguments.
            if (!tulma::Confirm("Likvidace materiálu je nevratná operace.\n\nSkutečně chcete zlikvidovat vybrané "
                                "položky?",
                                true))
                return nullptr;
            auto discard = std::make_unique<TModel_DiscardVoucher>();
            discard->DiscardReason = Trim(reason_);
            voucher = std::move(discard);
        }
    }
    voucher->SetSubtype(subtypes_.SelectedCopy());
    voucher->SetToolCrib(TmgrToolCrib::Instance().GetById(toolCribId_));
    // Worker and note go only to vouchers derived from TModel_DispenseVoucher; for any other class
    // the cast gives null and the block is skipped. The voucher gets its own copy of the worker,
    // so the entry keeps its own for another attempt.
    if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(voucher.get())) {
        dispense->SetWorker(CopyOwned(worker_.Worker()));
        dispense->Note = Trim(note_);
    }
    return voucher;
}

bool TprsCartPosting::Post(TModel_Voucher& voucher) {
    if (!Posting) return true;
    if (PostKeepingDialog([this, &voucher] { Posting(voucher); })) return true;
    // The cart may have changed with the other desk's changes.
    items_ = TmgrCart::Instance().ItemList(cartId_);
    return false;
}

}  // namespace tulma
