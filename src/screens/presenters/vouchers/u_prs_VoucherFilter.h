// What the voucher filter dialog decides: which condition rows a voucher filter fills, with which operators
// and values, the loan state choice, the article conditions, what is enabled, and the filter written back.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_Expression.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "screens/presenters/common/u_FieldColour.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "model/u_model_Article.h"

namespace tulma {

// List mode: the voucher list owns year and tool crib, so the type group is hidden and the year row and
// the crib are not editable. The report modes show or hide the type group and leave the year editable.
enum class TVoucherFilterMode { List, ReportWithTypes, ReportWithoutTypes };

// The expression rows in their order on the dialog.
enum TVoucherFilterRow : int {
    vfrNumber = 0,
    vfrYear,
    vfrMonth,
    vfrDate,
    vfrExpires,
    vfrAmountIn,
    vfrAmountOut,
    vfrAmountReturned,
    vfrNote,
};
constexpr int kVoucherFilterRowCount = 9;

// The loan state list entries.
enum TLoanStateChoice : int {
    lscAny = 0,               // "libovolný"
    lscNotReturned,           // "nevráceno"
    lscReturned,              // "vráceno"
    lscOverdue,               // "překročen termín"
    lscOverdueNotReturned,    // "překročen termín - nevráceno"
};

// One condition row as the dialog shows it. Numbers, years, amounts and dates (day numbers) are Value1/2;
// a month is its number 1..12; the note is Text1. A date or amount row also keeps its two values as typed
// (Typed), set with SetDateText or SetAmountText so that the values follow the texts.
struct TVoucherFilterRowState {
    bool Checked = false;
    int OperatorIndex = 0;
    double Value1 = 0;
    double Value2 = 0;
    std::string Text1;
    std::array<std::string, 2> Typed;
};

class TVoucherFilterPresenter {
public:
    // Reads every condition of filter into the rows (the filter itself is not kept).
    TVoucherFilterPresenter(const TFilter_Voucher& filter, TVoucherFilterMode mode);
    ~TVoucherFilterPresenter();

    TVoucherFilterMode Mode() const { return mode_; }
    bool TypesVisible() const { return mode_ == TVoucherFilterMode::ReportWithTypes; }
    bool YearEditable() const { return mode_ != TVoucherFilterMode::List; }
    bool ToolCribEditable() const { return mode_ != TVoucherFilterMode::List; }

    // --- The fixed lists --------------------------------------------------------------------------------------
    static const std::vector<const TExpressionOperator*>& OperatorsOf(TVoucherFilterRow row);
    static const std::vector<std::string>& LoanStateNames();
    static const std::vector<std::string>& MonthNames();
    // The caption of a row's check box.
    static const std::string& RowCaption(TVoucherFilterRow row);

    // --- State the view edits ---------------------------------------------------------------------------------
    // Type 1..6 checked (index type - 1); all six checked stands for every type.
    std::array<bool, 6> Types{};
    int LoanState = lscAny;
    std::array<TVoucherFilterRowState, kVoucherFilterRowCount> Rows{};
    // The tool crib text shown (number, or "* vše *"); never read back.
    std::string ToolCribText;

    // --- Enabling ---------------------------------------------------------------------------------------------
    bool OperatorEnabled(TVoucherFilterRow row) const;
    bool Value1Enabled(TVoucherFilterRow row) const;
    bool Value2Enabled(TVoucherFilterRow row) const;
    // The operator chosen in a row (the first of its list for an index outside it).
    const TExpressionOperator& OperatorOf(TVoucherFilterRow row) const;

    // --- Dates typed ("d.M.yyyy") -----------------------------------------------------------------------------
    static bool IsDateRow(TVoucherFilterRow row);
    // Value 1 or 2 of a date row as typed: a date sets the row's day number; a blank text or one that is no
    // date sets 0 and the second one is coloured light red.
    void SetDateText(TVoucherFilterRow row, int value, std::string_view text);
    TEntryColour DateColour(TVoucherFilterRow row, int value) const;
    // Value 1 or 2 of an amount row as typed ("," or "." as decimal separator, blank = 0): a number sets the
    // row's amount; a text that is no number sets 0.
    static bool IsAmountRow(TVoucherFilterRow row);
    void SetAmountText(TVoucherFilterRow row, int value, std::string_view text);
    // Before "&Filtrovat" writes anything: every enabled value of a ticked row must be what the row holds,
    // else Exception naming the row ("Datum vystavení: '<text>' není platné datum", "Datum vystavení:
    // zadejte datum", "Vydané množství: '<text>' není platné číslo").
    void CheckValues() const;

    // --- "Konkrétní materiál" --------------------------------------------------------------------------------
    bool ArticleById = false;
    int32_t ArticleId() const { return articleId_; }
    int64_t ArticleNumber() const { return articleNumber_; }
    TFieldColour ArticleLookup() const { return articleLookup_; }
    // Looks the typed number up: found, its id is kept (Found); not found, id -1 and number 0 (NotFound).
    bool LookUpArticleNumber(const std::string& text);
    // An article chosen in the selection dialog (none leaves the condition as it was).
    void ChooseArticle(const TModel_Article* article);

    // --- "Materiál dle filtru" -------------------------------------------------------------------------------
    bool ArticleByFilter = false;
    // The copy of the article filter the article filter dialog edits (created empty on first use).
    TFilter_Article& EditableArticleFilter();
    // The description of the article filter copy; empty without one.
    std::string ArticleFilterDescription() const;

    // "&Filtrovat": writes every row back into filter (types only while the type group is shown); what
    // the dialog does not show (worker, user, tool crib) is kept.
    void Store(TFilter_Voucher& filter) const;

private:
    void LoadRow(TVoucherFilterRow row, const TExpression* criterion);
    std::unique_ptr<TExpression> RowExpression(TVoucherFilterRow row) const;

    TVoucherFilterMode mode_;
    int32_t articleId_ = -1;
    int64_t articleNumber_ = 0;
    TFieldColour articleLookup_ = TFieldColour::Window;
    std::unique_ptr<TFilter_Article> articleFilter_;
};

}  // namespace tulma
