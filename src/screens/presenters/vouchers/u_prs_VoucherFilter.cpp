/*
 * Converts a voucher filter into state a dialog can edit, and converts that state back. The
 * constructor splits the filter into Rows, one LoanState and the article choices; the view then
 * changes these, with date and amount texts going through SetDateText and SetAmountText. KindOf
 * ties both directions together: it selects the operator list, the way LoadRow reads operands and
 * the kind of expression RowExpression builds. Store does no checking of its own, so CheckValues
 * has to run first; otherwise an unreadable date or amount would be written as 0.
 */
#include "screens/presenters/vouchers/u_prs_VoucherFilter.h"

#include <optional>

#include "foundation/u_DateTime.h"
#include "foundation/u_Exceptions.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_ToolCrib.h"

namespace tulma {

namespace {

using TOp = TExpressionOperator;

// What a row holds and how its values are boxed.
enum class TRowKind { Integer, Date, Amount, Text };

// A new row needs an entry here, in CriterionOf, in SetCriterion and in the captions. The final
// return is reached only for a value outside the enumeration.
TRowKind KindOf(TVoucherFilterRow row) {
    switch (row) {
        case vfrNumber:
        case vfrYear:
        case vfrMonth: return TRowKind::Integer;
        case vfrDate:
        case vfrExpires: return TRowKind::Date;
        case vfrAmountIn:
        case vfrAmountOut:
        case vfrAmountReturned: return TRowKind::Amount;
        case vfrNote: return TRowKind::Text;
    }
    return TRowKind::Text;
}

// The criterion of a row in a filter.
const TExpression* CriterionOf(const TFilter_Voucher& filter, TVoucherFilterRow row) {
    switch (row) {
        case vfrNumber: return filter.NumberCriterion();
        case vfrYear: return filter.YearCriterion();
        case vfrMonth: return filter.MonthCriterion();
        case vfrDate: return filter.DateCriterion();
        case vfrExpires: return filter.DueDateCriterion();
        case vfrAmountIn: return filter.AmountInCriterion();
        case vfrAmountOut: return filter.AmountOutCriterion();
        case vfrAmountReturned: return filter.AmountReturnedCriterion();
        case vfrNote: return filter.NoteCriterion();
    }
    return nullptr;
}

// Mirror of CriterionOf: both must pair a row with the same criterion, or a condition would come
// back under another field. A null criterion is passed on as it is; Store relies on this for rows
// that are not ticked.
void SetCriterion(TFilter_Voucher& filter, TVoucherFilterRow row, std::unique_ptr<TExpression> criterion) {
    switch (row) {
        case vfrNumber: filter.SetNumberCriterion(std::move(criterion)); return;
        case vfrYear: filter.SetYearCriterion(std::move(criterion)); return;
        case vfrMonth: filter.SetMonthCriterion(std::move(criterion)); return;
        case vfrDate: filter.SetDateCriterion(std::move(criterion)); return;
        case vfrExpires: filter.SetDueDateCriterion(std::move(criterion)); return;
        case vfrAmountIn: filter.SetAmountInCriterion(std::move(criterion)); return;
        case vfrAmountOut: filter.SetAmountOutCriterion(std::move(criterion)); return;
        case vfrAmountReturned: filter.SetAmountReturnedCriterion(std::move(criterion)); return;
        case vfrNote: filter.SetNoteCriterion(std::move(criterion)); return;
    }
}

// A whole-number operand, whether boxed as a 32-bit or a 64-bit integer.
double WholeOperand(const TExpression& expression, int n) {
    // The boxed type is tested first because the two widths have separate readers. A double holds
    // whole numbers exactly up to 2^53.
    if (dynamic_cast<const TInt64*>(expression.Operand(n)) != nullptr)
        return static_cast<double>(expression.Int64Operand(n, 0));
    return expression.IntegerOperand(n, 0);
}

// Operators are compared by address, as there is one shared object per operator. A missing
// expression matches none, which lets the constructor test the return date criterion without a
// null check.
bool IsOperator(const TExpression* expression, const TOp& op) {
    return expression != nullptr && expression->Operator() == &op;
}

}  // namespace

TVoucherFilterPresenter::TVoucherFilterPresenter(const TFilter_Voucher& filter, TVoucherFilterMode mode)
    : mode_(mode) {
    // VoucherTypes 0 means no restriction, so it ticks all six boxes; Store turns six ticks back
    // into 0.
    for (int type = 1; type <= 6; ++type)
        Types[static_cast<size_t>(type - 1)] = filter.VoucherTypes == 0 || filter.IncludesType(type);
    for (int row = 0; row < kVoucherFilterRowCount; ++row)
        LoadRow(static_cast<TVoucherFilterRow>(row), CriterionOf(filter, static_cast<TVoucherFilterRow>(row)));

    // Two filter fields fold into one choice: NotGiven with ExpiredOnly becomes
    // lscOverdueNotReturned, no criterion with ExpiredOnly becomes lscOverdue. For Given the flag
    // is not consulted. Store performs the reverse split.
    const TExpression* returned = filter.ReturnDateCriterion();
    if (IsOperator(returned, TOp::NotGiven()))
        LoanState = filter.ExpiredOnly ? lscOverdueNotReturned : lscNotReturned;
    else if (IsOperator(returned, TOp::Given()))
        LoanState = lscReturned;
    else
        LoanState = filter.ExpiredOnly ? lscOverdue : lscAny;

    // -1 stands for no restriction to one crib. An id that finds no crib shows "ERR" instead of
    // stopping the dialog from opening.
    if (filter.ToolCribId == -1) {
        ToolCribText = "* vše *";
    } else {
        std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(filter.ToolCribId);
        ToolCribText = crib ? crib->ToString() : "ERR";
    }

    // The id is kept even when the article can't be found, so Store writes the same condition
    // back; only the number 0 and the NotFound colour show the failed lookup.
    if (filter.ArticleId != -1) {
        ArticleById = true;
        articleId_ = filter.ArticleId;
        std::unique_ptr<TModel_Article> article = TmgrArticle::Instance().GetById(filter.ArticleId);
        articleNumber_ = article ? article->Number : 0;
        articleLookup_ = article ? TFieldColour::Found : TFieldColour::NotFound;
    }
    // A deep copy, so edits in the article filter dialog do not reach the caller's filter before
    // Store.
    if (const TFilter_Article* articleFilter = filter.ArticleFilter()) {
        ArticleByFilter = true;
        articleFilter_ = std::make_unique<TFilter_Article>();
        articleFilter_->Assign(*articleFilter);
    }
}

TVoucherFilterPresenter::~TVoucherFilterPresenter() = default;

// A row's OperatorIndex is a position in these lists, so reordering a list changes what an index
// means. The lists are built on the first call and live until the program ends, which keeps the
// returned references valid.
const std::vector<const TExpressionOperator*>& TVoucherFilterPresenter::OperatorsOf(TVoucherFilterRow row) {
    static const std::vector<const TOp*> numbers{&TOp::Equal(),   &TOp::NotEqual(),       &TOp::Less(),
                                                 &TOp::LessOrEqual(), &TOp::Greater(), &TOp::GreaterOrEqual(),
                                                 &TOp::Between()};
    // Dates have no NotEqual, so positions differ from the numbers: index 1 is Less here but
    // NotEqual there, and Between is 5 here but 6 there.
    static const std::vector<const TOp*> dates{&TOp::Equal(),   &TOp::Less(),           &TOp::LessOrEqual(),
                                               &TOp::Greater(), &TOp::GreaterOrEqual(), &TOp::Between()};
    static const std::vector<const TOp*> texts{&TOp::Contains(), &TOp::BeginsWith(), &TOp::Equal()};
    switch (KindOf(row)) {
        case TRowKind::Integer:
        case TRowKind::Amount: return numbers;
        case TRowKind::Date: return dates;
        case TRowKind::Text: return texts;
    }
    return numbers;
}

const std::vector<std::string>& TVoucherFilterPresenter::LoanStateNames() {
    // The entries follow the values of TLoanStateChoice: lscOverdue is 3 and names the fourth
    // entry. Change both together.
    static const std::vector<std::string> names{"libovolný", "nevráceno", "vráceno", "překročen termín",
                                                "překročen termín - nevráceno"};
    return names;
}

const std::vector<std::string>& TVoucherFilterPresenter::MonthNames() {
    // Index 0 holds month 1, while a month row's value is the month number itself, so a list
    // position is the value minus 1.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> result;
        for (int month = 1; month <= 12; ++month) result.push_back(CzechMonthName(month));
        return result;
    }();
    return names;
}

const std::string& TVoucherFilterPresenter::RowCaption(TVoucherFilterRow row) {
    // Ordered by TVoucherFilterRow. A caption left out would compile and leave an empty string at
    // the end, shifting the ones after the gap; a row outside the range makes at() throw.
    static const std::array<std::string, kVoucherFilterRowCount> captions{
        "Číslo dokladu",    "Rok",             "Měsíc",           "Datum vystavení", "Termín pro vrácení",
        "Přijaté množství", "Vydané množství", "Vrácené množství", "Poznámka"};
    return captions.at(static_cast<size_t>(row));
}

// Fills one row from its criterion, the inverse of RowExpression. Defaults come first, so a row
// without a criterion is still ready for use once the user ticks it.
void TVoucherFilterPresenter::LoadRow(TVoucherFilterRow row, const TExpression* criterion) {
    TVoucherFilterRowState& state = Rows.at(static_cast<size_t>(row));
    state = TVoucherFilterRowState{};
    // 0 is no month, so an empty month row starts at January.
    if (row == vfrMonth) state.Value1 = state.Value2 = 1;
    // Amount texts start out matching the value 0, because CheckValues judges the text and not the
    // number.
    if (KindOf(row) == TRowKind::Amount) state.Typed = {FixedText(0, 3), FixedText(0, 3)};
    if (criterion == nullptr) return;
    state.Checked = true;
    const auto& operators = OperatorsOf(row);
    // The operator is turned into its list position, for example Between on a date row into 5. One
    // that is not in the list leaves the index at 0, the first entry.
    for (size_t index = 0; index < operators.size(); ++index)
        if (operators[index] == criterion->Operator()) state.OperatorIndex = static_cast<int>(index);
    switch (KindOf(row)) {
        case TRowKind::Integer:
            state.Value1 = WholeOperand(*criterion, 1);
            state.Value2 = WholeOperand(*criterion, 2);
            if (row == vfrMonth) {
                if (state.Value1 < 1 || state.Value1 > 12) state.Value1 = 1;
                if (state.Value2 < 1 || state.Value2 > 12) state.Value2 = 1;
            }
            break;
        case TRowKind::Date:
            state.Value1 = criterion->FloatOperand(1, 0);
            state.Value2 = criterion->FloatOperand(2, 0);
            // Day number 0 means no date and gets a blank text; CheckValues then asks for a date
            // if that value is enabled.
            for (size_t index = 0; index < 2; ++index) {
                const double day = index == 0 ? state.Value1 : state.Value2;
                state.Typed[index] = day != 0 ? DateText(TDateTime(day)) : std::string();
            }
            break;
        case TRowKind::Amount:
            state.Value1 = criterion->FloatOperand(1, 0);
            state.Value2 = criterion->FloatOperand(2, 0);
            // The text shows three decimals but the value keeps its full precision. RowExpression
            // uses the value, so an amount nobody retypes goes back unrounded.
            state.Typed = {FixedText(state.Value1, 3), FixedText(state.Value2, 3)};
            break;
        case TRowKind::Text: state.Text1 = criterion->TextOperand(1, ""); break;
    }
}

bool TVoucherFilterPresenter::IsDateRow(TVoucherFilterRow row) { return KindOf(row) == TRowKind::Date; }

// The text is kept even when it is no date, because DateColour and CheckValues parse it again. Any
// value other than 1 addresses the second one.
void TVoucherFilterPresenter::SetDateText(TVoucherFilterRow row, int value, std::string_view text) {
    TVoucherFilterRowState& state = Rows.at(static_cast<size_t>(row));
    const std::optional<TDateTime> date = IsBlank(text) ? std::nullopt : TDateTime::TryParseShortDate(text);
    state.Typed.at(value == 1 ? 0 : 1) = std::string(text);
    (value == 1 ? state.Value1 : state.Value2) = date ? date->Value() : 0;
}

// Decides from the text, since a day number of 0 can't tell a blank field from an unreadable one.
TEntryColour TVoucherFilterPresenter::DateColour(TVoucherFilterRow row, int value) const {
    const std::string& text = Rows.at(static_cast<size_t>(row)).Typed.at(value == 1 ? 0 : 1);
    return IsBlank(text) || TDateTime::TryParseShortDate(text) ? TEntryColour::Normal : TEntryColour::NotFound;
}

bool TVoucherFilterPresenter::IsAmountRow(TVoucherFilterRow row) { return KindOf(row) == TRowKind::Amount; }

// An unreadable text and a typed zero both give 0 here; only the kept text lets CheckValues tell
// them apart.
void TVoucherFilterPresenter::SetAmountText(TVoucherFilterRow row, int value, std::string_view text) {
    TVoucherFilterRowState& state = Rows.at(static_cast<size_t>(row));
    state.Typed.at(value == 1 ? 0 : 1) = std::string(text);
    (value == 1 ? state.Value1 : state.Value2) = TryParseAmount(text).value_or(0);
}

// Goes through the rows in dialog order and throws at the first bad value, changing nothing, so
// the dialog can stay open with its input intact.
void TVoucherFilterPresenter::CheckValues() const {
    for (int index = 0; index < kVoucherFilterRowCount; ++index) {
        const auto row = static_cast<TVoucherFilterRow>(index);
        // Integer and text rows keep no typed texts, so there is nothing to parse again.
        if (!IsDateRow(row) && !IsAmountRow(row)) continue;
        const TVoucherFilterRowState& state = Rows.at(static_cast<size_t>(row));
        for (int value = 1; value <= 2; ++value) {
            // A disabled value is skipped whatever its text: a ticked date row with Equal tests
            // only the first text, with Between both.
            if (!(value == 1 ? Value1Enabled(row) : Value2Enabled(row))) continue;
            const std::string& text = state.Typed.at(static_cast<size_t>(value - 1));
            if (IsAmountRow(row)) {
                // Amounts have no blank test of their own; TryParseAmount decides on a blank text.
                // Dates test for it first to give their own message.
                if (!TryParseAmount(text))
                    throw Exception(RowCaption(row) + ": '" + Trim(text) + "' není platné číslo");
            } else if (IsBlank(text)) {
                throw Exception(RowCaption(row) + ": zadejte datum");
            } else if (!TDateTime::TryParseShortDate(text)) {
                throw Exception(RowCaption(row) + ": '" + Trim(text) + "' není platné datum");
            }
        }
    }
}

const TExpressionOperator& TVoucherFilterPresenter::OperatorOf(TVoucherFilterRow row) const {
    const auto& operators = OperatorsOf(row);
    const int index = Rows.at(static_cast<size_t>(row)).OperatorIndex;
    return index >= 0 && index < static_cast<int>(operators.size()) ? *operators[static_cast<size_t>(index)]
                                                                    : *operators.front();
}

// In List mode the year row is disabled even when ticked. RowExpression looks only at Checked, so
// a year condition that was loaded still goes back through Store.
bool TVoucherFilterPresenter::OperatorEnabled(TVoucherFilterRow row) const {
    if (row == vfrYear && !YearEditable()) return false;
    return Rows.at(static_cast<size_t>(row)).Checked;
}

bool TVoucherFilterPresenter::Value1Enabled(TVoucherFilterRow row) const {
    return OperatorEnabled(row) && OperatorOf(row).OperandCount() >= 1;
}

// Only a two-operand operator such as Between opens the second value; its old content stays in the
// row meanwhile.
bool TVoucherFilterPresenter::Value2Enabled(TVoucherFilterRow row) const {
    return OperatorEnabled(row) && OperatorOf(row).OperandCount() == 2;
}

bool TVoucherFilterPresenter::LookUpArticleNumber(const std::string& text) {
    // Text that is no number becomes 0, and 0 is treated as not found without a query.
    const int64_t number = StrToInt64Default(Trim(text), 0);
    std::unique_ptr<TModel_Article> article = number != 0 ? TmgrArticle::Instance().GetByNumber(number) : nullptr;
    if (!article) {
        articleId_ = -1;
        articleNumber_ = 0;
        articleLookup_ = TFieldColour::NotFound;
        return false;
    }
    // ChooseArticle copies the id and number and keeps no pointer, so the article may be freed on
    // return.
    ChooseArticle(article.get());
    return true;
}

// Does not touch ArticleById: whether the condition applies stays with the check box.
void TVoucherFilterPresenter::ChooseArticle(const TModel_Article* article) {
    if (article == nullptr) return;
    articleId_ = article->Id;
    articleNumber_ = article->Number;
    articleLookup_ = TFieldColour::Found;
}

TFilter_Article& TVoucherFilterPresenter::EditableArticleFilter() {
    // Once created, the copy is not replaced, so the returned reference holds as long as the
    // presenter. Creating it does not tick ArticleByFilter.
    if (!articleFilter_) articleFilter_ = std::make_unique<TFilter_Article>();
    return *articleFilter_;
}

std::string TVoucherFilterPresenter::ArticleFilterDescription() const {
    return articleFilter_ ? articleFilter_->GetDescription() : std::string();
}

// Builds the condition LoadRow would read back. Both values are handed over whatever the operator;
// null means no condition.
std::unique_ptr<TExpression> TVoucherFilterPresenter::RowExpression(TVoucherFilterRow row) const {
    const TVoucherFilterRowState& state = Rows.at(static_cast<size_t>(row));
    if (!state.Checked) return nullptr;
    const TExpressionOperator& op = OperatorOf(row);
    switch (KindOf(row)) {
        case TRowKind::Integer:
            // Whole numbers go back as 32-bit operands, even when they were loaded from a 64-bit
            // one.
            return IntegerExpression(op, static_cast<int32_t>(state.Value1), static_cast<int32_t>(state.Value2));
        case TRowKind::Date:
        case TRowKind::Amount: return FloatExpression(op, state.Value1, state.Value2);
        case TRowKind::Text: return TextExpression(op, state.Text1);
    }
    return nullptr;
}

// Writes into the caller's filter field by field, so fields not named here keep their content.
void TVoucherFilterPresenter::Store(TFilter_Voucher& filter) const {
    if (TypesVisible()) {
        uint32_t types = 0;
        for (int type = 1; type <= 6; ++type)
            if (Types[static_cast<size_t>(type - 1)]) types |= TFilter_Voucher::TypeBit(type);
        // The complete set is stored as 0, the form the constructor reads as no restriction. Types
        // 1 and 3 alone give TypeBit(1) | TypeBit(3).
        const uint32_t all = [] {
            uint32_t bits = 0;
            for (int type = 1; type <= 6; ++type) bits |= TFilter_Voucher::TypeBit(type);
            return bits;
        }();
        filter.VoucherTypes = types == all ? 0 : types;
    }
    // Unticked rows are written too, as null, which clears a condition the filter had before.
    for (int row = 0; row < kVoucherFilterRowCount; ++row)
        SetCriterion(filter, static_cast<TVoucherFilterRow>(row), RowExpression(static_cast<TVoucherFilterRow>(row)));

    // Splits LoanState again: lscOverdue gives no return date criterion but sets ExpiredOnly
    // below, and the constructor reads that pair back as lscOverdue.
    switch (LoanState) {
        case lscNotReturned:
        case lscOverdueNotReturned:
            filter.SetReturnDateCriterion(std::make_unique<TExpression>(TOp::NotGiven()));
            break;
        case lscReturned: filter.SetReturnDateCriterion(std::make_unique<TExpression>(TOp::Given())); break;
        default: filter.SetReturnDateCriterion(nullptr); break;
    }
    filter.ExpiredOnly = LoanState == lscOverdue || LoanState == lscOverdueNotReturned;

    filter.ArticleId = ArticleById ? articleId_ : -1;
    // The filter gets its own copy, so later edits here do not reach it. If ticked but never
    // edited, it receives an empty article filter.
    if (ArticleByFilter) {
        auto copy = std::make_unique<TFilter_Article>();
        if (articleFilter_) copy->Assign(*articleFilter_);
        filter.SetArticleFilter(std::move(copy));
    } else {
        filter.SetArticleFilter(nullptr);
    }
}

}  // namespace tulma
