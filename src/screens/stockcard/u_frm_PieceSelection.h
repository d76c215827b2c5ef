// TfrmPieceSelection, the piece selection ("Výběr kusu materiálu"): one piece of a list is chosen, after
// the expiry question when the caller wants it.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "screens/presenters/stockcard/u_prs_PieceSelection.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tulma {

class TDBGrid;

class TfrmPieceSelection : public QDialog {
    Q_OBJECT
public:
    // The chosen piece (owned by the caller), or none.
    static std::unique_ptr<TModel_Piece> Execute(QWidget* parent, int32_t toolCribId,
                                                 std::unique_ptr<TMemTable> pieces, bool askExpiry);

    TfrmPieceSelection(int32_t toolCribId, std::unique_ptr<TMemTable> pieces, bool askExpiry, QWidget* parent);

    std::unique_ptr<TModel_Piece> TakeResult() { return std::move(result_); }

protected:
    // Collects what is typed into the list, so that a scanner's code and Enter select that piece.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowCurrent();
    void Choose();
    void FindNumber();

    TprsPieceSelection presenter_;
    TDBGrid* grid_;
    QLineEdit* find_;
    QGroupBox* detail_;
    QLabel* state_;
    QPushButton* ok_;
    std::unique_ptr<TModel_Piece> result_;
    std::string typed_;  // printable keys typed into the list since its last Enter or navigation key
};

}  // namespace tulma
