// TfrmArticleRecordList, the stock card screen ("Skladové karty"): the clerk's working window listing the
// stock cards of the crib with seven detail pages, from which material goes into the cart and out as
// vouchers, is received, moved and returned. A document window of the main window.
#pragma once

#include "screens/kit/u_DocumentWindow.h"
#include <array>
#include <memory>

#include "screens/presenters/stockcard/u_prs_ArticleRecordList.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTextEdit;

class QChartView;
class QPieSeries;

namespace tulma {

class TDBGrid;

class TfrmArticleRecordList : public TDocumentWindow, private TStockCardDialogs {
    Q_OBJECT
public:
    // sync: the window synchroniser's calls.
    explicit TfrmArticleRecordList(TStockCardSync sync = WindowsSyncerStockCardSync(), QWidget* parent = nullptr);
    // FormActivate: reloads what the window synchroniser reports changed.
    void FormActivate() override;
    // Other desks' changes shown in place while the window is active (the selection kept).
    void FollowOtherDesks(const std::vector<TSyncCategory>& categories) override;
    ~TfrmArticleRecordList() override;

    TprsArticleRecordList& Presenter() { return presenter_; }
    // Shows again everything the presenter holds (after an action, activation or page change).
    void ShowState();
    // The search of edFindNumber (its button and Enter): a number, or a scanned article or piece code.
    void btFindNumberClick();
    // code typed into edFindNumber and searched.
    void FindCode(const std::string& code);
    // Makes the stock card current (the navigator's "open at this card"), its crib chosen below the list.
    void FindCard(int32_t cardId, int32_t toolCribId);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // TStockCardDialogs: the real dialogs.
    bool AddToCart(int32_t toolCribId, TModel_CartItem& item) override;
    std::unique_ptr<TModel_Piece> SelectPiece(int32_t toolCribId, std::unique_ptr<TMemTable> pieces,
                                              bool askExpiry) override;
    void ReviewCart(int32_t cartId) override;
    std::unique_ptr<TModel_Voucher> PostingTemplate(TVoucherType type, const TModel_Cart& cart,
                                                    const std::function<void(TModel_Voucher&)>& post) override;
    std::optional<TMaterialEntryResult> MaterialEntry(double unitPrice, int32_t toolCribId, int32_t articleId,
                                                      const std::function<bool(TMaterialEntryResult&)>& post) override;
    bool ReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                       TReturnDiscard* discard, const std::function<void()>& post) override;
    bool EditPiece(TModel_Piece& piece, bool expiryFields) override;
    bool MoveStorage(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll) override;
    bool EditFilter(TFilter_ArticleRecord& filter) override;
    std::optional<TNewStockCard> NewStockCard(const TModel_ToolCrib* toolCrib) override;
    bool EditArticle(TModel_Article& article) override;
    bool EditMinimum(const TModel_ArticleRecord& card, TStockMinimumTexts& texts) override;

    void BuildTop();
    // gbCartInfo: what the user's cart holds, with its detail button.
    QGroupBox* BuildCartBox(QWidget* top);
    void BuildPages();
    // One per page of pcRecordDetail, in its order.
    void BuildFilterPage(QWidget* page);
    void BuildArticlePage(QWidget* page);
    void BuildAmountsPage(QWidget* page);
    void BuildPiecesPage(QWidget* page);
    void BuildStoragePage(QWidget* page);
    void BuildVouchersPage(QWidget* page);
    void BuildLoansPage(QWidget* page);
    void BuildDiscardsPage(QWidget* page);
    void BuildBottom();
    QPushButton* Button(const QString& name, const QString& caption, QWidget* parent);
    void Run(const std::function<void()>& action);
    void ShowPageContent();
    void BindList(TStockCardList list);
    void ShowAmounts();
    void ShowPieceDetail();

    TprsArticleRecordList presenter_;
    bool shown_ = false;
    TDBGrid* records_ = nullptr;
    TDBGrid* pieces_ = nullptr;
    TDBGrid* storage_ = nullptr;
    TDBGrid* vouchers_ = nullptr;
    TDBGrid* loans_ = nullptr;
    TDBGrid* discards_ = nullptr;
    QTabWidget* pages_ = nullptr;
    QLineEdit* findNumber_ = nullptr;
    QComboBox* sort_ = nullptr;
    QComboBox* toolCrib_ = nullptr;
    QComboBox* pieceState_ = nullptr;
    QLabel* cartCount_ = nullptr;
    QLabel* cartToolCrib_ = nullptr;
    QTextEdit* recordsFilter_ = nullptr;
    QTextEdit* articlesFilter_ = nullptr;
    QWidget* articleDetail_ = nullptr;
    QWidget* piecesPanel_ = nullptr;
    QLabel* bulkNote_ = nullptr;
    QWidget* pieceDetail_ = nullptr;
    QLabel* pieceStatePicture_ = nullptr;
    QWidget* loanDetail_ = nullptr;
    std::array<QLineEdit*, 5> amounts_{};
    std::array<QLineEdit*, 5> units_{};
    QChartView* chart_ = nullptr;
    QPieSeries* pie_ = nullptr;
};

}  // namespace tulma
