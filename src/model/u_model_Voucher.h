// The voucher family: one class per kind of stock movement (receipt, issue, loans, return, discard), with
// the common fields, the copy rules between classes and the display property lists of screens and reports.
#pragma once

#include <functional>

#include "foundation/u_DateTime.h"
#include "model/u_model_Article.h"
#include "model/u_model_Piece.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_User.h"
#include "model/u_model_VoucherSubtype.h"
#include "model/u_model_VoucherTypes.h"
#include "model/u_model_Worker.h"

namespace tulma {

// Finds the user with an id, or gives none. Vouchers show their issuer through it; the user manager
// installs it, and without one (or when the user is unknown) the "Creator" keys are left out.
using TVoucherUserLookup = std::function<std::unique_ptr<TModel_User>(int32_t userId)>;
// Replaces the lookup; an empty function removes it.
void SetVoucherUserLookup(TVoucherUserLookup lookup);

// The fields every voucher has. Its type is fixed by its class: a copy keeps its own class's type.
class TModel_Voucher : public TPersistentModel {
public:
    using TPersistentModel::GetProperties;

    // A voucher with no type (0); the concrete classes set theirs.
    TModel_Voucher();

    // Copies Id, Note, Number, AmountIn, AmountOut, EffectiveDate, EffectiveMonth, EffectiveYear, UserId
    // and replaces Article, Piece, ToolCrib and Subtype by copies of the source's (or none). The type, Valid
    // and StoragePlaceId are never copied.
    void Assign(const TObjectEx& source) override;
    // "VoucherNote", "VoucherDate", "VoucherNumber", "VoucherAmountIn", "VoucherAmountOut", "VoucherSubtype"
    // (with a subtype), the article's keys and "VoucherArticle" (with an article), the piece's keys and
    // "VoucherPiece" (with a piece), "VoucherToolcrib" (with a tool crib), "VoucherType", then the issuing
    // user's keys with the prefix "Creator" when that user is known. Subclasses append their own keys.
    TValueList GetProperties() const override;

    TVoucherType VoucherType() const { return voucherType_; }
    // The attached piece's Id, or -1 when there is none.
    int32_t PieceId() const { return piece_ ? piece_->Id : -1; }

    const TModel_Article* Article() const { return article_.get(); }
    TModel_Article* Article() { return article_.get(); }
    const TModel_Piece* Piece() const { return piece_.get(); }
    TModel_Piece* Piece() { return piece_.get(); }
    const TModel_VoucherSubtype* Subtype() const { return subtype_.get(); }
    TModel_VoucherSubtype* Subtype() { return subtype_.get(); }
    const TModel_ToolCrib* ToolCrib() const { return toolCrib_.get(); }
    TModel_ToolCrib* ToolCrib() { return toolCrib_.get(); }
    // Each setter frees the object held before and takes the new one (which may be none).
    void SetArticle(std::unique_ptr<TModel_Article> article);
    void SetPiece(std::unique_ptr<TModel_Piece> piece);
    void SetSubtype(std::unique_ptr<TModel_VoucherSubtype> subtype);
    void SetToolCrib(std::unique_ptr<TModel_ToolCrib> toolCrib);

    // Free note; the table keeps its first 200 characters.
    std::string Note;
    // Date of issue; 0 = not set (the store then puts the current date and time).
    TDateTime EffectiveDate;
    // Quantity taken into the crib (receipt, return).
    double AmountIn = 0;
    // Quantity handed out (usage, loans).
    double AmountOut = 0;
    // Read from the table; never written by the voucher store.
    bool Valid = true;
    // Storage place the movement goes into or comes out of, while posting; not stored with the voucher.
    int32_t StoragePlaceId = 0;
    // User who issued the voucher.
    int32_t UserId = -1;
    // Voucher number; 0 or less = not yet numbered.
    int32_t Number = 0;
    // Month (1..12) and four-digit year of EffectiveDate.
    int32_t EffectiveMonth = 0;
    int32_t EffectiveYear = 0;

protected:
    explicit TModel_Voucher(TVoucherType type);
    std::unique_ptr<TModel> NewInstance() const override;

private:
    TVoucherType voucherType_;
    std::unique_ptr<TModel_Article> article_;
    std::unique_ptr<TModel_Piece> piece_;
    std::unique_ptr<TModel_VoucherSubtype> subtype_;
    std::unique_ptr<TModel_ToolCrib> toolCrib_;
};

// Receipt of material into a storage place of the crib (type 1); the quantity is in AmountIn.
class TModel_EntryVoucher : public TModel_Voucher {
public:
    TModel_EntryVoucher();

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

// The vouchers that hand material to a worker (usage and loans); never instantiated itself.
class TModel_DispenseVoucher : public TModel_Voucher {
public:
    using TModel_Voucher::GetProperties;

    // Also copies AmountReturned and replaces Worker by a copy of a dispense source's worker (or none).
    void Assign(const TObjectEx& source) override;
    // Appends "VoucherAmountReturned" and, with a worker, "VoucherWorker" and the worker's keys.
    TValueList GetProperties() const override;

    const TModel_Worker* Worker() const { return worker_.get(); }
    TModel_Worker* Worker() { return worker_.get(); }
    // Frees the worker held before and takes worker (which may be none).
    void SetWorker(std::unique_ptr<TModel_Worker> worker);

    // Total quantity returned against this voucher so far.
    double AmountReturned = 0;

protected:
    using TModel_Voucher::TModel_Voucher;
    std::unique_ptr<TModel> NewInstance() const override = 0;

private:
    std::unique_ptr<TModel_Worker> worker_;
};

// Issue to consumption to a worker (type 4); the quantity is in AmountOut.
class TModel_UsageVoucher : public TModel_DispenseVoucher {
public:
    TModel_UsageVoucher();

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

// The two loans; never instantiated itself. A loan is out while LoanEnd is 0.
class TModel_LoanVoucher : public TModel_DispenseVoucher {
public:
    using TModel_DispenseVoucher::GetProperties;

    // Also copies LoanEnd from a loan source.
    void Assign(const TObjectEx& source) override;
    // Appends "LoanEnd" (date), "LoanState" ("vráceno" / "vypůjčeno") and "LoanStateBitmap" (the picture
    // "LOANSTATE_RETURNED" / "LOANSTATE_PENDING").
    TValueList GetProperties() const override;

    bool IsReturned() const { return !LoanEnd.IsZero(); }

    // Date of the return that completed the loan; 0 while any quantity is still out.
    TDateTime LoanEnd;

protected:
    using TModel_DispenseVoucher::TModel_DispenseVoucher;
    std::unique_ptr<TModel> NewInstance() const override = 0;
};

// Long-term loan to a worker (type 3).
class TModel_LongTermLoanVoucher : public TModel_LoanVoucher {
public:
    TModel_LongTermLoanVoucher();

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

// Short-term loan to a worker with a due date (type 2).

// The rule every list, report and alert marks loans by: a loan due on due and ended on end (the zero date
// is none) is overdue on now's day when it has a due date, is still out, and its due day lies before now's.
bool IsLoanOverdueOn(TDateTime due, TDateTime end, TDateTime now);

class TModel_ShortTermLoanVoucher : public TModel_LoanVoucher {
public:
    using TModel_LoanVoucher::GetProperties;

    TModel_ShortTermLoanVoucher();

    // Also copies ShortTermLoanExpires from a short-term loan source.
    void Assign(const TObjectEx& source) override;
    // Appends "ShortTermLoanExpires" (date).
    TValueList GetProperties() const override;

    // Overdue at now: the due date is set and lies at or before now, and the loan is still out or was
    // completed only after the due date.
    bool IsOverdueAt(TDateTime now) const;

    // The date by which the loan must be returned; 0 = none.
    TDateTime ShortTermLoanExpires;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

// Return of issued or lent material by a worker (type 5); the quantity is in AmountIn.
class TModel_ReturnVoucher : public TModel_Voucher {
public:
    using TModel_Voucher::GetProperties;

    TModel_ReturnVoucher();

    // Also replaces Worker by a copy of a return source's worker (or none).
    void Assign(const TObjectEx& source) override;
    // Appends "VoucherWorker" and the worker's keys when there is a worker.
    TValueList GetProperties() const override;

    const TModel_Worker* Worker() const { return worker_.get(); }
    TModel_Worker* Worker() { return worker_.get(); }
    // Frees the worker held before and takes worker (which may be none).
    void SetWorker(std::unique_ptr<TModel_Worker> worker);

protected:
    std::unique_ptr<TModel> NewInstance() const override;

private:
    std::unique_ptr<TModel_Worker> worker_;
};

// Discard of material (type 6); the quantity is in AmountDiscarded.
class TModel_DiscardVoucher : public TModel_Voucher {
public:
    using TModel_Voucher::GetProperties;

    TModel_DiscardVoucher();

    // From a return: AmountIn and AmountOut become 0 and AmountDiscarded the returned quantity (the
    // return's AmountIn). From a discard: also copies DiscardReason and AmountDiscarded.
    void Assign(const TObjectEx& source) override;
    // Appends "DiscardReason" and "VoucherAmountDiscarded".
    TValueList GetProperties() const override;

    // Kept as a voucher note, not in the voucher row.
    std::string DiscardReason;
    double AmountDiscarded = 0;

protected:
    std::unique_ptr<TModel> NewInstance() const override;
};

}  // namespace tulma
