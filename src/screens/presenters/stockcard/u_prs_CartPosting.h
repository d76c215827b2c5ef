// TprsCartPosting, what the four cart posting dialogs decide (usage, short-term and long-term loan, discard;
// one view, TfrmCartPostingForm): the cart shown, the subtype, worker, due date, reason and note, each
// dialog's enabling rule, and the template voucher handed to the posting.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/u_DateTime.h"
#include "model/u_model_Cart.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Voucher.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "screens/presenters/vouchers/u_prs_VoucherSubtypeList.h"
#include "screens/presenters/stockcard/u_prs_WorkerEntry.h"
#include "store/u_MemTable.h"

namespace tulma {

class TprsCartPosting {
public:
    // type is vtUsage, vtShortTermLoan, vtLongTermLoan or vtDiscard. Raises EVELDException "Nebyl nalezen
    // objekt košíku!" without a cart, "Nebyl nalezen objekt výdejny!" when the cart's crib does not exist,
    // "Není definován typ dokladu!" when the type has no subtype.
    TprsCartPosting(TVoucherType type, const TModel_Cart* cart);

    TVoucherType VoucherType() const { return type_; }
    std::string Caption() const;
    std::string GroupCaption() const;
    // Which fields the dialog has.
    bool HasWorker() const { return type_ != vtDiscard; }
    bool HasDueDate() const { return type_ == vtShortTermLoan; }
    bool HasReason() const { return type_ == vtDiscard; }
    bool HasNote() const { return type_ != vtDiscard; }

    std::string ToolCribText() const;
    int32_t CartId() const { return cartId_; }
    // The cart's item listing (owned here).
    TMemTable& Items() { return *items_; }

    TprsVoucherSubtypeList& Subtypes() { return subtypes_; }
    TprsWorkerEntry& Worker() { return worker_; }
    // The due date; the zero date = empty.
    TDateTime DueDate() const { return dueDate_; }
    void SetDueDate(TDateTime date) { dueDate_ = date; }
    // The due date as typed ("d.M.yyyy"): a date sets it; a blank text or one that is no date leaves it
    // empty, the second one coloured light red.
    void SetDueDateText(std::string_view text);
    TEntryColour DueDateColour() const { return dueDateColour_; }
    // The due date in its display form, for the field after a date was picked from the calendar.
    std::string DueDateText() const;
    void SetReason(std::string_view text);
    const std::string& Reason() const { return reason_; }
    void SetNote(std::string_view text);
    const std::string& Note() const { return note_; }

    // The red line under the worker: how many short-term loans past their due day the chosen worker holds
    // ("Pracovník má N výpůjček po termínu"), or an empty text. A warning only: nothing is refused.
    std::string WorkerOverdueWarning() const;

    // Usage, long-term loan: a worker is set; short-term loan: also a due date; discard: a reason.
    bool CanConfirm() const;

    // After the cart review opened from the dialog: true when the cart still exists for the same crib and
    // user (its items are read again); otherwise the warning "Vyprázdnili jste košík, operace byla
    // stornována!" and false (the dialog closes as cancelled).
    bool AfterCartDetail();

    // The template voucher of the dialog's class (the caller owns it), or none when the user declined the
    // discard question (the dialog stays open with its entries). Call only while CanConfirm holds.
    std::unique_ptr<TModel_Voucher> Confirm();

    // The posting itself, run by Post with the confirmed template (empty: the dialog only hands the
    // template back).
    std::function<void(TModel_Voucher&)> Posting;
    // Runs Posting with voucher: true when it succeeded (or there is none). A repeatable store failure
    // (another desk's change, a lost connection) shows its message alone and answers false: the dialog stays
    // open with its entries for the clerk to check and confirm again, its cart's items read again after the
    // message (Items is then a new table). Any other failure is raised.
    bool Post(TModel_Voucher& voucher);

private:
    TVoucherType type_;
    int32_t cartId_ = -1;
    int32_t toolCribId_ = -1;
    int32_t userId_ = -1;
    std::unique_ptr<TModel_ToolCrib> toolCrib_;
    std::unique_ptr<TMemTable> items_;
    TprsVoucherSubtypeList subtypes_;
    TprsWorkerEntry worker_;
    TDateTime dueDate_;
    TEntryColour dueDateColour_ = TEntryColour::Normal;
    std::string reason_;
    std::string note_;
};

}  // namespace tulma
