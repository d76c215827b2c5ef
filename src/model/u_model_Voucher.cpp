/*
 * Copies vouchers, also from one class to another, and builds the property lists that show them.
 * An override of Assign or GetProperties calls its parent first and then deals with its own
 * fields, so the common keys lead the list. When a source lacks a level of the class chain, the
 * target keeps its own values there; a discard made from a return is the one special conversion.
 * Related entities are owned by each voucher and copied with it. The issuer comes from a lookup
 * shared by all vouchers, which must be installed before a list can name the creator.
 */
#include "model/u_model_Voucher.h"

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"

namespace tulma {
namespace {

// A function-local static is built on first use, so the lookup can be installed or read even while
// other statics are still being initialised.
TVoucherUserLookup& UserLookup() {
    static TVoucherUserLookup lookup;
    return lookup;
}

// Amounts as the voucher panels show them: three decimals with thousands grouping.
std::string AmountText(double amount) { return FormatFloat(",0.000", amount); }

// Shared by the dispense and return vouchers, which each hold a worker but have no common base
// that does. Without a worker no key is added at all, rather than an empty one.
void AppendWorker(TValueList& list, const TModel_Worker* worker) {
    if (worker == nullptr) return;
    list.AddText("VoucherWorker", worker->ToString());
    list.Append(worker->GetProperties());
}

}  // namespace

void SetVoucherUserLookup(TVoucherUserLookup lookup) { UserLookup() = std::move(lookup); }

// --- TModel_Voucher ---

TModel_Voucher::TModel_Voucher() : TModel_Voucher(vtNone) {}

// The only place the type is set. Assign leaves it alone, so a return filled from a loan is still
// of type vtReturn.
TModel_Voucher::TModel_Voucher(TVoucherType type) : voucherType_(type) {}

void TModel_Voucher::Assign(const TObjectEx& source) {
    TPersistentModel::Assign(source);
    auto* s = dynamic_cast<const TModel_Voucher*>(&source);
    // Any voucher class passes this cast, which lets a voucher of one kind take the common fields
    // from another kind.
    if (s == nullptr) return;
    Note = s->Note;
    Number = s->Number;
    AmountIn = s->AmountIn;
    AmountOut = s->AmountOut;
    EffectiveDate = s->EffectiveDate;
    EffectiveMonth = s->EffectiveMonth;
    EffectiveYear = s->EffectiveYear;
    UserId = s->UserId;
    // Each voucher owns its related objects through unique_ptr, so they are copied; a later change
    // to the source's article does not reach this one.
    article_ = CopyOwned(s->article_.get());
    piece_ = CopyOwned(s->piece_.get());
    toolCrib_ = CopyOwned(s->toolCrib_.get());
    subtype_ = CopyOwned(s->subtype_.get());
}

TValueList TModel_Voucher::GetProperties() const {
    TValueList list;
    list.AddText("VoucherNote", Note);
    list.AddText("VoucherDate", DateText(EffectiveDate));
    list.AddText("VoucherNumber", FormatVoucherNo(Number));
    list.AddText("VoucherAmountIn", AmountText(AmountIn));
    list.AddText("VoucherAmountOut", AmountText(AmountOut));
    if (subtype_) list.AddText("VoucherSubtype", subtype_->Name);
    if (article_) {
        list.Append(article_->GetProperties());
        list.AddText("VoucherArticle", FormatArticleNo(article_->Number) + ": " + article_->CombinedName());
    }
    if (piece_) {
        list.Append(piece_->GetProperties());
        list.AddText("VoucherPiece",
                     FormatPieceNo(piece_->Number) + ": " + piece_->AssetNumber + "; " + piece_->SerialNumber);
    }
    if (toolCrib_) list.AddText("VoucherToolcrib", std::to_string(toolCrib_->Number));
    list.AddText("VoucherType", TDefineTables_Voucher::VoucherTypeName(voucherType_));
    // An empty function tests false here, so calling it is avoided when no lookup is installed.
    // The lookup runs anew for each list built.
    if (const TVoucherUserLookup& lookup = UserLookup()) {
        // The prefix keeps the issuer's keys apart from those a user lists under the default
        // "User".
        if (std::unique_ptr<TModel_User> creator = lookup(UserId)) list.Append(creator->GetProperties("Creator"));
    }
    return list;
}

void TModel_Voucher::SetArticle(std::unique_ptr<TModel_Article> article) { article_ = std::move(article); }

void TModel_Voucher::SetPiece(std::unique_ptr<TModel_Piece> piece) { piece_ = std::move(piece); }

void TModel_Voucher::SetSubtype(std::unique_ptr<TModel_VoucherSubtype> subtype) { subtype_ = std::move(subtype); }

void TModel_Voucher::SetToolCrib(std::unique_ptr<TModel_ToolCrib> toolCrib) { toolCrib_ = std::move(toolCrib); }

std::unique_ptr<TModel> TModel_Voucher::NewInstance() const { return std::make_unique<TModel_Voucher>(); }

// --- TModel_EntryVoucher ---

TModel_EntryVoucher::TModel_EntryVoucher() : TModel_Voucher(vtEntry) {}

// Without this override a new instance would be a plain voucher of type vtNone.
std::unique_ptr<TModel> TModel_EntryVoucher::NewInstance() const { return std::make_unique<TModel_EntryVoucher>(); }

// --- TModel_DispenseVoucher ---

void TModel_DispenseVoucher::Assign(const TObjectEx& source) {
    TModel_Voucher::Assign(source);
    auto* s = dynamic_cast<const TModel_DispenseVoucher*>(&source);
    // Usage and loan vouchers pass. A return voucher also has a worker but is not a dispense
    // voucher, so its worker is not taken over.
    if (s == nullptr) return;
    AmountReturned = s->AmountReturned;
    worker_ = CopyOwned(s->worker_.get());
}

TValueList TModel_DispenseVoucher::GetProperties() const {
    TValueList list = TModel_Voucher::GetProperties();
    list.AddText("VoucherAmountReturned", AmountText(AmountReturned));
    AppendWorker(list, worker_.get());
    return list;
}

void TModel_DispenseVoucher::SetWorker(std::unique_ptr<TModel_Worker> worker) { worker_ = std::move(worker); }

// --- TModel_UsageVoucher ---

TModel_UsageVoucher::TModel_UsageVoucher() : TModel_DispenseVoucher(vtUsage) {}

std::unique_ptr<TModel> TModel_UsageVoucher::NewInstance() const { return std::make_unique<TModel_UsageVoucher>(); }

// --- TModel_LoanVoucher ---

void TModel_LoanVoucher::Assign(const TObjectEx& source) {
    TModel_DispenseVoucher::Assign(source);
    auto* s = dynamic_cast<const TModel_LoanVoucher*>(&source);
    // A usage voucher has no LoanEnd, so copying from one leaves the loan open or returned as it
    // was.
    if (s == nullptr) return;
    LoanEnd = s->LoanEnd;
}

TValueList TModel_LoanVoucher::GetProperties() const {
    TValueList list = TModel_DispenseVoucher::GetProperties();
    list.AddText("LoanEnd", DateText(LoanEnd));
    // Text and picture both follow from LoanEnd alone; AmountReturned does not influence the state
    // shown.
    list.AddText("LoanState", IsReturned() ? "vráceno" : "vypůjčeno");
    list.AddPicture("LoanStateBitmap", IsReturned() ? "LOANSTATE_RETURNED" : "LOANSTATE_PENDING");
    return list;
}

// --- TModel_LongTermLoanVoucher ---

TModel_LongTermLoanVoucher::TModel_LongTermLoanVoucher() : TModel_LoanVoucher(vtLongTermLoan) {}

std::unique_ptr<TModel> TModel_LongTermLoanVoucher::NewInstance() const {
    return std::make_unique<TModel_LongTermLoanVoucher>();
}

// --- TModel_ShortTermLoanVoucher ---

TModel_ShortTermLoanVoucher::TModel_ShortTermLoanVoucher() : TModel_LoanVoucher(vtShortTermLoan) {}

void TModel_ShortTermLoanVoucher::Assign(const TObjectEx& source) {
    TModel_LoanVoucher::Assign(source);
    auto* s = dynamic_cast<const TModel_ShortTermLoanVoucher*>(&source);
    if (s == nullptr) return;
    ShortTermLoanExpires = s->ShortTermLoanExpires;
}

TValueList TModel_ShortTermLoanVoucher::GetProperties() const {
    TValueList list = TModel_LoanVoucher::GetProperties();
    list.AddText("ShortTermLoanExpires", DateText(ShortTermLoanExpires));
    return list;
}

// Compares whole days: a loan due on 10 May at 08:00 is not overdue at 23:00 that day, but is from
// 00:00 on 11 May. Any end date, even a late one, makes the result false.
bool IsLoanOverdueOn(TDateTime due, TDateTime end, TDateTime now) {
    return !due.IsZero() && end.IsZero() && due.DatePart().Value() < now.DatePart().Value();
}

bool TModel_ShortTermLoanVoucher::IsOverdueAt(TDateTime now) const {
    // Compares the time of day too, unlike IsLoanOverdueOn: due on 10 May at 08:00, an open loan
    // counts from 08:00 that same day.
    if (ShortTermLoanExpires.IsZero() || ShortTermLoanExpires > now) return false;
    // A late return stays marked: due on 10 May and returned on 12 May gives true on 20 May. A
    // return exactly at the due time gives false.
    return !IsReturned() || LoanEnd > ShortTermLoanExpires;
}

std::unique_ptr<TModel> TModel_ShortTermLoanVoucher::NewInstance() const {
    return std::make_unique<TModel_ShortTermLoanVoucher>();
}

// --- TModel_ReturnVoucher ---

TModel_ReturnVoucher::TModel_ReturnVoucher() : TModel_Voucher(vtReturn) {}

void TModel_ReturnVoucher::Assign(const TObjectEx& source) {
    TModel_Voucher::Assign(source);
    auto* s = dynamic_cast<const TModel_ReturnVoucher*>(&source);
    // Only another return voucher supplies the worker. When a return is filled from a loan or
    // usage voucher, the worker has to be set separately with SetWorker.
    if (s == nullptr) return;
    worker_ = CopyOwned(s->worker_.get());
}

TValueList TModel_ReturnVoucher::GetProperties() const {
    TValueList list = TModel_Voucher::GetProperties();
    AppendWorker(list, worker_.get());
    return list;
}

void TModel_ReturnVoucher::SetWorker(std::unique_ptr<TModel_Worker> worker) { worker_ = std::move(worker); }

std::unique_ptr<TModel> TModel_ReturnVoucher::NewInstance() const { return std::make_unique<TModel_ReturnVoucher>(); }

// --- TModel_DiscardVoucher ---

TModel_DiscardVoucher::TModel_DiscardVoucher() : TModel_Voucher(vtDiscard) {}

void TModel_DiscardVoucher::Assign(const TObjectEx& source) {
    // Must come before the branches below, because it copies the source's AmountIn and AmountOut
    // and would overwrite the zeros set for a return.
    TModel_Voucher::Assign(source);
    if (auto* r = dynamic_cast<const TModel_ReturnVoucher*>(&source)) {
        // A return with AmountIn 5 becomes a discard with AmountDiscarded 5 and AmountIn 0.
        // DiscardReason keeps its earlier value, as a return has none.
        AmountDiscarded = r->AmountIn;
        AmountIn = 0;
        AmountOut = 0;
    } else if (auto* d = dynamic_cast<const TModel_DiscardVoucher*>(&source)) {
        DiscardReason = d->DiscardReason;
        AmountDiscarded = d->AmountDiscarded;
    }
}

TValueList TModel_DiscardVoucher::GetProperties() const {
    TValueList list = TModel_Voucher::GetProperties();
    list.AddText("DiscardReason", DiscardReason);
    list.AddText("VoucherAmountDiscarded", AmountText(AmountDiscarded));
    return list;
}

std::unique_ptr<TModel> TModel_DiscardVoucher::NewInstance() const { return std::make_unique<TModel_DiscardVoucher>(); }

}  // namespace tulma
