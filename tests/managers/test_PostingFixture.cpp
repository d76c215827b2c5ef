/*
 * Drives the cart and voucher managers as the screens would and reads the outcome straight from
 * the in-memory tables. A typical test receives stock, puts items into the clerk's cart with
 * AddToCart, then posts the cart: CartTemplate builds a voucher of the concrete class and PostCart
 * picks the manager call by its type. Return starts from a stored issue voucher, which
 * IssueVoucher rebuilds from its table row. The readers address cells by row number, and Snapshot
 * turns the whole store into text that SameTables compares line by line, so a test can show that a
 * refused or failed posting changed nothing.
 */
#include "test_PostingFixture.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <type_traits>

#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Login.h"
#include "managers/u_mgr_RowLookup.h"
#include "managers/u_mgr_ToolCrib.h"
#include "managers/u_mgr_VoucherSubtype.h"
#include "managers/u_mgr_Worker.h"
#include "store/u_TableSchema.h"

namespace tulma::testsupport {

namespace {

// The worker is looked up only for classes derived from TModel_DispenseVoucher. The test is made
// at compile time, because SetWorker need not exist on the other voucher classes, and for those
// the worker argument is ignored.
template <class TVoucher>
std::unique_ptr<TVoucher> TemplateOf(int subtype, int32_t worker) {
    auto voucher = std::make_unique<TVoucher>();
    voucher->SetSubtype(TmgrVoucherSubtype::Instance().GetById(subtype));
    if constexpr (std::is_base_of_v<TModel_DispenseVoucher, TVoucher>)
        voucher->SetWorker(TmgrWorker::Instance().GetById(worker));
    return voucher;
}

// A cell as the tests compare it, in the precision the table files keep: they give an amount written empty back
// as 0, write numbers with 15 significant digits and keep dates without their time of day.
std::string CellText(const TMemTable& table, int row, int field) {
    // Null is settled before any cell is read by type. A null text or integer gives "∅", so it
    // stays distinct from an empty string or a 0, while a null amount compares equal to 0.
    if (table.CellIsNull(row, field)) return table.Fields(field).DataType() == TFieldType::Float ? "0" : "∅";
    switch (table.Fields(field).DataType()) {
        case TFieldType::Integer:
        case TFieldType::Smallint: return std::to_string(table.CellInteger(row, field));
        case TFieldType::Float: return FloatToText(table.CellFloat(row, field));
        // A date is a day count with the time as its fraction, so 45000.75 and 45000.2 both give
        // "45000".
        case TFieldType::Date: return std::to_string(static_cast<int64_t>(std::floor(table.CellFloat(row, field))));
        case TFieldType::String: return std::string(table.CellText(row, field));
    }
    return {};
}

}  // namespace

// The order matters: the records have to be written before they can be loaded, and the clerk can
// log in only once the user is there.
TPostingFixture::TPostingFixture() {
    WriteTwoCribsFourArticles();
    LoadAndLogInClerk();
}

void TPostingFixture::Receive(int32_t article, int32_t place, double amount, int32_t crib) {
    PostEntry(article, place, amount, crib);
}

// The amount is fixed at 1 because a piece is a single item. The new piece's id is read from the
// voucher that the posting hands back.
int32_t TPostingFixture::ReceivePiece(int32_t article, int32_t place, int32_t crib) {
    return PostEntry(article, place, 1, crib, std::make_unique<TModel_Piece>())->PieceId();
}

TModel_Cart& TPostingFixture::Cart(int32_t crib) { return ClerksCart(crib); }

std::unique_ptr<TModel_CartItem> TPostingFixture::AddToCart(int32_t article, int32_t place, double amount,
                                                            int32_t piece, int32_t crib) {
    // The item is built outside the try block, so an error here leaves the carts untouched and
    // needs no release.
    std::unique_ptr<TModel_CartItem> item = CartItemOf(article, place, amount, piece);
    TmgrCart& carts = TmgrCart::Instance();
    // Only a failed add can leave the cart without items, so the release sits on the error path.
    // The bare throw passes the original exception on, which lets a test check its type and
    // message.
    try {
        carts.AddItem(carts.GetCurrentCart(crib, kClerk), *item);
    } catch (...) {
        carts.ReleaseIfEmpty(crib, kClerk);  // as the stock card screen does after every attempt
        throw;
    }
    return item;
}

// The result is a base pointer, but the object behind it is the class that belongs to the type;
// the casts in PostCart and DiscardCart rely on this. A type that is not posted from a cart raises
// std::logic_error.
std::unique_ptr<TModel_Voucher> TPostingFixture::CartTemplate(TVoucherType type, int32_t worker) {
    switch (type) {
        case vtUsage: return TemplateOf<TModel_UsageVoucher>(vtUsage, worker);
        case vtShortTermLoan: {
            auto voucher = TemplateOf<TModel_ShortTermLoanVoucher>(vtShortTermLoan, worker);
            // Adding to the value adds days and keeps the time of day: 45000.5 becomes 45014.5.
            voucher->ShortTermLoanExpires = TDateTime(Now().Value() + 14);
            return voucher;
        }
        case vtLongTermLoan: return TemplateOf<TModel_LongTermLoanVoucher>(vtLongTermLoan, worker);
        case vtDiscard: {
            auto voucher = TemplateOf<TModel_DiscardVoucher>(vtDiscard, -1);
            voucher->DiscardReason = "Poškozeno";
            return voucher;
        }
        default: throw std::logic_error("no cart posting of type " + std::to_string(type));
    }
}

// The casts are unchecked, so the voucher's class must match what VoucherType() answers, as it
// does for the results of CartTemplate. Of the cart only the Id is passed on; changes made to the
// cart object alone have no effect on the posting.
void TPostingFixture::PostCart(TModel_Voucher& voucher, const TModel_Cart& cart) {
    TmgrVoucher& vouchers = TmgrVoucher::Instance();
    switch (voucher.VoucherType()) {
        case vtUsage: vouchers.PostUsage(static_cast<TModel_UsageVoucher&>(voucher), cart.Id); return;
        case vtShortTermLoan:
            vouchers.PostShortTermLoan(static_cast<TModel_ShortTermLoanVoucher&>(voucher), cart.Id);
            return;
        case vtLongTermLoan:
            vouchers.PostLongTermLoan(static_cast<TModel_LongTermLoanVoucher&>(voucher), cart.Id);
            return;
        case vtDiscard: vouchers.PostDiscard(static_cast<TModel_DiscardVoucher&>(voucher), cart.Id); return;
        default: throw std::logic_error("no cart posting of type " + std::to_string(voucher.VoucherType()));
    }
}

// The template is a temporary that lives until PostCart returns. A test that wants to inspect the
// voucher afterwards reads it from the table, for example through LastVoucherId and VoucherField.
void TPostingFixture::IssueCart(int32_t worker) { PostCart(*CartTemplate(vtUsage, worker), Cart()); }

void TPostingFixture::LendShortCart(int32_t worker) { PostCart(*CartTemplate(vtShortTermLoan, worker), Cart()); }

void TPostingFixture::LendLongCart(int32_t worker) { PostCart(*CartTemplate(vtLongTermLoan, worker), Cart()); }

// The given reason replaces the preset one unchanged, even when it is empty or blank, so tests can
// try such reasons on the manager.
void TPostingFixture::DiscardCart(const std::string& reason) {
    auto voucher = CartTemplate(vtDiscard);
    static_cast<TModel_DiscardVoucher&>(*voucher).DiscardReason = reason;
    PostCart(*voucher, Cart());
}

// The issue voucher is read anew from the table on each call, so a second partial return sees the
// amounts left by the first. An unknown id raises std::logic_error, which MessageOf does not
// catch; a mistake in the test is thus not taken for a refusal by the manager.
void TPostingFixture::Return(int32_t issueVoucherId, double amount, int32_t place, bool discard,
                             const std::string& reason) {
    std::unique_ptr<TModel_DispenseVoucher> issue = IssueVoucher(issueVoucherId);
    if (!issue) throw std::logic_error("no issue voucher " + std::to_string(issueVoucherId));
    TModel_ReturnVoucher voucher;
    voucher.SetSubtype(TmgrVoucherSubtype::Instance().GetById(vtReturn));
    voucher.AmountIn = amount;
    voucher.StoragePlaceId = place;
    // vtDiscard is passed for plain returns too; the discard flag tells the two cases apart.
    TmgrVoucher::Instance().PostReturn(voucher, *issue, reason, vtDiscard, discard);
}

std::unique_ptr<TModel_DispenseVoucher> TPostingFixture::IssueVoucher(int32_t voucherId) {
    TMemTable& vouchers = Database().mdVoucher();
    // VoucherFromRow reads the table's current record, so the table has to be positioned first.
    // The position stays changed after the call. An unknown id ends here with nullptr.
    if (!MoveToRecord(vouchers, FindRecord(vouchers, "vouc_id", voucherId))) return nullptr;
    std::unique_ptr<TModel_Voucher> voucher = TmgrVoucher::Instance().VoucherFromRow(vouchers);
    // The class is checked before ownership is released. A receipt or a discard, for instance, is
    // still held by the first pointer and is freed on this return.
    if (dynamic_cast<TModel_DispenseVoucher*>(voucher.get()) == nullptr) return nullptr;
    return std::unique_ptr<TModel_DispenseVoucher>(static_cast<TModel_DispenseVoucher*>(voucher.release()));
}

// Answers from the first row that matches both article and crib; a card of the same article in the
// other crib is passed over.
std::optional<TPostingFixture::TCardAmounts> TPostingFixture::CardOf(int32_t article, int32_t crib) {
    const TMemTable& cards = Database().mdArticleRecord();
    for (int row = 0; row < cards.RecordCount(); ++row) {
        if (cards.CellInteger(row, cards.FieldByName("artc_id").Index()) != article ||
            cards.CellInteger(row, cards.FieldByName("tocr_id").Index()) != crib)
            continue;
        auto amount = [&](const char* field) { return cards.CellFloat(row, cards.FieldByName(field).Index()); };
        return TCardAmounts{amount("artr_total_am"), amount("artr_avail_am"), amount("artr_cart_am")};
    }
    return std::nullopt;
}

std::optional<TPostingFixture::TStoredAmounts> TPostingFixture::StoredOn(int32_t article, int32_t place,
                                                                         int32_t piece) {
    const TMemTable& storage = Database().mdStorage();
    auto field = [&](const char* name) { return storage.FieldByName(name).Index(); };
    for (int row = 0; row < storage.RecordCount(); ++row) {
        const bool pieceNull = storage.CellIsNull(row, field("pice_id"));
        if (storage.CellInteger(row, field("artc_id")) != article || storage.CellInteger(row, field("stpl_id")) != place)
            continue;
        // Piece -1 asks for the row that has no piece, not for any row. With -1 a row of piece 7
        // is skipped; with 7 a row without a piece and a row of piece 8 are both skipped.
        if (piece == -1 ? !pieceNull : (pieceNull || storage.CellInteger(row, field("pice_id")) != piece)) continue;
        // A null amount is answered as 0, so tests can compare numbers without caring whether the
        // cell was ever filled.
        auto amount = [&](const char* name) {
            return storage.CellIsNull(row, field(name)) ? 0.0 : storage.CellFloat(row, field(name));
        };
        return TStoredAmounts{amount("stor_am"), amount("stor_cart_am")};
    }
    return std::nullopt;
}

// Counts rows whatever their place, article or amount, so a row left behind with amount 0 still
// counts.
int TPostingFixture::StorageRowsOf(int32_t piece) {
    const TMemTable& storage = Database().mdStorage();
    const int field = storage.FieldByName("pice_id").Index();
    int count = 0;
    for (int row = 0; row < storage.RecordCount(); ++row)
        if (!storage.CellIsNull(row, field) && storage.CellInteger(row, field) == piece) ++count;
    return count;
}

TPieceState TPostingFixture::StateOf(int32_t piece) {
    const TMemTable& pieces = Database().mdPiece();
    const int recNo = FindRecord(pieces, "pice_id", piece);
    if (recNo == 0) return TPieceState::None;
    // FindRecord numbers records from 1 and keeps 0 for "not found", while cells are addressed
    // from 0: record 1 is row 0.
    return TModel_Piece::CodeToState(
        static_cast<int>(pieces.CellInteger(recNo - 1, pieces.FieldByName("pice_state_cd").Index())));
}

std::vector<std::string> TPostingFixture::VoucherTypes() {
    const TMemTable& vouchers = Database().mdVoucher();
    std::vector<std::string> types;
    for (int row = 0; row < vouchers.RecordCount(); ++row)
        types.emplace_back(vouchers.CellText(row, vouchers.FieldByName("vouc_type").Index()));
    return types;
}

// Walks the table in the same order as VoucherTypes, so equal indexes in the two results belong to
// the same voucher.
std::vector<int64_t> TPostingFixture::VoucherNumbers() {
    const TMemTable& vouchers = Database().mdVoucher();
    std::vector<int64_t> numbers;
    for (int row = 0; row < vouchers.RecordCount(); ++row)
        numbers.push_back(vouchers.CellInteger(row, vouchers.FieldByName("vouc_no").Index()));
    return numbers;
}

// Derived from the next free id: with a highest id of 7 the next is 8 and the answer is 7.
int32_t TPostingFixture::LastVoucherId() { return NextIntegerValue(Database().mdVoucher(), "vouc_id") - 1; }

std::string TPostingFixture::VoucherField(int32_t voucherId, const std::string& field) {
    TMemTable& vouchers = Database().mdVoucher();
    const int recNo = FindRecord(vouchers, "vouc_id", voucherId);
    // A missing voucher gives a readable text instead of an exception, so a failed comparison
    // shows the cause.
    if (recNo == 0) return "(no voucher)";
    return CellText(vouchers, recNo - 1, vouchers.FieldByName(field).Index());
}

// Table names start at the line's beginning and rows are indented by two spaces. SameTables needs
// this difference to tell them apart.
std::string TPostingFixture::Snapshot() {
    std::string text;
    for (const TTableSchema& schema : TableSchemas()) {
        const TMemTable& table = GetDatabase().Table(schema.Id);
        text += schema.TableName;
        text += '\n';
        for (int row = 0; row < table.RecordCount(); ++row) {
            for (int field = 0; field < table.FieldCount(); ++field) {
                text += field == 0 ? "  " : " | ";
                text += CellText(table, row, field);
            }
            text += '\n';
        }
    }
    return text;
}

std::string TPostingFixture::ReloadedSnapshot() {
    // The reload replaces the store, so table references taken earlier must not be used
    // afterwards, and a snapshot of the state in memory has to be taken before this call.
    ReloadDatabase();
    return Snapshot();
}

::testing::AssertionResult TPostingFixture::SameTables(const std::string& expected, const std::string& actual) {
    if (expected == actual) return ::testing::AssertionSuccess();
    auto lines = [](const std::string& text) {
        std::vector<std::string> result;
        size_t start = 0;
        for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
            result.push_back(text.substr(start, end - start));
        return result;
    };
    const std::vector<std::string> a = lines(expected), b = lines(actual);
    std::string table;
    auto failure = ::testing::AssertionFailure();
    // Lines are paired by position. With A, B expected and A, X, B found, it reports B against X
    // and then "(none)" against B, so one inserted row also shows up in the lines after it.
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const std::string left = i < a.size() ? a[i] : "(none)", right = i < b.size() ? b[i] : "(none)";
        // Matches "md" at the start of the line only, so a cell containing it is not mistaken for
        // a table name. The last name seen labels the differences that follow.
        if (left.rfind("md", 0) == 0) table = left;
        if (left != right) failure << "\n" << table << ": expected " << left << "\n" << std::string(table.size(), ' ')
                                   << "  actual   " << right;
    }
    return failure;
}

void TPostingFixture::FailCommits(bool fail) {
    // The hook throws on its first call and stays in place until FailCommits(false) installs an
    // empty one.
    if (fail) Database().SetCommitFaultHook([](const TCommitStep&) { throw std::runtime_error("disk full"); });
    else Database().SetCommitFaultHook({});
}

// An empty answer means the action went through, or that its exception carried an empty message.
std::string TPostingFixture::MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EVELDException& error) {
        return error.Message();
    }
    return "";
}

// Catches what derives from std::exception, including the "disk full" error of FailCommits, which
// is a plain std::runtime_error.
std::string TPostingFixture::AnyMessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

}  // namespace tulma::testsupport
