// TfrmArticleRecordList, the stock card screen ("Skladové karty"): the clerk's working window listing the
// stock cards of the crib with seven detail pages, from which material goes into the cart and out as
// vouchers, is received, moved and returned. A document window of the main window.
#pragma once

#include <QWidget>
#include <array>
#include <memory>

#include "screens/presenters/u_prs_ArticleRecordList.h"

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

class TStockGridModel;

class TfrmArticleRecordList : public QWidget, private TStockCardDialogs {
    Q_OBJECT
public:
    // sync: the window synchroniser's calls (StandaloneStockCardSync() when the program has none).
    explicit TfrmArticleRecordList(TStockCardSync sync, QWidget* parent = nullptr);
    ~TfrmArticleRecordList() override;

    TprsArticleRecordList& Presenter() { return presenter_; }
    // Shows again everything the presenter holds (after an action, activation or page change).
    void ShowState();

protected:
    void showEvent(QShowEvent* event) override;
    bool event(QEvent* event) override;

private:
    // TStockCardDialogs: the real dialogs.
    bool AddToCart(int32_t toolCribId, TModel_CartItem& item) override;
    std::unique_ptr<TModel_Piece> SelectPiece(int32_t toolCribId, std::unique_ptr<TMemTable> pieces,
                                              bool askExpiry) override;
    void ReviewCart(int32_t cartId) override;
    std::unique_ptr<TModel_Voucher> PostingTemplate(TVoucherType type, const TModel_Cart& cart) override;
    std::optional<TMaterialEntryResult> MaterialEntry(double unitPrice, int32_t toolCribId,
                                                      int32_t articleId) override;
    bool ReturnVoucher(TModel_ReturnVoucher& returnVoucher, const TModel_DispenseVoucher& issue,
                       TReturnDiscard* discard) override;
    bool EditPiece(TModel_Piece& piece, bool expiryFields) override;
    bool MoveStorage(const TModel_Storage& source, TModel_StorageMove& move, bool& moveAll) override;
    bool EditFilter(TFilter_ArticleRecord& filter) override;
    std::optional<TNewStockCard> NewStockCard(const TModel_ToolCrib* toolCrib) override;
    bool EditArticle(TModel_Article& article) override;

    void BuildTop();
    void BuildPages();
    void BuildBottom();
    QPushButton* Button(const QString& name, const QString& caption, QWidget* parent);
    void Run(const std::function<void()>& action);
    void ShowPageContent();
    void ShowAmounts();

    TprsArticleRecordList presenter_;
    bool shown_ = false;
    std::array<int, 6> boundVersions_{};
    TStockGridModel* recordsModel_ = nullptr;
    TStockGridModel* piecesModel_ = nullptr;
    TStockGridModel* storageModel_ = nullptr;
    TStockGridModel* vouchersModel_ = nullptr;
    TStockGridModel* loansModel_ = nullptr;
    TStockGridModel* discardsModel_ = nullptr;
    QTableView* records_ = nullptr;
    QTableView* pieces_ = nullptr;
    QTableView* storage_ = nullptr;
    QTableView* vouchers_ = nullptr;
    QTableView* loans_ = nullptr;
    QTableView* discards_ = nullptr;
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
