#include "managers/u_mgr_Voucher.h"

#include <cstdio>
#include <optional>
#include <utility>

#include "foundation/u_Clock.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Piece.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_dmDatabase.h"

namespace tulma {

const std::array<std::string, kVoucherListingOrderCount>& VoucherListingOrderNames() {
    static const std::array<std::string, kVoucherListingOrderCount> kNames = {
        "Systémové ID dokladu", "Datum vystavení - od nejstaršího", "Datum vystavení - od nejnovějšího",
        "Číslo dokladu", "Číslo materiálu"};
    return kNames;
}

namespace {

const char* const kNumberUnavailable = "Nelze přidělit číslo dokladu";
const char* const kIntegrityError = "Chyba integrity dat!";

// The number range of a year and prefix: head = two year digits and the prefix, cut to eight characters and
// filled up with fill; a text that is not a whole number gives 0.
int64_t RangeBound(const std::string& head, char32_t fill) {
    return StrToInt64Default(Trim(PadRight(Utf8Left(head, 8), 8, fill)), 0);
}

std::string YearAndPrefix(int year, const std::string& prefix) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%.2d", year % 100);
    return digits + prefix;
}

// The largest vouc_no within low..high, 0 when there is none.
int64_t HighestNumberIn(int64_t low, int64_t high) {
    const TMemTable& vouchers = GetDatabase().mdVoucher();
    const int field = vouchers.FieldByName("vouc_no").Index();
    int64_t highest = 0;
    for (int row = 0, count = vouchers.RecordCount(); row < count; ++row) {
        if (vouchers.CellIsNull(row, field)) continue;
        const int64_t number = vouchers.CellInteger(row, field);
        if (number >= low && number <= high && number > highest) highest = number;
    }
    return highest;
}

std::unique_ptr<TModel_Voucher> NewVoucherOfType(TVoucherType type) {
    switch (type) {
        case vtEntry: return std::make_unique<TModel_EntryVoucher>();
        case vtShortTermLoan: return std::make_unique<TModel_ShortTermLoanVoucher>();
        case vtLongTermLoan: return std::make_unique<TModel_LongTermLoanVoucher>();
        case vtUsage: return std::make_unique<TModel_UsageVoucher>();
        case vtReturn: return std::make_unique<TModel_ReturnVoucher>();
        case vtDiscard: return std::make_unique<TModel_DiscardVoucher>();
        default: return nullptr;
    }
}

// The id in a nullable integer column, or none.
std::optional<int32_t> IdIn(const TMemTable& dataset, std::string_view field) {
    const TField& f = dataset.FieldByName(field);
    if (f.IsNull()) return std::nullopt;
    return f.AsInteger();
}

template <class TManager, class TResult = decltype(std::declval<TManager&>().GetById(0))>
TResult LookUp(const TMemTable& dataset, std::string_view field) {
    auto id = IdIn(dataset, field);
    if (!id) return nullptr;
    return TManager::Instance().GetById(*id);
}

// The worker of a voucher that has one (usage, loans, returns); nullptr for the others.
const TModel_Worker* WorkerOf(const TModel_Voucher& voucher) {
    if (auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(&voucher)) return dispense->Worker();
    if (auto* ret = dynamic_cast<const TModel_ReturnVoucher*>(&voucher)) return ret->Worker();
    return nullptr;
}

void SetDateOrClear(TField& field, TDateTime date) {
    if (date.IsZero()) field.Clear();
    else field.SetAsDateTime(date);
}

void WriteVoucherFields(const TModel_Voucher& voucher, TMemTable& row) {
    row.FieldByName("vouc_id").SetAsInteger(voucher.Id);
    row.FieldByName("tocr_id").SetAsInteger(voucher.ToolCrib()->Id);
    row.FieldByName("artc_id").SetAsInteger(voucher.Article()->Id);
    if (voucher.Piece() != nullptr) row.FieldByName("pice_id").SetAsInteger(voucher.Piece()->Id);
    row.FieldByName("vouc_no").SetAsInteger(voucher.Number);
    row.FieldByName("vouc_type").SetAsString(std::string(1, TDefineTables_Voucher::VoucherTypeToCode(voucher.VoucherType())));
    row.FieldByName("vcst_id").SetAsInteger(voucher.Subtype()->Id);
    row.FieldByName("vouc_in_am").SetAsFloat(voucher.AmountIn);
    row.FieldByName("vouc_out_am").SetAsFloat(voucher.AmountOut);
    auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(&voucher);
    row.FieldByName("vouc_ret_am").SetAsFloat(dispense != nullptr ? dispense->AmountReturned : 0.0);
    auto* discard = dynamic_cast<const TModel_DiscardVoucher*>(&voucher);
    row.FieldByName("vouc_disc_am").SetAsFloat(discard != nullptr ? discard->AmountDiscarded : 0.0);
    row.FieldByName("vouc_eff_dt").SetAsDateTime(voucher.EffectiveDate);
    row.FieldByName("vouc_eff_month").SetAsInteger(voucher.EffectiveMonth);
    row.FieldByName("vouc_eff_year").SetAsInteger(voucher.EffectiveYear);
    row.FieldByName("vouc_note").SetAsString(Utf8Left(voucher.Note, 200));
    row.FieldByName("user_id").SetAsInteger(voucher.UserId);
    if (auto* loan = dynamic_cast<const TModel_LoanVoucher*>(&voucher))
        SetDateOrClear(row.FieldByName("vouc_end_dt"), loan->LoanEnd);
    if (auto* shortTerm = dynamic_cast<const TModel_ShortTermLoanVoucher*>(&voucher))
        SetDateOrClear(row.FieldByName("vouc_exp_dt"), shortTerm->ShortTermLoanExpires);
    if (const TModel_Worker* worker = WorkerOf(voucher)) row.FieldByName("wrkr_id").SetAsInteger(worker->Id);
}

}  // namespace

// --- Identity and numbering ------------------------------------------------------------------------------

void TmgrVoucher::PrepareEffectiveDate(TModel_Voucher& voucher) {
    if (voucher.EffectiveDate.IsZero()) voucher.EffectiveDate = dmCommon().CurrentDateTime();
    const TCalendarDate date = voucher.EffectiveDate.Date();
    voucher.EffectiveYear = date.Year;
    voucher.EffectiveMonth = date.Month;
}

void TmgrVoucher::AssignVoucherId(TModel_Voucher& voucher) {
    voucher.Id = NextIntegerValue(GetDatabase().mdVoucher(), "vouc_id");
}

void TmgrVoucher::EnsureVoucherId(TModel_Voucher& voucher) {
    if (voucher.Id == -1) AssignVoucherId(voucher);
}

void TmgrVoucher::AssignVoucherNumber(TModel_Voucher& voucher) {
    if (voucher.Subtype() == nullptr) throw EVELDException(kNumberUnavailable);
    const std::string head = YearAndPrefix(voucher.EffectiveYear, voucher.Subtype()->Prefix);
    const int64_t low = RangeBound(head, U'0');
    const int64_t high = RangeBound(head, U'9');
    const int64_t highest = HighestNumberIn(low, high);
    if (highest >= high) throw EVELDException(kNumberUnavailable);
    // Number 0 means "not numbered", so a range starting at 0 (year ..00, prefix of zeros) starts at 1.
    const int64_t next = highest != 0 ? highest + 1 : (low != 0 ? low : 1);
    voucher.Number = static_cast<int32_t>(next);
}

void TmgrVoucher::EnsureVoucherNumber(TModel_Voucher& voucher) {
    if (voucher.Number <= 0) AssignVoucherNumber(voucher);
}

// --- Rows and objects ------------------------------------------------------------------------------------

std::unique_ptr<TModel_Voucher> TmgrVoucher::VoucherFromRow(const TMemTable& dataset) {
    if (dataset.IsEmpty()) return nullptr;
    const TVoucherType type = TDefineTables_Voucher::VoucherCodeToType(dataset.FieldByName("vouc_type").AsString());
    std::unique_ptr<TModel_Voucher> voucher = NewVoucherOfType(type);
    if (!voucher) return nullptr;

    voucher->Note = dataset.FieldByName("vouc_note").AsString();
    voucher->EffectiveDate = dataset.FieldByName("vouc_eff_dt").AsDateTime();
    voucher->AmountIn = dataset.FieldByName("vouc_in_am").AsFloat();
    voucher->AmountOut = dataset.FieldByName("vouc_out_am").AsFloat();
    voucher->Valid = dataset.FieldByName("vouc_valid").AsBoolean();
    voucher->Id = dataset.FieldByName("vouc_id").AsInteger();
    voucher->UserId = dataset.FieldByName("user_id").AsInteger();
    voucher->EffectiveMonth = dataset.FieldByName("vouc_eff_month").AsInteger();
    voucher->EffectiveYear = dataset.FieldByName("vouc_eff_year").AsInteger();
    voucher->Number = dataset.FieldByName("vouc_no").AsInteger();

    voucher->SetArticle(LookUp<TmgrArticle>(dataset, "artc_id"));
    voucher->SetPiece(LookUp<TmgrPiece>(dataset, "pice_id"));
    voucher->SetSubtype(LookUp<TmgrVoucherSubtype>(dataset, "vcst_id"));
    voucher->SetToolCrib(LookUp<TmgrToolCrib>(dataset, "tocr_id"));

    if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(voucher.get())) {
        dispense->AmountReturned = dataset.FieldByName("vouc_ret_am").AsFloat();
        dispense->SetWorker(LookUp<TmgrWorker>(dataset, "wrkr_id"));
    }
    if (auto* loan = dynamic_cast<TModel_LoanVoucher*>(voucher.get()))
        loan->LoanEnd = dataset.FieldByName("vouc_end_dt").AsDateTime();
    if (auto* shortTerm = dynamic_cast<TModel_ShortTermLoanVoucher*>(voucher.get()))
        shortTerm->ShortTermLoanExpires = dataset.FieldByName("vouc_exp_dt").AsDateTime();
    if (auto* ret = dynamic_cast<TModel_ReturnVoucher*>(voucher.get()))
        ret->SetWorker(LookUp<TmgrWorker>(dataset, "wrkr_id"));
    if (auto* discard = dynamic_cast<TModel_DiscardVoucher*>(voucher.get())) {
        discard->AmountDiscarded = dataset.FieldByName("vouc_disc_am").AsFloat();
        discard->DiscardReason = GetVoucherNote(discard->Id, std::string_view(&kDiscardReasonNoteKind, 1));
    }
    return voucher;
}

std::unique_ptr<TModel_Voucher> TmgrVoucher::GetVoucherByNumber(int32_t number) {
    TFilter_Voucher filter;
    filter.SetNumberCriterion(IntegerExpression(TExpressionOperator::Equal(), number));
    std::unique_ptr<TMemTable> listing = GetVoucherListing(filter, vloSystemId);
    return VoucherFromRow(*listing);
}

bool TmgrVoucher::LocateVoucherNumber(TMemTable* dataset, int32_t number) {
    if (dataset == nullptr || dataset->IsEmpty()) return false;
    return dataset->Locate("vouc_no", TLocateValue{int64_t{number}});
}

void TmgrVoucher::InsertVoucherRow(const TModel_Voucher& voucher) {
    if (voucher.ToolCrib() == nullptr || voucher.Article() == nullptr || voucher.Subtype() == nullptr)
        throw EVELDException(kIntegrityError);
    TdmDatabase& db = GetDatabase();
    TMemTable& vouchers = db.mdVoucher();
    AppendRow(vouchers, [&](TMemTable& row) { WriteVoucherFields(voucher, row); });

    // The same keys the data store builds these indexes with when it loads the table.
    const int recNo = vouchers.RecNo();
    db.VoucherArticleIndex().Add(std::to_string(voucher.Article()->Id), recNo);
    const TModel_Worker* worker = WorkerOf(voucher);
    if (worker != nullptr && worker->Id != -1) db.VoucherWorkerIndex().Add(std::to_string(worker->Id), recNo);

    if (auto* discard = dynamic_cast<const TModel_DiscardVoucher*>(&voucher))
        SetVoucherNote(voucher.Id, std::string_view(&kDiscardReasonNoteKind, 1), discard->DiscardReason);
}

// --- Notes and relations ---------------------------------------------------------------------------------

namespace {

bool LocateNote(TMemTable& notes, int32_t voucherId, std::string_view kind) {
    if (notes.IsEmpty()) return false;
    return notes.Locate("vouc_id;vcnt_type", {TLocateValue{int64_t{voucherId}}, TLocateValue{std::string(kind)}});
}

}  // namespace

std::string TmgrVoucher::GetVoucherNote(int32_t voucherId, std::string_view kind) {
    TMemTable& notes = GetDatabase().mdVoucherNote();
    if (!LocateNote(notes, voucherId, kind)) return {};
    return notes.FieldByName("vcnt_text").AsString();
}

void TmgrVoucher::SetVoucherNote(int32_t voucherId, std::string_view kind, std::string_view text) {
    TMemTable& notes = GetDatabase().mdVoucherNote();
    const bool blank = Trim(text).empty();
    if (!LocateNote(notes, voucherId, kind)) {
        if (blank) return;
        AppendRow(notes, [&](TMemTable& row) {
            row.FieldByName("vouc_id").SetAsInteger(voucherId);
            row.FieldByName("vcnt_type").SetAsString(kind);
            row.FieldByName("vcnt_text").SetAsString(text);
        });
    } else if (blank) {
        notes.Delete();
    } else {
        EditCurrentRow(notes, [&](TMemTable& row) { row.FieldByName("vcnt_text").SetAsString(text); });
    }
}

void TmgrVoucher::AddVoucherRelation(const TModel_Voucher& returnVoucher, const TModel_Voucher& issueVoucher) {
    TMemTable& relations = GetDatabase().mdVouchersRltd();
    const int32_t id = NextIntegerValue(relations, "vcrl_id");
    AppendRow(relations, [&](TMemTable& row) {
        row.FieldByName("vcrl_id").SetAsInteger(id);
        row.FieldByName("vouc_id_rltd").SetAsInteger(returnVoucher.Id);
        row.FieldByName("vouc_id_rlts").SetAsInteger(issueVoucher.Id);
        row.FieldByName("modl_id").SetAsInteger(kReturnToIssueRelation);
    });
}

}  // namespace tulma
