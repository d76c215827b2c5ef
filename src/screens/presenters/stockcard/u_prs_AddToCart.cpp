/*
 * Offers the stocked places of one article in one crib and turns a typed quantity into a cart
 * entry. Load fills the storage table, whose current row supplies place and available amount;
 * Confirm checks against that row and writes to the caller's item only after every check has
 * passed.
 */
#include "screens/presenters/stockcard/u_prs_AddToCart.h"

#include "foundation/u_Exceptions.h"
#include "foundation/u_NumberFormats.h"
#include "foundation/u_TextUtils.h"
#include "foundation/u_UserInteraction.h"
#include "managers/u_mgr_Article.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_ToolCrib.h"
#include "screens/presenters/common/u_prs_EntryValues.h"

namespace tulma {

// item is kept by reference and must outlive this object.
TprsAddToCart::TprsAddToCart(int32_t toolCribId, TModel_CartItem& item)
    : toolCribId_(toolCribId), item_(item), article_(TmgrArticle::Instance().GetById(item.ArticleId)) {
    Load(-1);
}

void TprsAddToCart::Load(int32_t keepStorageId) {
    TFilter_Storage filter;
    filter.ToolCribId = toolCribId_;
    filter.ArticleId = item_.ArticleId;
    filter.SetAmountCriterion(FloatExpression(TExpressionOperator::Greater(), 0));
    storage_ = TmgrStorage::Instance().List(filter);
    // -1 means there is no row to return to, as on the first load.
    if (keepStorageId != -1) storage_->Locate("stor_id", TLocateValue(int64_t{keepStorageId}));
}

std::string TprsAddToCart::ToolCribText() const {
    std::unique_ptr<TModel_ToolCrib> crib = TmgrToolCrib::Instance().GetById(toolCribId_);
    return crib ? FormatToolCribNo(crib->Number) : std::string();
}

TValueList TprsAddToCart::ArticleProperties() const { return PropertiesOf(article_.get()); }

void TprsAddToCart::SetCurrentRow(int recNo) {
    // Record numbers start at 1; others are ignored and the current row stays.
    if (recNo >= 1 && recNo <= storage_->RecordCount()) storage_->SetRecNo(recNo);
}

void TprsAddToCart::Refresh() {
    // The id has to be read before Load, which replaces the table it comes from.
    const int32_t current = storage_->IsEmpty() ? -1 : storage_->FieldByName("stor_id").AsInteger();
    Load(current);
}

std::string TprsAddToCart::PlaceName() const {
    return storage_->IsEmpty() ? std::string() : storage_->FieldByName("stpl_nm").AsString();
}

double TprsAddToCart::AvailableAmount() const {
    return storage_->IsEmpty() ? 0.0 : storage_->FieldByName("_avail_am").AsFloat();
}

std::string TprsAddToCart::AvailableText() const { return AmountText(AvailableAmount()); }

bool TprsAddToCart::Confirm(std::string_view amountText) {
    const std::optional<double> amount = TryParseAmount(amountText);
    if (!amount) {
        ShowErrorMessage("'" + Trim(amountText) + "' není platné číslo", false);
        return false;
    }
    // Tested before the zero check, so a tiny negative amount is reported as negative.
    if (*amount < 0) {
        ShowWarning("Do košíku nelze vložit záporné množství!");
        return false;
    }
    if (SameAmount(*amount, 0)) {
        ShowErrorMessage("Do košíku nelze vložit nulové množství!", false);
        return false;
    }
    // Without rows this is 0, so a positive amount is refused below. An amount equal to the
    // available one passes.
    const double available = AvailableAmount();
    if (*amount > available) {
        ShowErrorMessage("Na místě není k dispozici požadované množství materiálu, pouze " +
                             FormatFloat("0.000", available) + "!",
                         false);
        return false;
    }
    item_.Amount = *amount;
    item_.PlaceId = storage_->IsEmpty() ? -1 : storage_->FieldByName("stpl_id").AsInteger();
    return true;
}

}  // namespace tulma
