// The article filter dialog's rows.
#include "screens/presenters/catalog/u_prs_ArticleFilter.h"

#include <algorithm>

namespace tulma {

const std::vector<std::string>& TArticleFilterRows::RegistrationNames() {
    static const std::vector<std::string> names = {"s evidencí jednotlivých kusů", "bez evidence jednotlivých kusů"};
    return names;
}

const std::vector<std::string>& TArticleFilterRows::SortNames() {
    // The lambda runs once, on the first call; later calls return the same list.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        TModel_Article::SortNames(list);
        return list;
    }();
    return names;
}

void TArticleFilterRows::Show(const TFilter_Article* filter) {
    *this = TArticleFilterRows();
    // The rows were reset before this test, so a null filter also wipes the ticks and values of an
    // earlier showing.
    if (filter == nullptr) return;
    Number.ShowWhole(filter->NumberCriterion());
    Name.ShowText(filter->NameCriterion());
    Manufacturer.ShowText(filter->ManufacturerCriterion());
    Model.ShowText(filter->ModelCriterion());
    TypeSpec.ShowText(filter->TypeSpecCriterion());
    if (const TExpression* registration = filter->RegistrationCriterion()) {
        Registration.Ticked = true;
        // The index runs opposite to the operand: operand 1 (piece registration) selects entry 0,
        // while any other or missing operand selects entry 1. Build turns it round again.
        Registration.Index = WholeOperand(registration, 1).value_or(0) == 1 ? 0 : 1;
    }
    if (const TExpression* sort = filter->SortCriterion()) {
        Sort.Ticked = true;
        const int64_t code = WholeOperand(sort, 1).value_or(0);
        // A code outside the list shows the first entry and the row stays ticked; with five names,
        // code 4 gives index 4 and code 5 gives index 0.
        Sort.Index = code >= 0 && code < static_cast<int64_t>(SortNames().size()) ? static_cast<int>(code) : 0;
    }
    Price.ShowFloat(filter->PriceCriterion(), 2);
}

void TArticleFilterRows::Build(TFilter_Article& filter) const {
    // Every condition is built before the filter changes, so a refused value leaves it as it was.
    auto number = Number.Int64Condition();
    // The price goes into the filter last but is built here, because text that is not a number
    // raises and must do so before the first setter runs.
    auto price = Price.FloatCondition();
    filter.SetNumberCriterion(std::move(number));
    filter.SetNameCriterion(Name.TextCondition());
    filter.SetManufacturerCriterion(Manufacturer.TextCondition());
    filter.SetModelCriterion(Model.TextCondition());
    filter.SetTypeSpecCriterion(TypeSpec.TextCondition());
    const int registration = Registration.Index == 0 ? 1 : 0;
    // The chosen code is passed as both operands of the equality. An unticked row passes nullptr,
    // which clears the condition.
    filter.SetRegistrationCriterion(
        Registration.Ticked ? IntegerExpression(TExpressionOperator::Equal(), registration, registration) : nullptr);
    // The index is forced into the list before it becomes the code: with five names, -1 gives 0
    // and 9 gives 4.
    const int sort = std::clamp(Sort.Index, 0, static_cast<int>(SortNames().size()) - 1);
    filter.SetSortCriterion(Sort.Ticked ? IntegerExpression(TExpressionOperator::Equal(), sort, sort) : nullptr);
    filter.SetPriceCriterion(std::move(price));
}

bool TArticleFilterRows::AnyTicked() const {
    return Number.Ticked || Name.Ticked || Manufacturer.Ticked || Model.Ticked || TypeSpec.Ticked ||
           Registration.Ticked || Sort.Ticked || Price.Ticked;
}

void TprsArticleFilter::Apply(TFilter_Article& filter) const {
    Rows.Build(filter);
    // No row stands for the lifespan, so its condition is dropped here. This runs after Build, so
    // a refused value leaves the lifespan condition in place too.
    filter.SetLifespanCriterion(nullptr);
}

}  // namespace tulma
