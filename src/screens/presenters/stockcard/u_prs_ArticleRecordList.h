// TprsArticleRecordList, what the stock card screen (TfrmArticleRecordList) decides: the stock cards of the
// chosen crib under the window's filter and order, the seven detail pages filled only when shown, the card,
// article and piece edits; the cart, the receipt, storage moves and returns are its action presenters.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "foundation/u_DateTime.h"
#include "foundation/u_ValueList.h"
#include "managers/u_mgr_ArticleMinimum.h"
#include "managers/u_mgr_ArticleRecord.h"
#include "managers/u_mgr_Storage.h"
#include "managers/u_mgr_StoragePlace.h"
#include "managers/u_mgr_VoucherFilter.h"
#include "model/u_model_ArticleRecord.h"
#include "model/u_model_Cart.h"
#include "model/u_model_CartItem.h"
#include "model/u_model_Piece.h"
#include "model/u_model_Storage.h"
#include "model/u_model_StorageMove.h"
#include "model/u_model_ToolCrib.h"
#include "model/u_model_Voucher.h"
#include "screens/presenters/common/u_prs_EntryValues.h"
#include "screens/presenters/stockcard/u_prs_StockCardCart.h"
#include "screens/presenters/stockcard/u_prs_StockCardHost.h"
#include "screens/presenters/stockcard/u_prs_StockCardPrint.h"
#include "screens/presenters/stockcard/u_prs_StockCardReceipt.h"
#include "screens/presenters/stockcard/u_prs_StockCardReturns.h"
#include "screens/presenters/stockcard/u_prs_StockCardStorage.h"
#include "store/u_MemTable.h"

namespace tulma {

// The amounts page: five amounts in display form, the unit, and the pie's slices (only amounts not 0).
struct TStockCardAmounts {
    struct TSlice {
        std::string Label;
        double Value = 0;
        TCellColour Colour = TCellColour::None;  // LightGreen available, None = silver (in carts), LightRed lent
    };
    std::string Total, InCrib, Available, InCarts, Lent, Unit;
    std::vector<TSlice> Slices;
};

// The six listings the screen shows in grids.
enum class TStockCardList { Records, Pieces, Storage, Vouchers, Loans, Discards };

class TprsArticleRecordList : private TStockCardHost {
public:
    // Runs right after a listing was replaced and before the one it replaced is freed: a grid showing the
    // old one must take the new one now.
    std::function<void(TStockCardList)> OnListReplaced;
    // Runs after rows of a listing took new values in place (the same rows in the same order).
    std::function<void(TStockCardList)> OnListEdited;

    TprsArticleRecordList(TStockCardDialogs& dialogs, TStockCardSync sync);
    ~TprsArticleRecordList();

    // FormCreate: stamps, crib list ("* vše *" first with more than one crib), piece state filter, page
    // tsVouchers, the first crib, order by number. FormShow: the filter and the first list.
    void Create();
    void Show();
    // FormActivate: reloads what the synchroniser reports changed, keeping the selection.
    void Activate();
    // While the window is the active one, what other desks changed (categories) is shown at once: the listed
    // cards take their new values in place, current card and row kept, while the cards passing the filter are
    // still the ones listed (else the list is read again keeping the card); the page shown is read again,
    // keeping its current row, when its card or its category changed, and a page loaded earlier whose
    // category changed is read again when next shown. An error leaves what was shown.
    void FollowOtherDesks(const std::vector<TSyncCategory>& categories);

    // --- Top and bottom panels
    const std::vector<std::string>& ToolCribNames() const { return cribNames_; }
    int ToolCribIndex() const { return cribIndex_; }
    void SelectToolCrib(int index);
    static std::vector<std::string> SortNames() { return {"Číslo materiálu", "Název"}; }
    int SortIndex() const { return sortIndex_; }
    void SelectSort(int index);
    // The search of edFindNumber: a typed article number, or a scanned article code (finds the card) or piece
    // code (finds the card, shows the pieces page with the piece selected, every state shown when the state
    // filter hides it). A code of another kind or a broken one is refused with a warning. Answers the found
    // colour of the field; Found sends the focus to the list.
    TEntryColour FindNumber(std::string_view numberText);
    // The stock card with that id becomes the current card (an alert opens the screen at it); a list of
    // another crib switches to the card's crib first. False, and nothing else moves, when the records
    // filter hides the card.
    bool FindCard(int32_t cardId, int32_t toolCribId);
    TEntryColour FindColour() const { return findColour_; }
    // Whether the last search found a piece (the focus then goes to the piece list).
    bool FoundPiece() const { return foundPiece_; }
    void FindNumberEdited() { findColour_ = TEntryColour::Normal; }
    std::string RecordsFilterText() const;
    std::string ArticlesFilterText() const;
    std::string CartToolCribText() const;
    std::string CartCountText() const;

    // --- The stock card list
    TMemTable& Records() { return *records_; }
    // How many times the stock card listing was replaced (rows refreshed in place do not count).
    int RecordsVersion() const { return versions_[0]; }
    // The view reports every change of the current row (record number).
    void SetCurrentRecord(int recNo);
    const TModel_ArticleRecord* Card() const { return card_.get(); }
    void RefreshRecords();

    // --- Pages
    TStockCardPage Page() const { return page_; }
    // pcRecordDetailChange: fills the page now shown if it is not loaded.
    void ShowPage(TStockCardPage page);
    bool PageLoaded(TStockCardPage page) const { return loaded_[static_cast<size_t>(page)]; }

    TValueList ArticleDetail() const;
    TStockCardAmounts Amounts() const;

    // pnPieces shows only for material tracked by pieces.
    bool PiecesVisible() const;
    // pice_exp_dt shows only for the record kinds 1 and 3.
    bool PieceExpiryColumnVisible() const;
    TMemTable& Pieces() { return *pieces_; }
    int PiecesVersion() const { return versions_[1]; }
    void SetCurrentPiece(int recNo);
    const TModel_Piece* Piece() const { return piece_.get(); }
    TValueList PieceDetail() const { return PropertiesOf(piece_.get()); }
    std::string PieceStatePicture() const;
    std::string PieceStateName() const;
    static std::vector<std::string> PieceStateFilterNames();
    int PieceStateFilterIndex() const { return pieceStateIndex_; }
    void SelectPieceStateFilter(int index);
    void RefreshPieces();

    TMemTable& Storage() { return *storage_; }
    int StorageVersion() const { return versions_[2]; }
    void SetCurrentStorage(int recNo);
    void RefreshStorage();

    TMemTable& Vouchers() { return *vouchers_; }
    int VouchersVersion() const { return versions_[3]; }

    TMemTable& Loans() { return *loans_; }
    int LoansVersion() const { return versions_[4]; }
    void SetCurrentLoan(int recNo);
    TValueList LoanDetail() const { return PropertiesOf(loan_.get()); }
    void RefreshLoans();

    TMemTable& Discards() { return *discards_; }
    int DiscardsVersion() const { return versions_[5]; }

    // Whether the page's buttons have something to act on: a piece to change, a storage row to move or
    // delete, a current loan to return.
    bool CanEditPiece() const { return piece_ != nullptr; }
    bool CanChangeStorage() const { return storage_ && !storage_->IsEmpty(); }
    bool CanReturnLoan() const { return dynamic_cast<const TModel_DispenseVoucher*>(loan_.get()) != nullptr; }

    // --- Actions (each shows its own messages and reloads what it changed)
    TprsStockCardCart& CartActions() { return cart_; }
    TprsStockCardReceipt& ReceiptActions() { return receipt_; }
    TprsStockCardStorage& StorageActions() { return storageActions_; }
    TprsStockCardReturns& ReturnActions() { return returns_; }
    void RecordAdd();
    void ArticleUpdate();
    void PieceEdit();
    // The current card's minimum through the minimum dialog, with retry on a refused value; the card's
    // colour in the list follows.
    void MinimumEdit();
    // Whether the listed card cardId is below its minimum at the available amount shown (IsBelowMinimum of
    // the minimums read with the listing): the grid colours its available amount.
    bool IsShortCard(int32_t cardId, double available) const;
    void EditFilter();
    void ClearFilter();
    TprsStockCardPrint& PrintActions() { return print_; }

private:
    enum TStamp { stArticles, stRecords, stPieces, stStorage, stPlaces, stCount };

    // TStockCardHost: what the action presenters use.
    TStockCardDialogs& Dialogs() override { return dialogs_; }
    const TModel_ArticleRecord* CurrentCard() const override { return card_.get(); }
    bool NeedCard() const override;
    TStockCardPage CurrentPage() const override { return page_; }
    const TModel_Piece* CurrentPiece() const override { return piece_.get(); }
    TMemTable* CurrentStorage() override { return storage_.get(); }
    const TFilter_ArticleRecord* CurrentFilter() const override { return filter_.get(); }
    const TModel_Voucher* CurrentLoan() const override { return loan_.get(); }
    const TModel_ToolCrib* ChosenToolCrib() const override;
    void Touch(std::initializer_list<TSyncCategory> categories) override;
    // After an action that changed only the amounts or prices of the cards of these articles: their rows
    // are brought up to date in place when the cards passing the filter are still the ones listed, else
    // the whole list is read again keeping the card; the current card and its page are read again either
    // way. An error leaves the list as it was.
    void RefreshCardsAfterAction(const std::vector<int32_t>& articleIds) override;
    void ReloadStorage(int32_t keepStorageId) override { LoadStorage(keepStorageId); }

    int32_t ChosenToolCribId() const;
    void ReloadRecords(int32_t keepCardId);
    // The listing read again with the same filter and order; its rows take the new values in place when they
    // are still the same cards in the same order, else it is replaced keeping the card. True when the
    // current card's row changed (or the listing was replaced).
    bool RefreshRecordsInPlace();
    // The identity of the current row of the page shown (-1 for none, or a page without rows).
    int32_t CurrentPageRowId() const;
    // Reloads keeping the card after an action; an error of the reload leaves the list as it was.
    void ReloadAfterAction();
    int32_t CurrentCardId() const { return card_ ? card_->Id : -1; }
    void ReadCurrentCard();
    void ClearPages();
    // Fills the page; keepRowId: the piece, storage row or loan to stay current on it (-1 = the first).
    void FillPage(TStockCardPage page, int32_t keepRowId = -1);
    void LoadPieces(int32_t keepPieceId);
    void LoadStorage(int32_t keepStorageId);
    void LoadVouchers(int32_t keepVoucherId = -1);
    void LoadLoans(int32_t keepVoucherId);
    void LoadDiscards(int32_t keepVoucherId = -1);
    void ReadCurrentPiece();
    void ReadCurrentLoan();
    // Makes fresh the listing of list, tells the view, then frees the one it replaced.
    void Replace(TStockCardList list, std::unique_ptr<TMemTable>& slot, std::unique_ptr<TMemTable> fresh);
    // The card's piece with that number made current on the pieces page; false when the card has none.
    bool SelectPieceNumber(int32_t number);

    TStockCardDialogs& dialogs_;
    TStockCardSync sync_;
    std::array<TDateTime, stCount> stamps_{};
    std::unique_ptr<TFilter_ArticleRecord> filter_;
    std::unordered_map<int32_t, TStockMinimum> minimums_;
    std::vector<std::unique_ptr<TModel_ToolCrib>> cribs_;  // nullptr for "* vše *"
    std::vector<std::string> cribNames_;
    int cribIndex_ = 0;
    int sortIndex_ = 0;
    int pieceStateIndex_ = 0;
    TEntryColour findColour_ = TEntryColour::Normal;
    bool foundPiece_ = false;
    TStockCardPage page_ = TStockCardPage::Vouchers;
    std::array<bool, kStockCardPageCount> loaded_{};
    std::array<int, 6> versions_{};
    std::unique_ptr<TMemTable> records_, pieces_, storage_, vouchers_, loans_, discards_;
    std::unique_ptr<TModel_ArticleRecord> card_;
    std::unique_ptr<TModel_Piece> piece_;
    std::unique_ptr<TModel_Voucher> loan_;
    TprsStockCardCart cart_{*this};
    TprsStockCardReceipt receipt_{*this};
    TprsStockCardStorage storageActions_{*this};
    TprsStockCardReturns returns_{*this};
    TprsStockCardPrint print_{*this};
};

}  // namespace tulma
