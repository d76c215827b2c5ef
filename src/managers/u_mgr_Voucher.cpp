/*
 * Numbers vouchers, builds voucher objects from table rows, appends new ones, and keeps their
 * notes and return-to-issue relations. Reading picks the class from the type letter, lets the
 * codec fill the fields, then replaces the related objects, known by id only, with looked-up ones.
 * State lives in the shared data store, so each helper sees the rows earlier steps appended. A new
 * voucher goes through effective date, id and number before its row is inserted, because the
 * number is built from the year and the note and index entries need the finished row.
 */
#include "managers/u_mgr_Voucher.h"

#include <algorithm>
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
#include "model/u_model_TableCodecs.h"
#include "store/u_dmDatabase.h"

namespace tulma {

const std::array<std::string, kVoucherListingOrderCount>& VoucherListingOrderNames() {
    // Entries are matched to TVoucherListingOrder by position alone, for example index 3 is
    // vloNumber, so a new or moved order must change both. The array is static, which keeps the
    // returned reference valid.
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
    // Filling the same head with 0 and with 9 gives both ends of a range: "245" becomes 24500000
    // and 24599999. A head that already has eight characters gives equal bounds, a range of one
    // number.
    return StrToInt64Default(Trim(PadRight(Utf8Left(head, 8), 8, fill)), 0);
}

std::string YearAndPrefix(int year, const std::string& prefix) {
    char digits[16];
    // At least two digits are printed, so 2007 gives "07" and not "7". As a number the leading
    // zero then disappears: "07" with prefix "5" starts at 7500000.
    std::snprintf(digits, sizeof digits, "%.2d", year % 100);
    return digits + prefix;
}

// The largest vouc_no within low..high, 0 when there is none.
int64_t HighestNumberIn(int64_t low, int64_t high) { return GetDatabase().HighestVoucherNumberIn(low, high); }

std::unique_ptr<TModel_Voucher> NewVoucherOfType(TVoucherType type) {
    switch (type) {
        case vtEntry: return std::make_unique<TModel_EntryVoucher>();
        case vtShortTermLoan: return std::make_unique<TModel_ShortTermLoanVoucher>();
        case vtLongTermLoan: return std::make_unique<TModel_LongTermLoanVoucher>();
        case vtUsage: return std::make_unique<TModel_UsageVoucher>();
        case vtReturn: return std::make_unique<TModel_ReturnVoucher>();
        case vtDiscard: return std::make_unique<TModel_DiscardVoucher>();
        // Unknown types end here, and VoucherAt passes the nullptr on as "no voucher".
        default: return nullptr;
    }
}

// The worker of a voucher that has one (usage, loans, returns); nullptr for the others.
const TModel_Worker* WorkerOf(const TModel_Voucher& voucher) {
    if (auto* dispense = dynamic_cast<const TModel_DispenseVoucher*>(&voucher)) return dispense->Worker();
    if (auto* ret = dynamic_cast<const TModel_ReturnVoucher*>(&voucher)) return ret->Worker();
    return nullptr;
}

// The stored entity of a related object read as an id, or none.
template <class TManager, class TRelated>
auto StoredOf(const TRelated* related) -> decltype(TManager::Instance().GetById(0)) {
    if (related == nullptr) return nullptr;
    return TManager::Instance().GetById(related->Id);
}

}  // namespace

// --- Identity and numbering ------------------------------------------------------------------------------

void TmgrVoucher::PrepareEffectiveDate(TModel_Voucher& voucher) {
    if (voucher.EffectiveDate.IsZero()) voucher.EffectiveDate = dmCommon().CurrentDateTime();
    const TCalendarDate date = voucher.EffectiveDate.Date();
    // AssignVoucherNumber builds its range from this year, so a date changed after numbering would
    // leave the voucher with a number from another year's range.
    voucher.EffectiveYear = date.Year;
    voucher.EffectiveMonth = date.Month;
}

int TmgrVoucher::NewestVoucherYear() {
    const TMemTable& table = GetDatabase().mdVoucher();
    const int field = table.FieldByName("vouc_eff_year").Index();
    int64_t newest = 0;
    // Cells are read by row index, which leaves the current row of the shared table where it is.
    // Rows without a year are skipped.
    for (int row = 0, count = table.RecordCount(); row < count; ++row)
        if (!table.CellIsNull(row, field)) newest = std::max(newest, table.CellInteger(row, field));
    return static_cast<int>(newest);
}

bool TmgrVoucher::HasVoucherOfYear(int year) {
    const TMemTable& table = GetDatabase().mdVoucher();
    const int field = table.FieldByName("vouc_eff_year").Index();
    for (int row = 0, count = table.RecordCount(); row < count; ++row)
        if (!table.CellIsNull(row, field) && table.CellInteger(row, field) == year) return true;
    return false;
}

void TmgrVoucher::AssignVoucherId(TModel_Voucher& voucher) {
    // The id is only set on the object and nothing is reserved in the table. Two vouchers given
    // ids before either is inserted would get the same one.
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
    // The highest number counts whichever subtype issued it, so subtypes with the same prefix
    // share one sequence. Gaps below the highest number are not filled.
    const int64_t highest = HighestNumberIn(low, high);
    // This also catches a prefix that is not digits: both bounds are then 0, the highest number
    // found is 0, and 0 >= 0 raises.
    if (highest >= high) throw EVELDException(kNumberUnavailable);
    // Number 0 means "not numbered", so a range starting at 0 (year ..00, prefix of zeros) starts at 1.
    const int64_t next = highest != 0 ? highest + 1 : (low != 0 ? low : 1);
    // With year 2024 and prefix "5", an empty range gives 24500000 and a highest number of
    // 24500017 gives 24500018. Bounds have at most eight digits, so the value fits 32 bits.
    voucher.Number = static_cast<int32_t>(next);
}

void TmgrVoucher::EnsureVoucherNumber(TModel_Voucher& voucher) {
    if (voucher.Number <= 0) AssignVoucherNumber(voucher);
}

// --- Rows and objects ------------------------------------------------------------------------------------

std::unique_ptr<TModel_Voucher> TmgrVoucher::VoucherFromRow(const TMemTable& dataset) {
    if (dataset.IsEmpty()) return nullptr;
    return VoucherAt(dataset, dataset.RecNo());
}

std::unique_ptr<TModel_Voucher> TmgrVoucher::GetById(int32_t id) {
    // Record numbers count from 1, which leaves 0 free to mean that no row has the id.
    const int recNo = StoredRecordOf(TTableId::Voucher, id);
    return recNo == 0 ? nullptr : VoucherAt(GetDatabase().mdVoucher(), recNo);
}

std::unique_ptr<TModel_Voucher> TmgrVoucher::VoucherAt(const TMemTable& dataset, int recNo) {
    // The type letter is read first because the object's class must be known before the codec can
    // fill it. The column is resolved for each dataset, and cell rows count from 0 while recNo
    // counts from 1.
    const int type = VoucherCodec().Column(dataset, &TModel_Voucher::VoucherType);
    std::unique_ptr<TModel_Voucher> voucher =
        NewVoucherOfType(TDefineTables_Voucher::VoucherCodeToType(std::string(dataset.CellText(recNo - 1, type))));
    if (!voucher) return nullptr;
    VoucherCodec().Read(dataset, recNo, *voucher);
    // This must follow the codec's Read, which supplies the ids. Each look-up finishes before its
    // setter replaces the object the id came from.
    voucher->SetArticle(StoredOf<TmgrArticle>(voucher->Article()));
    voucher->SetPiece(StoredOf<TmgrPiece>(voucher->Piece()));
    voucher->SetSubtype(StoredOf<TmgrVoucherSubtype>(voucher->Subtype()));
    voucher->SetToolCrib(StoredOf<TmgrToolCrib>(voucher->ToolCrib()));
    if (auto* dispense = dynamic_cast<TModel_DispenseVoucher*>(voucher.get()))
        dispense->SetWorker(StoredOf<TmgrWorker>(dispense->Worker()));
    if (auto* ret = dynamic_cast<TModel_ReturnVoucher*>(voucher.get())) ret->SetWorker(StoredOf<TmgrWorker>(ret->Worker()));
    // The reason is stored as a note and not in the voucher row. The kind is a single character
    // without a terminator, hence the explicit length of 1.
    if (auto* discard = dynamic_cast<TModel_DiscardVoucher*>(voucher.get()))
        discard->DiscardReason = GetVoucherNote(discard->Id, std::string_view(&kDiscardReasonNoteKind, 1));
    return voucher;
}

std::unique_ptr<TModel_Voucher> TmgrVoucher::GetVoucherByNumber(int32_t number) {
    // The listing leaves out vouchers whose article, or named piece, is not found, so such a
    // voucher gives none here although GetById can still read its row.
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
    // The record number returned here is what both indexes store, so the row has to be appended
    // before they are updated.
    const int recNo = AppendStored(VoucherCodec(), voucher);

    // The same keys the data store builds these indexes with when it loads the table.
    db.VoucherArticleIndex().Add(std::to_string(voucher.Article()->Id), recNo);
    const TModel_Worker* worker = WorkerOf(voucher);
    // An id of -1 marks a worker that is not set, and such a voucher gets no worker index entry.
    if (worker != nullptr && worker->Id != -1) db.VoucherWorkerIndex().Add(std::to_string(worker->Id), recNo);

    // The note is keyed by the voucher's id, which must be final by now. A blank reason leaves no
    // note row.
    if (auto* discard = dynamic_cast<const TModel_DiscardVoucher*>(&voucher))
        SetVoucherNote(voucher.Id, std::string_view(&kDiscardReasonNoteKind, 1), discard->DiscardReason);
}

// --- Notes and relations ---------------------------------------------------------------------------------

namespace {

// A row of mdVoucherNote: a note of one kind on a voucher.
struct TVoucherNoteRow {
    int32_t VoucherId = -1;
    std::string Kind;
    std::string Text;
};

const TRowCodec<TVoucherNoteRow>& VoucherNoteCodec() {
    using C = TRowCodec<TVoucherNoteRow>;
    // Built once, on the first call. Each column is tied to the member that holds it, for reading
    // and writing alike.
    static const C codec(TTableId::VoucherNote, {
        C::Integer("vouc_id", &TVoucherNoteRow::VoucherId),
        C::Text("vcnt_type", &TVoucherNoteRow::Kind),
        C::Text("vcnt_text", &TVoucherNoteRow::Text),
    });
    return codec;
}

// A row of mdVouchersRltd: a voucher related to another by the relation model.
struct TVoucherRelationRow {
    int32_t Id = -1;
    int32_t RelatedId = -1;   // the return
    int32_t RelatesId = -1;   // the issue it returns
    int32_t ModelId = 0;
};

const TRowCodec<TVoucherRelationRow>& VoucherRelationCodec() {
    using C = TRowCodec<TVoucherRelationRow>;
    static const C codec(TTableId::VouchersRltd, {
        C::Integer("vcrl_id", &TVoucherRelationRow::Id),
        C::Integer("vouc_id_rltd", &TVoucherRelationRow::RelatedId),
        C::Integer("vouc_id_rlts", &TVoucherRelationRow::RelatesId),
        C::Integer("modl_id", &TVoucherRelationRow::ModelId),
    });
    return codec;
}

// On success the found note is the table's current row, and the callers read, edit or delete
// exactly that row. No other move of the table may come between.
bool LocateNote(TMemTable& notes, int32_t voucherId, std::string_view kind) {
    if (notes.IsEmpty()) return false;
    return notes.Locate("vouc_id;vcnt_type", {TLocateValue{int64_t{voucherId}}, TLocateValue{std::string(kind)}});
}

}  // namespace

std::string TmgrVoucher::GetVoucherNote(int32_t voucherId, std::string_view kind) {
    TMemTable& notes = GetDatabase().mdVoucherNote();
    // A missing note and an empty one look the same to the caller.
    if (!LocateNote(notes, voucherId, kind)) return {};
    return ReadCurrent(VoucherNoteCodec(), notes)->Text;
}

void TmgrVoucher::SetVoucherNote(int32_t voucherId, std::string_view kind, std::string_view text) {
    TMemTable& notes = GetDatabase().mdVoucherNote();
    // Trimming only decides whether the text is blank; the text itself is stored with its
    // surrounding spaces.
    const bool blank = Trim(text).empty();
    if (!LocateNote(notes, voucherId, kind)) {
        if (blank) return;
        const TVoucherNoteRow note{voucherId, std::string(kind), std::string(text)};
        AppendRow(notes, [&](TMemTable& row) { VoucherNoteCodec().Write(note, row); });
    } else if (blank) {
        notes.Delete();
    } else {
        // The stored row is kept beside the changed copy so that WriteChanged can compare them.
        // Voucher id and kind are equal in both, so only the text can differ.
        const std::unique_ptr<TVoucherNoteRow> stored = ReadCurrent(VoucherNoteCodec(), notes);
        TVoucherNoteRow changed = *stored;
        changed.Text = std::string(text);
        EditCurrentRow(notes, [&](TMemTable& row) { VoucherNoteCodec().WriteChanged(changed, *stored, row); });
    }
}

void TmgrVoucher::AddVoucherRelation(const TModel_Voucher& returnVoucher, const TModel_Voucher& issueVoucher) {
    TMemTable& relations = GetDatabase().mdVouchersRltd();
    const int32_t id = NextIntegerValue(relations, "vcrl_id");
    // Members are filled in declaration order. The return comes before the issue, and swapping
    // these two ids would still compile but reverse the relation. Both vouchers need their final
    // ids by now.
    const TVoucherRelationRow relation{id, returnVoucher.Id, issueVoucher.Id, kReturnToIssueRelation};
    AppendRow(relations, [&](TMemTable& row) { VoucherRelationCodec().Write(relation, row); });
}

}  // namespace tulma
