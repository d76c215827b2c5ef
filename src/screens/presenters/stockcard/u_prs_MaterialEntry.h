// TprsMaterialEntry, what the receipt dialog (TfrmMaterialEntryForm) decides: the article by number or
// selection, bulk or piece-tracked entry, the new price only when ticked, the crib and storage place, the
// piece group, the enabling rule and the receipt voucher with the unit price to post.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/u_ValueList.h"
#include "model/u_model_Article.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Voucher.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "screens/presenters/stockcard/u_prs_StoragePlaceEntry.h"
#include "screens/presenters/vouchers/u_prs_VoucherSubtypeList.h"

namespace tulma {

// What a confirmed receipt dialog hands back.
struct TMaterialEntryResult {
    std::unique_ptr<TModel_EntryVoucher> Voucher;
    double UnitPrice = 0;
};

class TprsMaterialEntry {
public:
    static constexpr int kArticleNumberDigits = 10;
    static constexpr int kCodeLength = 20;

    // toolCribId, articleId: -1 = none given. Raises EVELDException "Není definován typ dokladu!" when no
    // receipt subtype exists.
    TprsMaterialEntry(double unitPrice, int32_t toolCribId, int32_t articleId);

    std::string Caption() const { return "Příjem do výdejny"; }
    std::string GroupCaption() const { return "Příjemka"; }

    // --- Article
    // Looks the typed number or a scanned article code up (Enter, leaving the field changed, btFindArticle);
    // a code of another kind is refused with a warning (a receipt makes new pieces, it takes no piece code).
    void FindArticle(std::string_view numberText);
    void ArticleFieldEntered(std::string_view numberText) { enteredNumber_ = std::string(numberText); }
    void ArticleFieldLeft(std::string_view numberText);
    // An article chosen in the selection dialog (none = cancelled).
    void ChooseArticle(std::unique_ptr<TModel_Article> article);
    const TModel_Article* Article() const { return article_.get(); }
    TEntryColour ArticleColour() const { return articleColour_; }
    std::string ArticleNumberText() const;
    TValueList ArticleProperties() const { return PropertiesOf(article_.get()); }
    std::string UnitText() const;
    bool IsPieceTracked() const { return article_ && article_->Registration == arPieces; }

    // --- Quantity: piece-tracked material is received one piece at a time.
    bool AmountEditable() const { return !IsPieceTracked(); }
    std::string AmountText() const;
    void SetAmountText(std::string_view text);

    TprsVoucherSubtypeList& Subtypes() { return subtypes_; }

    // --- Price: edNewPrice is editable only while "Nová cena:" is ticked; unticked it shows the price.
    bool NewPrice() const { return newPrice_; }
    void SetNewPrice(bool ticked);
    std::string PriceText() const;
    void SetPriceText(std::string_view text);

    // --- Tool crib and place
    std::vector<std::string> ToolCribNames() const;
    bool ToolCribGreyed() const { return cribs_.size() <= 1; }
    int ToolCribIndex() const { return cribIndex_; }
    // Another crib clears the chosen place and refills the place list.
    void SelectToolCrib(int index);
    TprsStoragePlaceEntry& Place() { return place_; }

    // --- Piece group (piece-tracked material)
    bool PieceGroupVisible() const { return IsPieceTracked(); }
    // Expiry fields are hidden for the record kinds 0 and 2.
    bool ExpiryFieldsVisible() const;
    bool GeneratePieceNumber() const { return generatePiece_; }
    void SetGeneratePieceNumber(bool generate) { generatePiece_ = generate; }
    bool PieceNumberEditable() const { return !generatePiece_; }
    void SetPieceNumberText(std::string_view text);
    void SetPieceAssetNumber(std::string_view text) { pieceAsset_ = text; }
    void SetPieceSerialNumber(std::string_view text) { pieceSerial_ = text; }
    void SetPieceNote(std::string_view text) { pieceNote_ = text; }
    // "dd.MM.yyyy" or empty (the piece's default date).
    void SetPieceExpiryText(std::string_view text);
    void SetPieceWarningDaysText(std::string_view text);

    void SetNote(std::string_view text) { note_ = text; }

    // A crib and an article, a quantity other than 0, a place, and for pieces the box ticked or a number;
    // the typed numbers must be numbers.
    bool CanConfirm() const;
    // A negative quantity: the warning "Nelze přijmout záporné množství." and none (the dialog stays open).
    // Otherwise the receipt voucher and the unit price to post: the new price when ticked, else the
    // article's own, so that a receipt changes the price only when one is entered.
    std::optional<TMaterialEntryResult> Confirm();

    // What Post does with a confirmed entry.
    enum class TPostOutcome { Posted, Declined, KeptOpen };
    // The receipt itself, run by Post with the confirmed entry: false when the clerk declined to go on
    // (empty: the dialog only hands the entry back).
    std::function<bool(TMaterialEntryResult&)> Posting;
    // Runs Posting with entry: Posted (also without a Posting), Declined (the dialog closes as cancelled), or
    // KeptOpen after a repeatable store failure, whose message has been shown alone: the clerk checks the
    // entries and confirms again. Any other failure is raised.
    TPostOutcome Post(TMaterialEntryResult& entry);

private:
    void LoadArticle(std::unique_ptr<TModel_Article> article);
    const TModel_ToolCrib* Crib() const;

    double unitPrice_;
    TprsVoucherSubtypeList subtypes_;
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs_;
    int cribIndex_ = 0;
    TprsStoragePlaceEntry place_;
    std::unique_ptr<TModel_Article> article_;
    TEntryColour articleColour_ = TEntryColour::Normal;
    std::string enteredNumber_;
    std::optional<double> amount_ = 0.0;
    bool newPrice_ = false;
    std::optional<double> price_;
    bool generatePiece_ = true;
    std::optional<int> pieceNumber_ = 0;
    std::string pieceAsset_, pieceSerial_, pieceNote_;
    bool pieceExpiryValid_ = true;
    std::optional<TDateTime> pieceExpiry_;
    std::optional<int> pieceWarningDays_ = 0;
    std::string note_;
};

}  // namespace tulma
