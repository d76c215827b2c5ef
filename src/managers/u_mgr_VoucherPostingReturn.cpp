// The return of issued or lent material, optionally discarded at once: TmgrVoucher::PostReturn and its steps.

#include <algorithm>
#include <cmath>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_Voucher.h"
#include "managers/u_mgr_VoucherPostingSteps.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// The issued and returned quantities of an issue voucher. The stored row decides when it exists, so an issue
// object read before other returns cannot let more come back than went out.
struct TIssueBalance {
    double Out = 0;
    double Returned = 0;
};

TIssueBalance BalanceOf(const TModel_DispenseVoucher& issue) {
    const TMemTable& vouchers = GetDatabase().mdVoucher();
    const int recNo = FindRecord(vouchers, "vouc_id", issue.Id);
    if (recNo == 0) return {issue.AmountOut, issue.AmountReturned};
    auto amount = [&](const char* field) {
        const int index = vouchers.FieldByName(field).Index();
        return vouchers.CellIsNull(recNo - 1, index) ? 0.0 : vouchers.CellFloat(recNo - 1, index);
    };
    return {amount("vouc_out_am"), amount("vouc_ret_am")};
}

std::unique_ptr<TModel_DiscardVoucher> NewDiscardVoucher(TmgrVoucher& vouchers, const TModel_ReturnVoucher& returned,
                                                         const std::string& reason, int32_t subtypeId) {
    auto discard = CreateCopy<TModel_DiscardVoucher>(&returned);
    discard->Id = -1;
    discard->Number = 0;
    discard->SetSubtype(TmgrVoucherSubtype::Instance().GetById(subtypeId));
    discard->DiscardReason = reason;
    vouchers.PrepareEffectiveDate(*discard);
    return discard;
}

// The stock effects of a return of q: consumed material comes back into the crib; lent material comes back
// into the crib, or, discarded at once, leaves the crib's total.
void ApplyReturn(const TModel_DispenseVoucher& issue, const TModel_ReturnVoucher& returned, bool discarded) {
    const int32_t crib = returned.ToolCrib()->Id;
    const int32_t article = returned.Article()->Id;
    const int32_t piece = returned.PieceId();
    const double q = returned.AmountIn;
    TmgrArticleRecord& cards = TmgrArticleRecord::Instance();
    if (issue.VoucherType() != vtUsage && discarded) {
        cards.AdjustAmounts(crib, article, -q, 0, 0);
        if (piece != -1) TmgrPiece::Instance().SetState(piece, TPieceState::Discarded);
        return;
    }
    if (issue.VoucherType() == vtUsage) cards.AdjustAmounts(crib, article, q, q, 0);
    else cards.AdjustAmounts(crib, article, 0, q, 0);
    RequirePlaceOfCrib(returned.StoragePlaceId, crib);
    TmgrStorage::Instance().AddToStorage(crib, article, piece, returned.StoragePlaceId, q);
    if (piece != -1) TmgrPiece::Instance().SetState(piece, TPieceState::Available);
}

}  // namespace

void TmgrVoucher::CheckReturn(const TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                              const TModel_DiscardVoucher* discardVoucher) {
    // Written so that an amount that is not a number fails; infinity fails the next check.
    if (!(returnVoucher.AmountIn > 0)) throw EVELDException("Nelze vrátit záporné nebo nulové množství!");
    // An ordering comparison: only binary rounding of the stored sums is forgiven (0.3 out, 0.1 back, then
    // 0.2 back), never a part of the amount tolerance.
    const TIssueBalance balance = BalanceOf(issueVoucher);
    const double out = balance.Out - balance.Returned;
    const double rounding = 1e-9 * std::max(1.0, std::fabs(out));
    if (!(returnVoucher.AmountIn <= out + rounding)) throw EVELDException("Nelze vrátit více, než bylo půjčeno!");
    // A piece comes back whole; a part of it would give the piece a storage row of less than one piece.
    if (issueVoucher.Piece() != nullptr && !SameAmount(returnVoucher.AmountIn, 1))
        throw EVELDException("Neočekávaná hodnota");
    if (discardVoucher != nullptr && IsBlank(discardVoucher->DiscardReason))
        throw EVELDException("Důvod likvidace musí být uveden!");
    if (discardVoucher != nullptr && !SameAmount(discardVoucher->AmountDiscarded, returnVoucher.AmountIn))
        throw EVELDException("Likvidované množství se nesmí lišit od vráceného!");
    // Material that stays in the crib needs the place it is put on.
    if (discardVoucher == nullptr && returnVoucher.StoragePlaceId == -1)
        throw EVELDException("Není uvedeno místo, na které se má materiál uložit!");
}

// The issue is complete when its stored returned amount reaches its stored issued amount; for an issue object
// read just before the return these are the object's own amounts.
void TmgrVoucher::RegisterReturnOnIssue(const TModel_DispenseVoucher& issueVoucher,
                                        const TModel_ReturnVoucher& returnVoucher) {
    TMemTable& vouchers = GetDatabase().mdVoucher();
    if (!MoveToRecord(vouchers, FindRecord(vouchers, "vouc_id", issueVoucher.Id))) return;
    const double q = returnVoucher.AmountIn;
    EditCurrentRow(vouchers, [&](TMemTable& row) {
        const TRowCodec<TModel_Voucher>& codec = VoucherCodec();
        TField& returned = codec.Field(row, &TModel_DispenseVoucher::AmountReturned);
        const double before = returned.AsFloat();
        returned.SetAsFloat(before + q);
        if (SameAmount(codec.Field(row, &TModel_Voucher::AmountOut).AsFloat(), before + q))
            codec.Field(row, &TModel_LoanVoucher::LoanEnd).SetAsDateTime(returnVoucher.EffectiveDate);
    });
}

void TmgrVoucher::PostReturn(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issueVoucher,
                             const std::string& discardReason, int32_t discardSubtypeId, bool discard) {
    // Prepare and check; nothing has changed yet.
    if (issueVoucher.ToolCrib() == nullptr || issueVoucher.Article() == nullptr)
        throw EVELDException("Chyba integrity dat!");
    PrepareEffectiveDate(returnVoucher);
    returnVoucher.UserId = PostingUserId();
    returnVoucher.SetToolCrib(CopyOwned(issueVoucher.ToolCrib()));
    returnVoucher.SetArticle(CopyOwned(issueVoucher.Article()));
    if (issueVoucher.Piece() != nullptr) returnVoucher.SetPiece(CopyOwned(issueVoucher.Piece()));
    returnVoucher.SetWorker(CopyOwned(issueVoucher.Worker()));
    std::unique_ptr<TModel_DiscardVoucher> discardVoucher =
        discard ? NewDiscardVoucher(*this, returnVoucher, discardReason, discardSubtypeId) : nullptr;
    CheckReturn(returnVoucher, issueVoucher, discardVoucher.get());
    EnsureVoucherId(returnVoucher);
    EnsureVoucherNumber(returnVoucher);

    // Then the vouchers, the stock, the issue's returned amount and the relation, in one change.
    ChangeAndCommit([&] {
        InsertVoucherRow(returnVoucher);
        if (discardVoucher) {
            EnsureVoucherId(*discardVoucher);
            EnsureVoucherNumber(*discardVoucher);
            InsertVoucherRow(*discardVoucher);
        }
        ApplyReturn(issueVoucher, returnVoucher, discardVoucher != nullptr);
        RegisterReturnOnIssue(issueVoucher, returnVoucher);
        AddVoucherRelation(returnVoucher, issueVoucher);
    });
    LogPostedVoucher(returnVoucher.Number);
    if (discardVoucher) LogPostedVoucher(discardVoucher->Number);
}

}  // namespace tulma
