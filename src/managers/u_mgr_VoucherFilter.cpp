/*
 * Copies voucher filters and puts them into words as one line of Czech text. Small operand
 * functions turn a month or voucher number into text, and GetDescription hands them to a
 * description object that collects the sections in the order they are added. Crib and article
 * numbers are not held in the filter: they are looked up by id in the data store's tables during
 * the call. Describing a filter therefore needs those tables loaded and moves their current rows.
 */
#include "managers/u_mgr_VoucherFilter.h"

#include <array>

#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "managers/u_mgr_RowLookup.h"
#include "model/u_model_VoucherTypes.h"
#include "store/u_TableUtils.h"
#include "store/u_dmDatabase.h"

namespace tulma {

namespace {

// An operand that WholeOperand cannot supply gives an empty text. Operand 3 reads "Březen", while
// 13 reads "13" because CzechMonthName falls back to digits.
std::string MonthOperandText(const TExpression& expression, int n) {
    if (auto month = WholeOperand(&expression, n)) return CzechMonthName(static_cast<int>(*month));
    return {};
}

std::string VoucherNumberOperandText(const TExpression& expression, int n) {
    if (auto number = WholeOperand(&expression, n)) return FormatVoucherNo(static_cast<int>(*number));
    return {};
}

// Names follow the numeric order of the types, not the order of the AddType calls: adding 4 and
// then 2 sets bits 16 and 4, and type 2 is still named first.
std::string TypesSection(const TFilter_Voucher& filter) {
    std::vector<std::string> names;
    // The test is needed because IncludesType passes every type for an empty set. Without it, a
    // filter with no type condition would list every name instead of "všechny".
    if (filter.VoucherTypes != 0)
        for (int type = vtEntry; type <= vtDiscard; ++type)
            if (filter.IncludesType(type)) names.push_back(TDefineTables_Voucher::VoucherTypeName(type));
    return "Typy dokladů: " + (names.empty() ? std::string("všechny") : JoinStrings(names, ", "));
}

// "<label><number>" from the integer column of the row whose id column equals id, or "<label>ERR".
std::string RowNumberSection(std::string_view label, TMemTable& table, std::string_view idField, int32_t id,
                             std::string_view numberField, std::string (*format)(const TField&)) {
    const int recNo = FindRecord(table, idField, id);
    if (recNo == 0) return std::string(label) + "ERR";
    // The number is read from the current row, so the move must come first. The table is not moved
    // back; a caller that depends on its position has to restore it.
    table.SetRecNo(recNo);
    return std::string(label) + format(table.FieldByName(numberField));
}

}  // namespace

std::string CzechMonthName(int month) {
    static const std::array<const char*, 12> kNames = {"Leden", "Únor",  "Březen", "Duben",  "Květen",   "Červen",
                                                       "Červenec", "Srpen", "Září",   "Říjen", "Listopad", "Prosinec"};
    // Keeps the index below within 0..11: month 12 reads entry 11, while 0 and 13 return as "0"
    // and "13".
    if (month < 1 || month > 12) return std::to_string(month);
    return kNames[static_cast<size_t>(month - 1)];
}

std::unique_ptr<TObjectEx> TFilter_Voucher::Clone() const { return CreateCopyOf(*this); }

void TFilter_Voucher::Assign(const TObjectEx& source) {
    TFiltr_Base::Assign(source);
    auto* s = dynamic_cast<const TFilter_Voucher*>(&source);
    // A source of another class hands over only what the base takes, and the voucher conditions
    // here stay as they were.
    if (s == nullptr || s == this) return;
    criteria_.CopyFrom(s->criteria_);
    ExpiredOnly = s->ExpiredOnly;
    ArticleId = s->ArticleId;
    ToolCribId = s->ToolCribId;
    UserId = s->UserId;
    WorkerId = s->WorkerId;
    VoucherTypes = s->VoucherTypes;
    // A source without an article filter clears the one held here, so no old condition survives
    // the assignment.
    articleFilter_ = s->articleFilter_ ? CreateCopyOf(*s->articleFilter_) : nullptr;
}

std::string TFilter_Voucher::GetDescription() const {
    using Section = TFilterDescription::TNoValueSection;
    const TOperandFormatter amount = FloatOperandFormat(",0.000");
    TFilterDescription description;
    description.AddSection(TypesSection(*this));
    TdmDatabase& db = GetDatabase();
    // An id whose crib row no longer exists still gets a section, "Výdejna ERR", so the condition
    // does not vanish from the text.
    if (ToolCribId != -1)
        description.AddSection(RowNumberSection("Výdejna ", db.mdToolcrib(), "tocr_id", ToolCribId, "tocr_no",
                                                [](const TField& f) { return FormatToolCribNo(f.AsInteger()); }));
    description.Add("Rok ", YearCriterion(), IntegerOperandText);
    description.Add("Měsíc ", MonthCriterion(), MonthOperandText);
    description.Add("Datum vystavení ", DateCriterion(), DateOperandText, Section::LabelAndOperator);
    description.Add("Číslo dokladu ", NumberCriterion(), VoucherNumberOperandText);
    description.Add("Přijaté množství ", AmountInCriterion(), amount);
    description.Add("Vydané množství ", AmountOutCriterion(), amount, Section::LabelAndOperator);
    description.Add("Vrácené množství ", AmountReturnedCriterion(), amount, Section::LabelAndOperator);
    description.Add("Datum vrácení ", ReturnDateCriterion(), DateOperandText, Section::LabelAndOperator);
    description.Add("Termín pro vrácení ", DueDateCriterion(), DateOperandText, Section::LabelAndOperator);
    description.Add("Poznámka ", NoteCriterion(), QuotedTextOperand);
    if (ExpiredOnly) description.AddSection("Termín pro vrácení vypršel");
    if (ArticleId != -1)
        description.AddSection(RowNumberSection("Materiál ", db.mdArticle(), "artc_id", ArticleId, "artc_no",
                                                [](const TField& f) { return FormatArticleNo(FieldAsInt64(f)); }));
    // The article filter is only mentioned; its own conditions are not spelled out.
    if (articleFilter_) description.AddSection("Materiál dle filtru");
    return description.Text();
}

}  // namespace tulma
